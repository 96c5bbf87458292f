// StreamFeed: one play of a streamed clip, shared by the game thread (which made it and keeps it
// alive while the mixer reads it), the stream decoder (which fills the ring) and the mixer (which
// drains it).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleRing.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

struct StreamFeed {
    // About this many seconds of decoded sound wait in the ring.
    static constexpr double kBufferSeconds = 0.5;

    StreamFeed(std::shared_ptr<const AudioClip> streamedClip, int64_t firstFrame, bool looping)
        : clip(std::move(streamedClip)),
          startFrame(firstFrame),
          ring(static_cast<size_t>(clip->frequency() * clip->channels() * kBufferSeconds)),
          loop(looping) {}

    const std::shared_ptr<const AudioClip> clip;
    const int64_t startFrame;
    SampleRing ring;
    std::atomic<bool> loop;
    std::atomic<bool> ended{false};      // decoder: the last frame is in the ring
    std::atomic<bool> cancelled{false};  // game: nobody will read this any more
};

}  // namespace engine
