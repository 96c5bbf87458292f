// ThirdPersonController: walks the trainee. The movement input is read relative to the on-foot
// camera's heading (forward is where the camera looks, flattened onto the ground), the body turns
// toward where it goes, and the Animator's "InputVertical" and "InputHorizontal" floats get the
// forward and sideways parts of the motion as the body sees it (1 at walking pace, more when
// sprinting).
//
// The body moves through the engine's physics: the controller sets its Rigidbody's horizontal
// velocity every fixed step, so the push-out stops it at walls, and gravity keeps it on the floor.
// A Rigidbody (rotation frozen) and a CapsuleCollider are added at Start when the object has none. A
// kinematic body is moved by MovePosition instead and passes through what it meets.
//
// Disabled, the controller neither moves nor turns the body, and stops the walk it had started.
//
// Depends on engine/core, engine/math, engine/physics, engine/animation.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace pkg {

class MovementInput;

class ThirdPersonController : public engine::Behaviour {
public:
    MovementInput* movementInput = nullptr;    // null: the MovementInput on this object
    engine::Transform* cameraTransform = nullptr;  // null: the main camera's, else world axes
    engine::Animator* animator = nullptr;      // null: the Animator on this object or its children
    float walkSpeed = 2.2f;                    // metres per second at full input
    float sprintMultiplier = 1.8f;
    bool sprinting = false;                    // also while "left shift" is held
    float turnSpeed = 540.0f;                  // degrees per second
    float animatorDampTime = 0.1f;             // seconds to reach a new "InputVertical"

    // The input that walks the body along `worldDirection` (only its ground part counts),
    // relative to the camera's heading: for scripts that steer the trainee toward a point.
    glm::vec2 AxesToward(const glm::vec3& worldDirection) const;
    // The ground velocity the controller asks for now, in metres per second.
    glm::vec3 desiredVelocity() const;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    // The camera's forward and right on the ground plane, unit length.
    void GroundAxes(glm::vec3& forward, glm::vec3& right) const;
    float speed() const;

    engine::Rigidbody* body_ = nullptr;
};

}  // namespace pkg
