/*
 * Runs a controller's state machine for one character and writes the resulting pose onto its
 * bones. Setters only store parameter values; Advance does the work in a fixed order: move the
 * clocks, raise the events passed, take at most one transition, apply the pose. State changes go
 * through Enter, which keeps the outgoing state in previous_ while a fade lasts. Binding to the
 * controller is lazy, done by the first call that needs it and again when the controller is
 * swapped. Event handlers run in the middle of Advance and may destroy, disable or redirect the
 * animator, so the code checks for that after each message.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A non-looping state rests here, just past its end, so an event at 1 is passed exactly once.
constexpr float kEndOfClip = 1.0001f;
// Clips shorter than this would spin through thousands of cycles a frame.
constexpr float kShortestClip = 1e-3f;

const char* TypeName(AnimatorParameter::Type type) {
    switch (type) {
        case AnimatorParameter::Type::Bool: return "bool";
        case AnimatorParameter::Type::Float: return "float";
        case AnimatorParameter::Type::Int: return "integer";
        case AnimatorParameter::Type::Trigger: return "trigger";
    }
    return "?";
}

// Critically damped approach of `target`, as a spring that never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side, or began on it; it then
    // lands exactly there and drops its velocity so that the next step does not carry on beyond.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Maps state time, counted in cycles, to the 0 to 1 a pose function takes: a looping 2.25 becomes
// 0.25, while a non-looping state resting just past its end reads as 1.
float CycleTime(const AnimatorState& state, float time) {
    if (!state.loop) return std::clamp(time, 0.0f, 1.0f);
    return time - std::floor(time);
}

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling,
// so with duplicate names the first in this order wins. The starting transform itself is not
// tested.
Transform* FindDescendant(Transform* t, std::string_view name) {
    for (Transform* child : t->children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parameters

bool Animator::Bind() {
    const AnimatorController* c = controller.get();
    // The usual case, nothing changed. Past this line the controller was swapped or removed, and
    // all that belonged to the old one (bones, values, states, fade) is dropped, because the state
    // pointers and bone indices mean nothing to the next. Parameter values start again from their
    // defaults.
    if (c == bound_) return c != nullptr;
    ReleaseBones();
    bound_ = c;
    values_.clear();
    current_ = {};
    previous_ = {};
    fadeDuration_ = fadeElapsed_ = 0.0f;
    if (!c) return false;
    for (const AnimatorParameter& p : c->parameters()) {
        Value v;
        v.b = p.defaultBool;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        values_.emplace(p.name, v);
    }
    if (const AnimatorState* first = c->defaultState()) Enter(first, 0.0f, 0.0f);
    return true;
}

void Animator::WarnOnce(const std::string& what) {
    // The full text is the key, so a fault met every frame is logged once for each animator, yet
    // the same fault with another name is still reported.
    if (!warned_.insert(what).second) return;
    Debug::LogWarning("Animator on \"" + gameObject()->name + "\": " + what);
}

// The shared gate of the setters and getters: binds first, then checks that the name exists with
// the expected type. On null, setters do nothing and getters return false or zero.
Animator::Value* Animator::Parameter(std::string_view name, AnimatorParameter::Type type) {
    if (!Bind()) {
        WarnOnce("no controller, parameter \"" + std::string(name) + "\" ignored");
        return nullptr;
    }
    const AnimatorParameter* p = bound_->FindParameter(name);
    if (!p) {
        WarnOnce("no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (p->type != type) {
        WarnOnce("parameter \"" + std::string(name) + "\" is a " + TypeName(p->type) + ", not a " + TypeName(type));
        return nullptr;
    }
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Parameter(name, AnimatorParameter::Type::Bool)) v->b = value;
}

bool Animator::GetBool(std::string_view name) {
    Value* v = Parameter(name, AnimatorParameter::Type::Bool);
    return v && v->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Parameter(name, AnimatorParameter::Type::Float)) {
        v->f = value;
        // A direct set is a jump; speed left over from earlier damping would otherwise push the
        // next damped call.
        v->dampVelocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Value* v = Parameter(name, AnimatorParameter::Type::Float))
        v->f = SmoothDamp(v->f, value, v->dampVelocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) {
    Value* v = Parameter(name, AnimatorParameter::Type::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Parameter(name, AnimatorParameter::Type::Int)) v->i = value;
}

int Animator::GetInteger(std::string_view name) {
    Value* v = Parameter(name, AnimatorParameter::Type::Int);
    return v ? v->i : 0;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or ResetTrigger clears it, so a trigger
    // set too early waits for its transition.
    if (Value* v = Parameter(name, AnimatorParameter::Type::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, AnimatorParameter::Type::Trigger)) v->b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly rather than binding, which lets the query stay const and raise
    // no warning.
    return controller && controller->FindParameter(name) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// States

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    CrossFade(stateName, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float fadeSeconds, int layer, float normalizedTime) {
    if (layer != 0) {
        WarnOnce("only layer 0 exists, layer " + std::to_string(layer) + " ignored");
        return;
    }
    if (!Bind()) {
        WarnOnce("no controller, state \"" + std::string(stateName) + "\" not played");
        return;
    }
    const AnimatorState* state = bound_->FindState(stateName);
    if (!state) {
        WarnOnce("no state \"" + std::string(stateName) + "\"");
        return;
    }
    const bool keepTime = std::isnan(normalizedTime) || normalizedTime == kKeepTime;
    // Without an explicit time, asking for the state already current changes nothing, so callers
    // may repeat the request each frame. With an explicit time, even the current state is entered
    // again.
    if (keepTime && current_.state == state) return;
    Enter(state, keepTime ? 0.0f : normalizedTime, fadeSeconds);
}

// Takes time in cycles and the fade in seconds. Only two states are ever blended: entering during
// a fade makes the current state the outgoing one and drops the older one from the mix.
void Animator::Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds > 0.0f && current_.state) {
        previous_ = current_;
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0.0f;
    } else {
        previous_ = {};
        fadeDuration_ = fadeElapsed_ = 0.0f;
    }
    float time = std::max(0.0f, normalizedTime);
    if (!state->loop) time = std::min(time, kEndOfClip);
    current_ = {state, time};
    // Counts re-entry into the same state too, which comparing state pointers would miss; Advance
    // and RaiseEvents use it to notice that a handler changed the state.
    ++entries_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !controller) return info;
    const AnimatorState* state = nullptr;
    float time = 0.0f;
    // Being const, this cannot bind, so a controller not yet bound is reported as its default
    // state at time 0. The time of a looping state keeps its whole cycles and can exceed 1.
    if (bound_ == controller.get() && current_.state) {
        state = current_.state;
        time = current_.time;
    } else {
        state = controller->defaultState();  // not played yet: it will start here
    }
    if (!state) return info;
    info.name = state->name;
    info.normalizedTime = state->loop ? time : std::min(time, 1.0f);
    info.length = state->length;
    info.speed = state->speed;
    info.loop = state->loop;
    return info;
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && previous_.state != nullptr; }

// ---------------------------------------------------------------------------------------------
// Advancing

void Animator::Advance(float deltaSeconds) {
    if (!Bind() || !current_.state) return;
    // Event handlers may destroy this animator; the weak reference is what tells, after
    // RaiseEvents, whether members can still be touched.
    WeakRef<Animator> self(this);
    const AnimatorState& state = *current_.state;
    const float from = current_.time;
    // Time is in cycles, not seconds: half a second in a state of length 2 at normal speeds adds
    // 0.25.
    float to = from + deltaSeconds * speed * state.speed / std::max(state.length, kShortestClip);
    // A looping time is not wrapped, since RaiseEvents needs its whole cycles; playing backward
    // stops at 0.
    to = state.loop ? std::max(0.0f, to) : std::clamp(to, 0.0f, kEndOfClip);
    current_.time = to;
    AdvanceFade(deltaSeconds);

    const unsigned entry = entries_;
    // Events fire only when time moves forward; paused or backward playback raises none.
    if (to > from) RaiseEvents(from, to);
    if (!self || !isActiveAndEnabled()) return;
    // A handler that chose a state this frame has the last word over the transitions.
    if (entries_ == entry) TakeTransition();
    // Comes after the transition, so a state entered without a fade shows its pose in this same
    // frame.
    ApplyPose();
}

void Animator::AdvanceFade(float deltaSeconds) {
    if (!previous_.state) return;
    const AnimatorState& old = *previous_.state;
    // The outgoing state keeps moving under the fade, but its events are no longer raised.
    previous_.time += deltaSeconds * speed * old.speed / std::max(old.length, kShortestClip);
    if (!old.loop) previous_.time = std::clamp(previous_.time, 0.0f, kEndOfClip);
    // The absolute value lets a fade finish during backward playback. It follows the animator's
    // speed but not the state's, and at speed 0 the fade stands still.
    fadeElapsed_ += std::abs(deltaSeconds * speed);
    if (fadeElapsed_ >= fadeDuration_) previous_ = {};
}

void Animator::RaiseEvents(float from, float to) {
    const AnimatorState& state = *current_.state;
    if (state.events.empty()) return;
    WeakRef<Animator> self(this);
    const unsigned entry = entries_;
    // Every cycle the interval [from, to) covers, in order; an event belongs to the cycle whose
    // window holds its time, so back-to-back advances never raise one twice or skip one. An event at
    // 1 closes its cycle: none is owed for the cycle before the state began.
    const int firstCycle = state.loop ? std::max(0, static_cast<int>(std::floor(from)) - 1) : 0;
    // Starting one cycle early matters when from sits on a boundary: with from 2 and to 2.2, an
    // event at 1 belongs to cycle 1 and falls at 2, inside the interval.
    const int lastCycle = state.loop ? static_cast<int>(std::floor(to)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : state.events) {  // in time order
            const float at = static_cast<float>(cycle) + std::clamp(e.normalizedTime, 0.0f, 1.0f);
            if (at < from || at >= to) continue;
            gameObject()->SendMessage(e.message);
            // Once a handler has destroyed, disabled or redirected the animator, the remaining
            // events belong to a play that is over.
            if (!self || entries_ != entry || !isActiveAndEnabled()) return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = bound_->FindParameter(c.parameter);
        auto it = values_.find(c.parameter);
        // An unknown parameter fails the condition, so its transition is never taken; an empty
        // condition list holds.
        if (!p || it == values_.end()) return false;
        const Value& v = it->second;
        bool holds = false;
        switch (p->type) {
            case AnimatorParameter::Type::Bool:
            case AnimatorParameter::Type::Trigger:
                // A mode that does not suit the parameter's type counts as not holding, here and
                // in the numeric cases below.
                holds = c.mode == Mode::If ? v.b : c.mode == Mode::IfNot ? !v.b : false;
                break;
            case AnimatorParameter::Type::Float:
                holds = c.mode == Mode::Greater ? v.f > c.threshold
                      : c.mode == Mode::Less    ? v.f < c.threshold
                      : c.mode == Mode::Equals  ? v.f == c.threshold
                      : c.mode == Mode::NotEqual ? v.f != c.threshold
                                                 : false;
                break;
            case AnimatorParameter::Type::Int: {
                // Only equality uses the rounded threshold. With 2.5, the value 3 is both Greater
                // and Equals, since lround gives 3.
                const int threshold = static_cast<int>(std::lround(c.threshold));
                holds = c.mode == Mode::Greater ? static_cast<float>(v.i) > c.threshold
                      : c.mode == Mode::Less    ? static_cast<float>(v.i) < c.threshold
                      : c.mode == Mode::Equals  ? v.i == threshold
                      : c.mode == Mode::NotEqual ? v.i != threshold
                                                 : false;
                break;
            }
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    const AnimatorState* state = current_.state;
    // The order of the list is the priority: the first transition that passes every test wins.
    for (const AnimatorTransition* t : bound_->TransitionsFrom(*state)) {
        // An empty from means the transition leaves any state; unless it allows self, it must not
        // restart the state it leads to, which it could otherwise do every frame.
        if (t->from.empty() && t->to == state->name && !t->canTransitionToSelf) continue;
        // A transition without conditions waits for its exit time even if not marked so. For a
        // looping state the time is unwrapped, so an exit time of 0.75 stays passed from the first
        // cycle on.
        const bool waitsForExit = t->hasExitTime || t->conditions.empty();
        if (waitsForExit && current_.time < t->exitTime) continue;
        if (!ConditionsHold(*t)) continue;
        const AnimatorState* target = bound_->FindState(t->to);
        if (!target) {
            WarnOnce("transition to unknown state \"" + t->to + "\"");
            continue;
        }
        // Triggers are used up only by the transition actually taken, after its target is known to
        // exist; bools and numbers keep their values.
        for (const AnimatorCondition& c : t->conditions)
            if (const AnimatorParameter* p = bound_->FindParameter(c.parameter); p && p->type == AnimatorParameter::Type::Trigger)
                values_[c.parameter].b = false;
        Enter(target, t->offset, t->duration);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Pose

Transform* Animator::Bone(int index) {
    // Finds the transform for a bone index on first use and keeps it, recording its rest pose at
    // that moment. That must happen before any pose is written to it, or an animated pose would be
    // taken for rest. If the transform has since been destroyed, the search runs again.
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    if (i >= bones_.size()) bones_.resize(i + 1);
    BoneRef& ref = bones_[i];
    if (Transform* t = ref.transform.get()) return t;
    // A failed search is remembered, so the hierarchy is not walked every frame for a bone that is
    // not there.
    if (ref.missing) return nullptr;
    const std::vector<std::string>& names = bound_->bones();
    if (i >= names.size()) {
        ref.missing = true;
        WarnOnce("a pose moves bone " + std::to_string(i) + " of the " + std::to_string(names.size()) +
                 " the controller names");
        return nullptr;
    }
    const std::string& name = names[i];
    // A name with a slash is a path from the animated object; a plain name may sit at any depth.
    Transform* found = name.find('/') != std::string::npos ? transform()->Find(name) : FindDescendant(transform(), name);
    if (!found) {
        ref.missing = true;
        WarnOnce("no bone \"" + name + "\" under the animated object");
        return nullptr;
    }
    ref.transform = found;
    ref.restRotation = found->localRotation;
    ref.restPosition = found->localPosition;
    return found;
}

// The bones of a controller being replaced go back to rest: the next one names its own.
void Animator::ReleaseBones() {
    for (BoneRef& ref : bones_) {
        if (Transform* t = ref.transform.get()) {
            t->localRotation = ref.restRotation;
            t->localPosition = ref.restPosition;
        }
    }
    // Also forgets which bones were missing, so the next controller's names are searched afresh.
    bones_.clear();
}

void Animator::ApplyPose() {
    if (!current_.state) return;
    now_.Clear();
    before_.Clear();
    if (current_.state->pose) current_.state->pose(CycleTime(*current_.state, current_.time), now_);
    const bool fading = previous_.state && fadeDuration_ > 0.0f;
    if (fading && previous_.state->pose) previous_.state->pose(CycleTime(*previous_.state, previous_.time), before_);
    // Share of the incoming state: 0.1 s into a 0.4 s fade gives 0.25. Without a fade it is 1.
    const float weight = fading ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    // Resolves the bones of both poses before any is moved, so rest poses are captured untouched
    // and bones_ has its full size for the loop below.
    for (int i = 0; i < now_.size(); ++i)
        if (now_.Find(i)) Bone(i);
    for (int i = 0; i < before_.size(); ++i)
        if (before_.Find(i)) Bone(i);
    // Every bone a pose has ever moved is driven each frame: one the current state leaves out
    // returns to rest rather than freezing where the last state left it.
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneRef& ref = bones_[i];
        Transform* t = ref.transform.get();
        if (!t) continue;
        const BonePose* a = before_.Find(static_cast<int>(i));
        const BonePose* b = now_.Find(static_cast<int>(i));
        // Rotation and position fall back separately, so a pose that only turns a bone leaves it
        // at its rest position.
        const glm::quat toRotation = b && b->localRotation ? *b->localRotation : ref.restRotation;
        const glm::vec3 toPosition = b && b->localPosition ? *b->localPosition : ref.restPosition;
        if (weight >= 1.0f) {
            t->localRotation = toRotation;
            t->localPosition = toPosition;
            continue;
        }
        // A bone the outgoing pose did not set blends from rest, the mirror of the fallback above.
        const glm::quat fromRotation = a && a->localRotation ? *a->localRotation : ref.restRotation;
        const glm::vec3 fromPosition = a && a->localPosition ? *a->localPosition : ref.restPosition;
        t->localRotation = Slerp(fromRotation, toRotation, weight);
        t->localPosition = glm::mix(fromPosition, toPosition, weight);
    }
}

void Animator::OnEnable() { AnimatorSystem::Register(this); }

// State, fade and parameter values survive, so enabling again continues from the same point.
void Animator::OnDisable() { AnimatorSystem::Unregister(this); }

}  // namespace engine
