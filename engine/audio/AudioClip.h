// AudioClip: a sound the sources play. Either PCM held in memory (interleaved floats, the synthesised
// effects and loops) or streamed: only its format and exact length are known at load, and each play
// opens a fresh decoder (the music player's mp3 songs, which would be large in memory).
//
// A clip never changes after it is made, so the mixer, the decoder thread and the game may share it.
#pragma once

#include "engine/audio/SampleStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Opens a reader positioned at the clip's first frame; on failure returns null and says why.
    using StreamOpener = std::function<std::unique_ptr<SampleStream>(std::string& error)>;

    // A clip of `interleaved` samples, `channels` per frame (a trailing partial frame is dropped).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);
    // A clip of `samples` frames read through `open` each time it plays.
    static std::shared_ptr<AudioClip> CreateStreamed(std::string name, int64_t samples, int channels, int frequency,
                                                     StreamOpener open);

    std::string name;

    // Seconds.
    float length() const;
    // Frames (samples per channel).
    int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    bool isStreamed() const { return static_cast<bool>(open_); }

    // The PCM samples, interleaved; empty for a streamed clip.
    const std::vector<float>& data() const { return data_; }
    // A reader of the clip from its start: over the PCM, or a freshly opened decoder.
    std::unique_ptr<SampleStream> OpenStream(std::string& error) const;

private:
    AudioClip(std::string name, std::vector<float> data, int64_t samples, int channels, int frequency,
              StreamOpener open);

    std::vector<float> data_;
    int64_t samples_;
    int channels_;
    int frequency_;
    StreamOpener open_;
};

}  // namespace engine
