/*
 * Builds an animation state machine and answers queries on it. Parameters, states and transitions
 * go in through the Add calls, and lookups by name scan them in the order added. Adding a state or
 * a transition marks the per-state transition lists stale, and the next TransitionsFrom rebuilds
 * them, so a long run of Add calls costs no repeated indexing. Those lists hold pointers into the
 * deques, which stay valid because entries are only ever appended.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const AnimatorParameter& p) { return p.name == parameter.name; });
    // A repeated name replaces the kind and default in place, so names stay unique and
    // FindParameter has one answer.
    if (it != parameters_.end())
        *it = std::move(parameter);
    else
        parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameter::Type::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameter::Type::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameter::Type::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameter::Type::Trigger});
}

AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
    // Reusing an entry keeps its events, pose and speed, as only the name, length and loop flag
    // are written below.
    AnimatorState& state = it != states_.end() ? *it : states_.emplace_back();
    transitionsIndexed_ = false;
    state.name = std::move(name);
    state.length = lengthSeconds;
    state.loop = loop;
    return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = transitions_.emplace_back();
    transitionsIndexed_ = false;
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

void AnimatorController::SetDefaultState(std::string name) { defaultState_ = std::move(name); }

void AnimatorController::SetBones(std::vector<std::string> bones) { bones_ = std::move(bones); }

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    // The name is resolved on each call, so SetDefaultState may come before the state is added. A
    // name that matches no state falls back to the first one.
    if (const AnimatorState* named = FindState(defaultState_); named && !defaultState_.empty()) return named;
    return states_.empty() ? nullptr : &states_.front();
}

void AnimatorController::IndexTransitions() const {
    // One list more than there are states: with 2 states, lists 0 and 1 get the any-state
    // transitions and then their own, while list 2 leaves at the break with the any-state ones
    // alone.
    transitionsFrom_.assign(states_.size() + 1, {});
    for (size_t i = 0; i <= states_.size(); ++i) {
        std::vector<const AnimatorTransition*>& out = transitionsFrom_[i];
        for (const auto& t : transitions_)
            if (t.from.empty()) out.push_back(&t);
        if (i == states_.size()) break;
        // Matched by name, so a transition whose source names no state lands in no list.
        for (const auto& t : transitions_)
            if (!t.from.empty() && t.from == states_[i].name) out.push_back(&t);
    }
    transitionsIndexed_ = true;
}

// The state is found by address, not by name, so a copy of a state gets the last list. A rebuild
// replaces the lists, so don't hold the returned reference across later Add calls.
const std::vector<const AnimatorTransition*>& AnimatorController::TransitionsFrom(const AnimatorState& state) const {
    if (!transitionsIndexed_) IndexTransitions();
    size_t i = 0;
    while (i < states_.size() && &states_[i] != &state) ++i;
    return transitionsFrom_[i];
}

}  // namespace engine
