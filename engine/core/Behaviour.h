// Behaviour: a component with an enabled flag and the engine's lifecycle calls.
//
// Order for one component: Awake (the first time its object is active), OnEnable (each time it
// becomes active and enabled), Start (once, before its first Update), then every frame FixedUpdate
// (per fixed step), Update, LateUpdate; OnDisable when it stops being active and enabled; OnDestroy
// when it ends. Trigger callbacks follow the FixedUpdates of the same step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const { return onEnabled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Runs `routine` now up to its first wait; it then resumes in the frame loop.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Named handlers for GameObject::SendMessage (animation events, scene bindings).
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool HandleMessage(std::string_view name);

private:
    friend struct World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine
