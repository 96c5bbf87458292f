// AnimatorController: the state machine of a character's animations, built in code and shared by
// every Animator that plays it (hold it in a shared_ptr). The first state added is the default one
// unless SetDefaultState names another. The poses name bones by their index in SetBones' list.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->SetBones({"Hips", "LeftUpLeg"});
//   c->AddBool("squat");
//   c->AddState("Idle", 2.0f);
//   c->AddState("Squat", 1.2f).AddEvent(0.9f, "exerciseCounterValueEvent");
//   c->AddTransition("Idle", "Squat").WhenTrue("squat");
#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController {
public:
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddInteger(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);

    // A new state, or the existing one of that name (its length and loop flag replaced).
    AnimatorState& AddState(std::string name, float lengthSeconds = 1.0f, bool loop = true);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string name);
    // The bones the states' poses move: bone i is the descendant of the animated object named
    // bones[i] (a "parent/child" path where it holds a slash).
    void SetBones(std::vector<std::string> bones);
    const std::vector<std::string>& bones() const { return bones_; }

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* defaultState() const;
    // Any-state transitions first, then the state's own, each in the order added. Gathered once
    // and kept until the controller changes.
    const std::vector<const AnimatorTransition*>& TransitionsFrom(const AnimatorState& state) const;

private:
    void AddParameter(AnimatorParameter parameter);
    void IndexTransitions() const;

    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;  // deque: references handed out stay valid as states are added
    std::deque<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::vector<std::string> bones_;
    // TransitionsFrom's lists: one a state, in the order of states_, then the any-state ones alone
    // (for a state the controller does not have).
    mutable std::vector<std::vector<const AnimatorTransition*>> transitionsFrom_;
    mutable bool transitionsIndexed_ = false;
};

}  // namespace engine
