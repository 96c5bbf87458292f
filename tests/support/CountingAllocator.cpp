/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations per thread. Each operator new passes its return address down to Count, which may
 * first drop calls that don't come from the program's own code, then adds to the thread's total
 * and, if asked, keeps the call stack. To see where allocations come from, call RecordSites, run
 * the code in question, call StopRecording and then read the sites as text. The table of sites is
 * shared and unlocked, so only one thread may record at a time.
 */
#include "tests/support/CountingAllocator.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace alloc {
namespace {

// Never reset: to measure a stretch of code, take the difference between two readings on the same
// thread.
thread_local uint64_t t_allocations = 0;
// The call stacks of the allocations being recorded, on the one thread that asked.
constexpr int kMaxSites = 256;
constexpr int kSiteDepth = 32;
struct Site {
    void* frames[kSiteDepth];
    int depth = 0;
    int start = 0;  // the frame of the code that called operator new
};
// A fixed table, because it is filled from inside operator new, where a growing container would
// allocate and come back in.
Site g_sites[kMaxSites];
int g_sitesWanted = 0;
int g_sitesRecorded = 0;
thread_local bool t_recordsSites = false;

// Applies to all threads. A relaxed load is enough, since the flag publishes no other data and
// Ranges() guards its own initialisation.
std::atomic<bool> g_ownCodeOnly{false};

// The address ranges of this program's code and of the C++ runtime library, found once.
struct CodeRange {
    // The end is exclusive, so a range that was never found, 0 to 0, holds no address.
    uintptr_t begin = 0, end = 0;
    bool Holds(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p);
        return a >= begin && a < end;
    }
};
struct CodeRanges {
    CodeRange program, cxxRuntime;
};

// Called by dl_iterate_phdr once per loaded object; returning 0 keeps the walk going.
int NoteRange(dl_phdr_info* info, size_t, void* data) {
    auto& ranges = *static_cast<CodeRanges*>(data);
    const bool program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    const bool runtime = !program && std::strstr(info->dlpi_name, "libstdc++") != nullptr;
    if (!program && !runtime) return 0;
    CodeRange& range = program ? ranges.program : ranges.cxxRuntime;
    if (range.end != 0) return 0;  // the program comes first; the vdso also has an empty name
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const uintptr_t end = begin + segment.p_memsz;
        // Merges the executable segments into one span, gaps included: 0x1000-0x3000 and
        // 0x5000-0x6000 become 0x1000-0x6000. A begin of 0 means none was seen yet.
        range.begin = range.begin == 0 ? begin : std::min(range.begin, begin);
        range.end = std::max(range.end, end);
    }
    return 0;
}

// The search must not use operator new: with the filter on, that would lead back here while the
// static is still being initialised.
const CodeRanges& Ranges() {
    static const CodeRanges ranges = [] {
        CodeRanges found;
        dl_iterate_phdr(NoteRange, &found);
        return found;
    }();
    return ranges;
}

// Whether the code that asked for memory is ours: the first caller outside the C++ runtime (a
// std::string of ours grows through the runtime's own members) lies in this program.
bool CalledFromOwnCode(void* caller) {
    const CodeRanges& ranges = Ranges();
    if (ranges.program.Holds(caller)) return true;
    if (!ranges.cxxRuntime.Holds(caller)) return false;
    // Walks the stack only when the direct caller is in the C++ runtime, as this is far dearer
    // than the two range checks above.
    void* frames[24];
    const int depth = backtrace(frames, 24);
    // Skips this allocator's frames up to the caller, then the runtime's. With four frames of the
    // allocator, two of std::string and then ours, i stops at 4, then at 6, and the answer is yes.
    // If the stack runs out first, it is no.
    int i = 0;
    while (i < depth && frames[i] != caller) ++i;
    while (i < depth && ranges.cxxRuntime.Holds(frames[i])) ++i;
    return i < depth && ranges.program.Holds(frames[i]);
}

