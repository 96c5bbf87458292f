// AnimatorTransition: a move from one state (or from any state) to another, taken once all its
// conditions hold and, with an exit time, once the source state has played that far. A transition
// without conditions always waits for its exit time.
#pragma once

#include "engine/animation/AnimatorCondition.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the source state (since it was entered) from which the transition may fire.
    float exitTime = 1.0f;
    // Seconds over which the pose fades from the old state to the new one.
    float duration = 0.15f;
    // Normalized time at which the destination state starts.
    float offset = 0.0f;
    // Whether an any-state transition may restart the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, AnimatorCondition::Mode mode, float threshold = 0.0f) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& WhenTrue(std::string parameter) { return When(std::move(parameter), AnimatorCondition::Mode::If); }
    AnimatorTransition& WhenFalse(std::string parameter) {
        return When(std::move(parameter), AnimatorCondition::Mode::IfNot);
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Fade(float seconds) {
        duration = seconds;
        return *this;
    }
};

}  // namespace engine
