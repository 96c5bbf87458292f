// Animation: the simple keyframe player for one object's own transform (a swinging punching bag, a
// pulsing warning). Holds named clips; the first clip added is the default one. With
// playAutomatically the default clip starts whenever the component is enabled while not playing.
// Advanced with the animators (AnimatorSystem) in scaled time; a disabled Animation stands still.
#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>
#include <deque>

namespace engine {

class Animation final : public Behaviour {
public:
    bool playAutomatically = true;

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    // The default clip's name ("" without clips).
    const std::string& clip() const;

    // Plays the default clip, or the clip of that name, from its start. False (and a warning) when
    // there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds; the object keeps its last sampled pose.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip.
    float time() const { return time_; }

    void Advance(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Sample(float clipTime);

    std::deque<AnimationClip> clips_;  // deque: the playing clip stays put as clips are added
    const AnimationClip* playing_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace engine
