/*
 * Mixes notes, noise and drones into a float buffer and turns the result into an AudioClip. Tones
 * read one cycle of a wave from a lookup table, noise comes from a seeded generator through a
 * low-pass filter, and both are shaped by an EnvelopeWalker, stepped once a frame. Add is where
 * new sound enters the buffer: it sums, so layers can come in any order, and it decides what
 * happens at the end, wrapping for loops and stopping otherwise. Normalize scales the finished
 * mix, so it belongs after the last layer and before ToClip.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kTableSize = 4096;
using Table = std::array<float, kTableSize + 1>;  // one extra point so lookups never wrap

// Sums sine partials given as (harmonic, amplitude) and divides by the peak, so each wave stays
// within -1 to 1 whatever its partials. The list must not be empty or silent, or the division is
// by zero.
Table MakeTable(std::initializer_list<std::pair<double, double>> partials) {
    Table table{};
    double peak = 0;
    std::vector<double> values(kTableSize);
    for (int i = 0; i < kTableSize; ++i) {
        const double phase = 2.0 * std::numbers::pi * i / kTableSize;
        double v = 0;
        for (auto [harmonic, amplitude] : partials) v += amplitude * std::sin(harmonic * phase);
        values[i] = v;
        peak = std::max(peak, std::abs(v));
    }
    for (int i = 0; i < kTableSize; ++i) table[i] = static_cast<float>(values[i] / peak);
    table[kTableSize] = table[0];
    return table;
}

// The first call builds all five tables, whichever wave is asked for; later calls just pick one.
const Table& TableOf(Wave wave) {
    // Whole-number partials keep every table periodic.
    static const Table sine = MakeTable({{1, 1.0}});
    static const Table warm = MakeTable({{1, 1.0}, {2, 0.35}, {3, 0.18}, {4, 0.08}, {5, 0.04}});
    static const Table hollow = MakeTable({{1, 1.0}, {3, 0.3}, {5, 0.12}, {7, 0.05}});
    static const Table bell = MakeTable({{1, 1.0}, {2, 0.5}, {3, 0.25}, {4, 0.18}, {6, 0.08}});
    static const Table brass =
        MakeTable({{1, 1.0}, {2, 0.8}, {3, 0.6}, {4, 0.45}, {5, 0.3}, {6, 0.2}, {7, 0.12}, {8, 0.07}});
    switch (wave) {
    case Wave::Sine: return sine;
    case Wave::Warm: return warm;
    case Wave::Hollow: return hollow;
    case Wave::Bell: return bell;
    case Wave::Brass: return brass;
    }
    return sine;
}

// The envelope of one note, stepped a sample at a time.
class EnvelopeWalker {
public:
    // Decay and release are time constants: each step multiplies by exp(-1/frames), so after
    // `decay` seconds 37% of the excess over the sustain level is left. The minimums keep a zero
    // attack, decay or release from dividing by zero.
    EnvelopeWalker(const Envelope& e, double duration, int frequency)
        : e_(e),
          attackFrames_(std::max(1.0, e.attack * frequency)),
          endFrame_(static_cast<int64_t>(std::llround(duration * frequency))),
          decayStep_(std::exp(-1.0 / (std::max(1e-4, e.decay) * frequency))),
          releaseStep_(std::exp(-1.0 / (std::max(1e-4, e.release) * frequency))) {}

    double Next() {
        double held;
        if (frame_ < attackFrames_) held = frame_ / attackFrames_;
        else {
            held = e_.sustain + (1.0 - e_.sustain) * excess_;
            excess_ *= decayStep_;
        }
        if (frame_ >= endFrame_) {
            // Latches the level when the note ends, so the release starts from there without a
            // jump, even when the note ends inside its attack.
            if (frame_ == endFrame_) heldAtEnd_ = held;
            held = heldAtEnd_ * release_;
            release_ *= releaseStep_;
        }
        ++frame_;
        return held;
    }

private:
    Envelope e_;
    double attackFrames_;
    int64_t endFrame_;
    double decayStep_;
    double releaseStep_;
    int64_t frame_ = 0;
    double excess_ = 1.0;
    double release_ = 1.0;
    double heldAtEnd_ = 0.0;
};

// How long after its end a note still matters (its release has fallen below -60 dB).
double Tail(const Envelope& e) { return 7.0 * e.release; }

uint32_t NextRandom(uint32_t& state) {
    // Wraps modulo 2^32 by unsigned arithmetic, so a seed gives the same run everywhere. The low
    // bits repeat quickly, which is why AddNoise drops eight.
    state = state * 1664525u + 1013904223u;
    return state;
}

}  // namespace

SynthBuffer::SynthBuffer(int frequency, double seconds, int channels, bool looping)
    : frequency_(frequency),
      channels_(std::clamp(channels, 1, 2)),
      looping_(looping),
      frames_(std::max<int64_t>(1, std::llround(seconds * frequency))),
      samples_(static_cast<size_t>(frames_ * channels_), 0.0f) {}

double SynthBuffer::seconds() const { return static_cast<double>(frames_) / frequency_; }

SynthBuffer::Pan SynthBuffer::PanOf(float pan) const {
    if (channels_ == 1) return {1.0f, 0.0f};
    // Equal-power pan.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    // Left² + right² stays 1, so loudness holds across the field: centre gives 0.707 each, -1
    // gives left only.
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

int64_t SynthBuffer::FrameAt(double seconds) const {
    const int64_t frame = std::llround(seconds * frequency_);
    return looping_ ? frame % frames_ : frame;
}

// Moves `frame` on for the caller. False means a one-shot buffer has reached its end, and the
// caller can stop.
bool SynthBuffer::Add(int64_t& frame, float value, Pan pan) {
    if (frame >= frames_) {
        if (!looping_) return false;
        frame = 0;
    }
    if (channels_ == 1) {
        samples_[static_cast<size_t>(frame)] += value;
    } else {
        samples_[static_cast<size_t>(frame * 2)] += value * pan.left;
        samples_[static_cast<size_t>(frame * 2 + 1)] += value * pan.right;
    }
    ++frame;
    return true;
}

void SynthBuffer::AddTone(double start, double duration, double hz, float amplitude, const Envelope& envelope,
                          Wave wave, float pan, double hzEnd) {
    const Table& table = TableOf(wave);
    int64_t frame = FrameAt(start);
    const int64_t count = std::llround((duration + Tail(envelope)) * frequency_);
    const int64_t glideFrames = std::max<int64_t>(1, std::llround(duration * frequency_));
    // Ratio per frame for an even glide in pitch: 150 to 45 Hz over 0.12 s at 44100 Hz is
    // 0.3^(1/5292). After the note's end the pitch stays at hzEnd.
    const double glideStep = hzEnd > 0 ? std::pow(hzEnd / hz, 1.0 / static_cast<double>(glideFrames)) : 1.0;
    EnvelopeWalker level(envelope, duration, frequency_);
    const Pan gains = PanOf(pan);
    double now = hz;
    double phase = 0;  // in table steps
    for (int64_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(phase);
        const float frac = static_cast<float>(phase - index);
        const float value = table[index] + (table[index + 1] - table[index]) * frac;
        if (!Add(frame, value * amplitude * static_cast<float>(level.Next()), gains)) return;
        phase += now * kTableSize / frequency_;
        // Keeps phase below the table size, so index + 1 reaches the extra point at most. One
        // subtraction is enough while the pitch is below the sample rate.
        if (phase >= kTableSize) phase -= kTableSize;
        if (i < glideFrames) now *= glideStep;
    }
}

void SynthBuffer::AddNoise(double start, double duration, float amplitude, const Envelope& envelope,
                           float brightness, float brightnessEnd, uint32_t seed, float pan) {
    int64_t frame = FrameAt(start);
    const int64_t count = std::llround((duration + Tail(envelope)) * frequency_);
    const double sweepFrames = std::max(1.0, duration * frequency_);
    EnvelopeWalker level(envelope, duration, frequency_);
    const Pan gains = PanOf(pan);
    uint32_t state = seed;
    double low = 0;  // two one-pole stages: a gentle 12 dB/octave roll-off
    double lower = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double sweep = std::min(1.0, static_cast<double>(i) / sweepFrames);
        // k is how far the filter moves toward its input each frame: 1 passes the noise unchanged,
        // small values dull it. It stays at brightnessEnd during the tail.
        const double k = std::clamp<double>(brightness + (brightnessEnd - brightness) * sweep, 0.001, 1.0);
        const double white = static_cast<double>(NextRandom(state) >> 8) / (1u << 24) * 2.0 - 1.0;
        low += k * (white - low);
        lower += k * (low - lower);
        if (!Add(frame, static_cast<float>(lower * amplitude * level.Next()), gains)) return;
    }
}

void SynthBuffer::AddDrone(double hz, float amplitude, Wave wave, double tremoloHz, float tremoloDepth) {
    const Table& table = TableOf(wave);
    const double length = seconds();
    if (looping_) {
        // A loop needs whole cycles to meet itself: over 2 s, 55.3 Hz is 110.6 cycles, rounded to
        // 111, which gives 55.5 Hz. Tremolo may round to 0, leaving a steady level.
        hz = std::max(1.0, std::round(hz * length)) / length;
        tremoloHz = std::round(tremoloHz * length) / length;
    }
    const Pan centre = PanOf(0.0f);
    int64_t frame = 0;
    for (int64_t i = 0; i < frames_; ++i) {
        const double t = static_cast<double>(i) / frequency_;
        const double phase = std::fmod(hz * t, 1.0) * kTableSize;
        const int index = static_cast<int>(phase);
        const float frac = static_cast<float>(phase - index);
        const float value = table[index] + (table[index + 1] - table[index]) * frac;
        const double sway = 1.0 - tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * tremoloHz * t));
        Add(frame, static_cast<float>(value * amplitude * sway), centre);
    }
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer has no peak to scale by and stays as it is.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    std::vector<float> samples = samples_;
    if (!looping_) {
        // Whatever still rings at the end fades over a few milliseconds instead of stopping with a click.
        const int64_t fade = std::min<int64_t>(frames_, frequency_ / 200);
        for (int64_t i = 0; i < fade; ++i) {
            // i counts back from the last frame, which gets gain 0. At 44100 Hz the fade covers
            // 220 frames, about 5 ms.
            const float gain = static_cast<float>(i) / static_cast<float>(fade);
            for (int c = 0; c < channels_; ++c) samples[static_cast<size_t>((frames_ - 1 - i) * channels_ + c)] *= gain;
        }
    }
    return AudioClip::Create(std::move(name), std::move(samples), channels_, frequency_);
}

}  // namespace engine
