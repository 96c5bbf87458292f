// Small PCM clips whose samples make mixer output easy to check by eye.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audio_test {

// Every sample `value`.
inline std::shared_ptr<engine::AudioClip> Constant(float value, double seconds, int frequency = 1000,
                                                   int channels = 1, std::string name = "constant") {
    std::vector<float> samples(static_cast<size_t>(std::llround(seconds * frequency)) * static_cast<size_t>(channels), value);
    return engine::AudioClip::Create(std::move(name), std::move(samples), channels, frequency);
}

// Sample i is i / 10000 (mono), so a value tells where in the clip it came from.
inline float RampValue(double frame) { return static_cast<float>(frame / 10000.0); }
inline std::shared_ptr<engine::AudioClip> Ramp(int frames, int frequency) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = RampValue(i);
    return engine::AudioClip::Create("ramp", std::move(samples), 1, frequency);
}

}  // namespace audio_test