// The filter comes first, so a dropped call is neither counted nor recorded. Once the table is
// full, counting goes on without recording.
void Count(void* caller) {
    if (g_ownCodeOnly.load(std::memory_order_relaxed) && !CalledFromOwnCode(caller)) return;
    ++t_allocations;
    if (t_recordsSites && g_sitesRecorded < g_sitesWanted) {
        Site& site = g_sites[g_sitesRecorded++];
        site.depth = backtrace(site.frames, kSiteDepth);
        site.start = 0;
        while (site.start < site.depth && site.frames[site.start] != caller) ++site.start;
        // The caller wasn't among the frames captured, so the whole stack is shown instead of
        // nothing.
        if (site.start == site.depth) site.start = 0;
    }
}

void* Allocate(std::size_t size, void* caller) {
    Count(caller);
    // malloc(0) may return null, which the throwing forms would take for a lack of memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment, void* caller) {
    Count(caller);
    void* p = nullptr;
    // posix_memalign refuses alignments smaller than a pointer, so 4 is raised to 8 on a 64-bit
    // machine.
    const auto a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return posix_memalign(&p, a, size == 0 ? 1 : size) == 0 ? p : nullptr;
}

// A name that can't be demangled, such as a plain C function's, is returned as it is. The
// demangler's buffer comes from malloc, hence the free.
std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && plain ? plain : name;
    std::free(plain);
    return result;
}

}  // namespace

uint64_t AllocationsOnThisThread() { return t_allocations; }

// The ranges are looked up before the flag is set, so the first filtered allocation doesn't pay
// for the search.
void CountOnlyOwnCode(bool on) {
    Ranges();
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now rather than inside a counted frame
    g_ownCodeOnly = on;
}

// Starts afresh, dropping the sites recorded before. The count is clamped to the table: -5 gives 0
// and 1000 gives 256.
void RecordSites(int count) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now rather than inside a counted frame
    g_sitesRecorded = 0;
    g_sitesWanted = std::min(std::max(count, 0), kMaxSites);
    t_recordsSites = true;
}

void StopRecording() { t_recordsSites = false; }

int RecordedSiteCount() { return g_sitesRecorded; }

// An index out of range gives an empty string. Building the text allocates, so stop recording
// first, or these allocations may land in the table too.
std::string RecordedSite(int index) {
    std::string text;
    if (index < 0 || index >= g_sitesRecorded) return text;
    const Site& site = g_sites[index];
    // From the code that called operator new outwards.
    for (int i = site.start; i < site.depth; ++i) {
        Dl_info info{};
        char line[512];
        if (dladdr(site.frames[i], &info) && info.dli_sname) {
            std::snprintf(line, sizeof line, "  #%d %s\n", i - site.start, Demangled(info.dli_sname).c_str());
        } else {
            // Without a symbol, prints the offset from where the module was loaded: frame 0x401a2c
            // in a module at 0x400000 gives +0x1a2c.
            const auto base = reinterpret_cast<uintptr_t>(info.dli_fbase);
            std::snprintf(line, sizeof line, "  #%d %s+0x%zx (addr2line -Cfe FILE OFFSET names it)\n",
                          i - site.start, info.dli_fname ? info.dli_fname : "?",
                          static_cast<size_t>(reinterpret_cast<uintptr_t>(site.frames[i]) - base));
        }
        text += line;
    }
    return text;
}

}  // namespace alloc

// The replaced global allocation functions. Every form counts once and lands in malloc/free.
#define CALLER __builtin_return_address(0)

// CALLER has to be expanded in the operator itself; inside Allocate it would give an address in
// operator new, not in the code that asked for memory.
void* operator new(std::size_t size) {
    if (void* p = alloc::Allocate(size, CALLER)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = alloc::Allocate(size, CALLER)) return p;
    throw std::bad_alloc();
}
// The nothrow forms pass a null on to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return alloc::Allocate(size, CALLER); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return alloc::Allocate(size, CALLER); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = alloc::AllocateAligned(size, a, CALLER)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = alloc::AllocateAligned(size, a, CALLER)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc::AllocateAligned(size, a, CALLER);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc::AllocateAligned(size, a, CALLER);
}

// Plain free serves every form, the aligned ones included, since memory from posix_memalign is
// released that way too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
