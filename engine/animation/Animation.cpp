/*
 * Plays keyframe clips straight onto the transform of the component's own object. Play picks a
 * clip, rewinds the clock and poses the object at once; Advance then moves the clock, and the
 * clip's wrap mode turns it into a time inside the clip for Sample to write. playing_ is both the
 * current clip and the sign that something plays, so Sample may run only while it is set.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animation::AddClip(AnimationClip newClip) { clips_.push_back(std::move(newClip)); }

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animation::clip() const {
    static const std::string none;
    return clips_.empty() ? none : clips_.front().name;
}

bool Animation::Play() {
    if (clips_.empty()) {
        Debug::LogWarning("Animation on \"" + gameObject()->name + "\" has no clip to play");
        return false;
    }
    return Play(clips_.front().name);
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* found = GetClip(name);
    if (!found) {
        Debug::LogWarning("Animation on \"" + gameObject()->name + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing_ = found;
    time_ = 0.0f;
    // Poses the object now, so it does not keep its old pose until the next Advance.
    Sample(0.0f);
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

void Animation::Advance(float deltaSeconds) {
    if (!playing_) return;
    time_ += deltaSeconds;
    // The floor keeps fmod from dividing by zero, which would give NaN, for a clip of zero length.
    const float length = std::max(playing_->length, 1e-4f);
    switch (playing_->wrapMode) {
        case WrapMode::Once:
            if (time_ >= length) {
                // The last pose must come before Stop, which clears the playing_ that Sample
                // reads.
                Sample(length);
                Stop();
                return;
            }
            Sample(time_);
            break;
        case WrapMode::Loop: Sample(std::fmod(time_, length)); break;
        case WrapMode::PingPong: {
            // One round trip lasts two lengths, the second half mirrored: with length 2 and time
            // 3, t is 3 and the clip is sampled at 4 - 3 = 1.
            const float t = std::fmod(time_, 2.0f * length);
            Sample(t > length ? 2.0f * length - t : t);
            break;
        }
        case WrapMode::ClampForever: Sample(std::min(time_, length)); break;
    }
}

void Animation::Sample(float clipTime) {
    Transform* t = transform();
    // A track without keys leaves its part of the transform as other code set it.
    if (!playing_->position.empty()) t->localPosition = playing_->position.Evaluate(clipTime);
    if (!playing_->rotation.empty()) t->localRotation = Euler(playing_->rotation.Evaluate(clipTime));
    if (!playing_->scale.empty()) t->localScale = playing_->scale.Evaluate(clipTime);
}

void Animation::OnEnable() {
    AnimatorSystem::Register(this);
    // Disabling keeps playing_ and time_, so a clip cut short that way resumes here where it was.
    if (playAutomatically && !playing_ && !clips_.empty()) Play();
}

void Animation::OnDisable() { AnimatorSystem::Unregister(this); }

}  // namespace engine
