// Mixer: sums every playing voice into the stereo float buffer the sound device asks for.
//
// Two threads meet here. The game thread starts, changes and stops voices; it only pushes commands
// into a lock-free queue. The device thread calls Mix, which applies the queued commands and mixes;
// it never locks, allocates, frees or touches a file. A voice reads either a PCM clip in memory (kept
// alive by the game thread while InUse says so) or a ring that the stream decoder thread fills.
//
// Each voice resamples its clip linearly to the device's rate, mono going to both sides. Gain changes
// (volume, mute, pause, stop) glide over one buffer so nothing clicks; a paused voice holds its
// place once faded out, a muted one keeps moving silently. The sum is clamped to [-1, 1].
#pragma once

#include "engine/audio/SampleRing.h"
#include "engine/audio/SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

// Names one use of a voice; commands for an older use of the same voice are ignored.
struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

struct VoiceSettings {
    float gain = 1.0f;
    bool ignoreMasterVolume = false;  // heard at `gain` whatever the master volume is
    bool mute = false;
    bool loop = false;
    bool paused = false;
};

// Where a voice's frames come from: `pcm` (frames × channels floats), or a ring filled by the stream
// decoder, which raises `streamEnded` once it has written the last frame.
struct VoiceSamples {
    const float* pcm = nullptr;
    int64_t frames = 0;
    SampleRing* ring = nullptr;
    const std::atomic<bool>* streamEnded = nullptr;
    int channels = 1;
    int frequency = 44100;
};

class Mixer {
public:
    static constexpr int kVoices = 64;
    static constexpr int kOutputChannels = 2;

    explicit Mixer(int frequency);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int frequency() const { return frequency_; }

    // Game thread. Start returns an invalid handle when every voice is busy or the queue is full.
    VoiceHandle Start(const VoiceSamples& samples, double startFrame, const VoiceSettings& settings);
    void Update(VoiceHandle voice, const VoiceSettings& settings);
    void Stop(VoiceHandle voice);
    // Whether the device thread may still read voice `index`'s samples.
    bool InUse(int index) const;
    void SetMasterVolume(float volume);

    // Device thread: applies pending commands, then writes `frames` stereo frames to `out`.
    void Mix(float* out, int frames);

private:
    struct Command {
        enum class Kind { Start, Update, Stop } kind = Kind::Stop;
        VoiceHandle voice;
        VoiceSamples samples;
        double startFrame = 0;
        VoiceSettings settings;
    };
    static constexpr int kChunkFloats = 512;
    struct Voice {
        bool active = false;
        bool stopping = false;
        uint32_t generation = 0;
        VoiceSamples samples;
        VoiceSettings settings;
        float gain = 0.0f;
        double position = 0;  // PCM: frame in the clip
        // Streamed: the two frames being interpolated, how far between them, and frames taken from the ring.
        float previous[2] = {0, 0};
        float next[2] = {0, 0};
        double fraction = 2.0;
        std::array<float, kChunkFloats> chunk{};
        int chunkFrames = 0;
        int chunkPosition = 0;
    };

    bool Send(const Command& command);
    void Apply(const Command& command);
    float TargetGain(const Voice& voice, float master) const;
    // Mix one voice into `out`, its gain going from `gain` by `gainStep` a frame. True once it ended.
    bool MixPcm(Voice& voice, float* out, int frames, float gain, float gainStep) const;
    bool MixStream(Voice& voice, float* out, int frames, float gain, float gainStep) const;
    static bool PopStreamFrame(Voice& voice, float& left, float& right, bool& ended);
    void Release(int index);

    int frequency_;
    std::atomic<float> master_{1.0f};
    SpscQueue<Command, 2048> commands_;
    std::array<std::atomic<bool>, kVoices> inUse_{};
    std::array<uint32_t, kVoices> generations_{};  // game thread
    std::array<Voice, kVoices> voices_{};          // device thread
    bool warnedFull_ = false;
};

}  // namespace engine
