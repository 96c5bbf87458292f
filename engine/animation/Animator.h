// Animator: plays an AnimatorController on its object. Game code sets parameters, the controller's
// transitions choose the state, and the state's pose moves the object's named child transforms.
//
// Advanced once a frame after the coroutines (AnimatorSystem) by Time::deltaTime × speed × the
// state's speed, so a paused game (timeScale 0) freezes it. Each state event is sent once per cycle
// that passes it, however many cycles one frame covers. After advancing, at most one transition is
// taken per frame; the state it leads to is current from then on (the old one only fades out of the
// pose). A disabled animator stands still and raises nothing; parameters can still be set.
//
// Parameters unknown to the controller (or set with the wrong kind) are ignored with one warning per
// name. Poses name bones by index into the controller's bone list; each is looked up by name once.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class Animator final : public Behaviour {
public:
    // Passed as Play's normalizedTime: stay at the current time when the state is already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    // Moves the float toward `value`, reaching it in about `dampTime` seconds over repeated calls.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to `stateName` at once at `normalizedTime` (kKeepTime or NaN: keep the time if that state
    // is current, else start it at 0). Only layer 0 exists.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime);
    // As Play, fading the pose over `fadeSeconds`.
    void CrossFade(std::string_view stateName, float fadeSeconds, int layer = 0, float normalizedTime = kKeepTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // One advance by `deltaSeconds` of animation time (already scaled): events, transition, pose.
    void Advance(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool b = false;
        float f = 0.0f;
        int i = 0;
        float dampVelocity = 0.0f;
    };
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0.0f;  // normalized; a non-looping state rests just past 1, so its end event fires once
    };

    bool Bind();
    Value* Parameter(std::string_view name, AnimatorParameter::Type type);
    void WarnOnce(const std::string& what);
    void Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds);
    void RaiseEvents(float from, float to);
    void AdvanceFade(float deltaSeconds);
    bool TakeTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyPose();
    Transform* Bone(int index);
    void ReleaseBones();

    const AnimatorController* bound_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> warned_;
    Playing current_;
    Playing previous_;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    unsigned entries_ = 0;  // counts state entries, so events stop when a handler switches state
    struct BoneRef {
        WeakRef<Transform> transform;
        bool missing = false;  // looked for once and not found
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restPosition{0.0f};
    };
    std::vector<BoneRef> bones_;  // by bone index: every bone a pose has moved
    // This frame's poses of the current and the fading state, kept to reuse their storage.
    Pose now_;
    Pose before_;
};

}  // namespace engine
