// AnimatorState: one motion of an animator controller — its clip length in seconds, whether it
// loops, its own speed factor, the events it raises and the pose it shows.
#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Pose.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    PoseFunction pose;  // optional

    AnimatorState& AddEvent(float normalizedTime, std::string message) {
        events.push_back({normalizedTime, std::move(message)});
        return *this;
    }
};

}  // namespace engine
