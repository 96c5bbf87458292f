/*
 * Copies interleaved frames from memory it does not own, advancing a position that Seek can move.
 */
#include "engine/audio/PcmSampleStream.h"

#include <algorithm>
#include <cstring>

namespace engine {

PcmSampleStream::PcmSampleStream(const float* interleaved, int64_t frames, int channels)
    : data_(interleaved), frames_(frames), channels_(channels) {}

int PcmSampleStream::Read(float* out, int frames) {
    // Gives 0 at the end or for a negative request.
    const int64_t n = std::clamp<int64_t>(frames_ - position_, 0, std::max(0, frames));
    if (n > 0) std::memcpy(out, data_ + position_ * channels_, static_cast<size_t>(n * channels_) * sizeof(float));
    position_ += n;
    return static_cast<int>(n);
}

bool PcmSampleStream::Seek(int64_t frame) {
    // The end itself is a valid target; the next Read then returns 0.
    if (frame < 0 || frame > frames_) return false;
    position_ = frame;
    return true;
}

}  // namespace engine
