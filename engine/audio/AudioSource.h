// AudioSource: plays a clip on its object, plus any number of one-shots mixed over it.
//
// Play starts `clip` from its beginning (restarting it if it was playing); Pause holds the play head
// and UnPause goes on from there; Stop ends the clip and the one-shots and puts the head back to 0.
// A source that is disabled, or whose object is inactive, plays nothing: requests on it are ignored,
// and disabling it stops everything it plays. A muted source keeps playing silently, so unmuting
// picks the sound up where it would be. With `playOnAwake` the clip starts each time the source
// becomes active and enabled. Assigning another clip while one plays stops the old one.
//
// Play heads move in real time (unscaled: a paused game still hears its music); the audio system
// advances them every frame, with or without a sound device.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool mute = false;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    // Heard at its own volume whatever AudioListener::volume says (songs the player chose, which a
    // game's sound switch leaves alone).
    bool ignoreListenerVolume = false;
    bool playOnAwake = true;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `oneShot` once over whatever the source plays, at volume × volumeScale; `clip` is untouched.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // The clip is playing (not paused, not stopped); one-shots do not count.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // The clip's play head in seconds; 0 when stopped.
    float time() const { return static_cast<float>(time_); }
    // Moves the play head (clamped to the clip).
    void SetTime(float seconds);

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::shared_ptr<AudioClip> playingClip_;
    VoiceHandle voice_;
    VoiceSettings sent_;
};

}  // namespace engine
