// AudioSystem: the engine's sound service. It keeps every source's play head and the one-shots in
// flight, moving them once a frame by the real (unscaled) frame time, so headless runs and tests can
// ask what is playing and where, exactly as a windowed run would hear it. Non-looping clips stop at
// their end.
//
// Sound is heard only when a mixer is attached: OpenDevice attaches one to the SDL sound device
// (streamed clips are then decoded on a thread of their own); AttachMixer attaches one that nobody
// pulls from but the caller (tests, benchmarks), through Mix. Without either the service is the null
// backend: the same play heads, no sound. Game thread only, except what the mixer does on the
// device's thread.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Mixer;

class AudioSystem {
public:
    struct OneShot {
        AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;  // seconds played
    };

    // Moves every play head by `unscaledDeltaSeconds`, ends what has finished, passes volume, mute and
    // pause changes to the mixer.
    static void Update(float unscaledDeltaSeconds);

    // Opens the default sound device, stereo at the device's rate (44.1 or 48 kHz). False, with one
    // warning however often it is asked, when there is none: the game then plays silently.
    static bool OpenDevice();
    // Closes the device or detaches the mixer; what was playing goes on silently (null backend).
    static void CloseDevice();
    static bool deviceOpen();

    // Attaches a mixer at `frequency` that only Mix pulls from (no device).
    static void AttachMixer(int frequency);
    // Mixes `frames` stereo frames from the attached mixer into `out`; silence when no mixer is
    // attached or a device pulls from it.
    static void Mix(float* out, int frames);
    static Mixer* mixer();

    static std::vector<OneShot> ActiveOneShots();
    static std::vector<AudioSource*> PlayingSources();

    // Back to the null backend with nothing playing (tests).
    static void Reset();

private:
    friend class AudioSource;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void Play(AudioSource& source);
    static void SetPaused(AudioSource& source, bool paused);
    static void Stop(AudioSource& source);
    static void StopClip(AudioSource& source);
    static void Seek(AudioSource& source, double seconds);
    static void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    static void DetachMixer();
};

}  // namespace engine
