// AnimatorState: one motion of an animator controller — its clip length in seconds, whether it
// loops, its own speed factor, the events it raises and the pose it shows.
#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Pose.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // in time order (AddEvent keeps them so)
    PoseFunction pose;  // optional

    // Events at the same time are raised in the order added.
    AnimatorState& AddEvent(float normalizedTime, std::string message) {
        auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                                   [](float time, const AnimationEvent& e) { return time < e.normalizedTime; });
        events.insert(at, {normalizedTime, std::move(message)});
        return *this;
    }
};

}  // namespace engine
