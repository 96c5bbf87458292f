// Synthesizer: the small instrument the game's sounds are made with (we ship no audio files).
// Notes are wavetable tones with an attack-decay-sustain-release envelope, optionally gliding in
// pitch; noise bursts pass through a low-pass filter that can open or close over the burst. In a
// looping buffer whatever runs past the end comes round again at the start, so loops are seamless.
// Everything is deterministic: noise comes from a seeded generator.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Envelope {
    double attack = 0.005;   // seconds to full level
    double decay = 0.1;      // time constant of the fall toward sustain
    float sustain = 0.0f;    // level held while the note lasts, 0 to 1
    double release = 0.05;   // time constant of the fade after the note ends
};

enum class Wave {
    Sine,
    Warm,   // soft odd and even partials: pads and bass
    Hollow, // odd partials (a rounded square): retro blips
    Bell,   // bright, slightly inharmonic: chimes and jingles
    Brass,  // many partials: the horn
};

class SynthBuffer {
public:
    SynthBuffer(int frequency, double seconds, int channels, bool looping);

    int frequency() const { return frequency_; }
    double seconds() const;

    // A note of `duration` seconds from `start` at `hz` (gliding to `hzEnd` over the note when given),
    // panned from -1 (left) to 1 (right); its release rings on after `duration`.
    void AddTone(double start, double duration, double hz, float amplitude, const Envelope& envelope,
                 Wave wave = Wave::Sine, float pan = 0.0f, double hzEnd = 0.0);
    // Filtered noise; `brightness` (0 dull to 1 bright) moves to `brightnessEnd` over the burst.
    void AddNoise(double start, double duration, float amplitude, const Envelope& envelope, float brightness,
                  float brightnessEnd, uint32_t seed, float pan = 0.0f);
    // A steady tone over the whole buffer, its level swaying `tremoloDepth` (0 to 1) at `tremoloHz`.
    // In a loop both rates are nudged to whole cycles per loop so the seam is not heard.
    void AddDrone(double hz, float amplitude, Wave wave, double tremoloHz = 0.0, float tremoloDepth = 0.0f);
    // Scales the whole buffer so its loudest sample is `peak`.
    void Normalize(float peak);

    std::shared_ptr<AudioClip> ToClip(std::string name) const;

private:
    struct Pan {
        float left;
        float right;
    };
    Pan PanOf(float pan) const;
    int64_t FrameAt(double seconds) const;
    // Adds at `frame` and moves it on (round to the start in a loop); false past the end of a one-shot.
    bool Add(int64_t& frame, float value, Pan pan);

    int frequency_;
    int channels_;
    bool looping_;
    int64_t frames_;
    std::vector<float> samples_;
};

}  // namespace engine
