// SampleStream: a reader of a clip's interleaved float frames, from memory or from a decoder.
// Streamed clips hand one to the stream decoder thread each time they are played; it may block on
// the file, so it is never read from the sound device's callback.
#pragma once

#include <cstdint>

namespace engine {

class SampleStream {
public:
    virtual ~SampleStream() = default;
    // Reads up to `frames` frames (frames × the clip's channels floats) into `out`; returns the
    // number of frames read, 0 at the end of the clip or when the source failed.
    virtual int Read(float* out, int frames) = 0;
    // Moves to `frame` (0 is the clip's start). False when the source cannot go there.
    virtual bool Seek(int64_t frame) = 0;
};

}  // namespace engine
