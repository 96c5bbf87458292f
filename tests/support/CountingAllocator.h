// CountingAllocator: replaces the global operator new and delete of the program it is linked into
// (a test or benchmark, never the game) to count allocations. Counts are kept per thread, so a
// frame's count on the main thread is not disturbed by the audio, loader or rasteriser threads.
//
//   const uint64_t before = alloc::AllocationsOnThisThread();
//   RunFrame();
//   const uint64_t made = alloc::AllocationsOnThisThread() - before;
#pragma once

#include <cstdint>
#include <string>

namespace alloc {

// operator new calls made on the calling thread since it started.
uint64_t AllocationsOnThisThread();

// Counts only the allocations whose caller lies in this program's own code, not in a shared
// library (a graphics driver's C++ compiler, say). Walks the stack on every allocation: for
// counting, never for timing. Off by default.
void CountOnlyOwnCode(bool on);

// The next `count` allocations on the calling thread (at most 256) record where they were made;
// calling again starts over.
void RecordSites(int count);
void StopRecording();
int RecordedSiteCount();
// Recorded allocation `index`'s call stack, one frame a line, from the code that called operator
// new outwards; function names where the program exports them (link it with ENABLE_EXPORTS), else
// the object file and offset.
std::string RecordedSite(int index);

}  // namespace alloc
