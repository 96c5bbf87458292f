/*
 * Walks a body relative to the camera. desiredVelocity() turns the input axes into a ground
 * velocity, using GroundAxes() for direction and speed() for pace; FixedUpdate() turns and moves
 * the body by it, and Update() passes it to the animator. Start() looks up the parts these rely on
 * and adds a body and a collider where none exist.
 */
#include "packages/character/ThirdPersonController.h"

#include "packages/character/MovementInput.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <glm/gtx/norm.hpp>

namespace pkg {
namespace {

// At or below this speed the velocity gives no usable direction, so the facing is kept.
constexpr float kStillSpeed = 1e-3f;

void SetFloatIfPresent(engine::Animator* animator, const char* name, float value, float damp) {
    if (!animator || !animator->HasParameter(name)) return;
    animator->SetFloat(name, value, damp, engine::Time::deltaTime);
}

}  // namespace

void ThirdPersonController::Start() {
    if (!movementInput) movementInput = GetComponent<MovementInput>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    body_ = GetComponent<engine::Rigidbody>();
    // Only a body added here gets frozen rotation; one already on the object keeps its own
    // constraints.
    if (!body_) {
        body_ = gameObject()->AddComponent<engine::Rigidbody>();
        body_->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
}

void ThirdPersonController::GroundAxes(glm::vec3& forward, glm::vec3& right) const {
    forward = glm::vec3(0, 0, 1);
    right = glm::vec3(1, 0, 0);
    const engine::Transform* view = cameraTransform;
    if (!view) {
        if (engine::Camera* main = engine::Camera::main()) view = main->transform();
    }
    if (!view) return;
    glm::vec3 f = view->forward();
    f.y = 0.0f;
    // A camera looking straight down has no heading of its own; its up vector then points ahead.
    if (glm::length2(f) < 1e-6f) {
        f = view->up();
        f.y = 0.0f;
    }
    // Still no heading: the world axes set at the top stand.
    if (glm::length2(f) < 1e-6f) return;
    forward = glm::normalize(f);
    right = glm::vec3(forward.z, 0.0f, -forward.x);  // x right, y up, z forward: a quarter turn clockwise
}

float ThirdPersonController::speed() const {
    const bool sprint = sprinting || engine::Input::GetKey("left shift");
    return walkSpeed * (sprint ? sprintMultiplier : 1.0f);
}

glm::vec3 ThirdPersonController::desiredVelocity() const {
    if (!isActiveAndEnabled() || !movementInput) return glm::vec3(0.0f);
    const glm::vec2 axes = movementInput->input();
    glm::vec3 forward, right;
    GroundAxes(forward, right);
    return (right * axes.x + forward * axes.y) * speed();
}

// The reverse of the mapping in desiredVelocity(): with the camera facing +x, right is -z, so a
// world direction of +x gives (0, 1), a full push forward.
glm::vec2 ThirdPersonController::AxesToward(const glm::vec3& worldDirection) const {
    glm::vec3 ground(worldDirection.x, 0.0f, worldDirection.z);
    if (glm::length2(ground) < 1e-8f) return glm::vec2(0.0f);
    ground = glm::normalize(ground);
    glm::vec3 forward, right;
    GroundAxes(forward, right);
    return glm::vec2(glm::dot(ground, right), glm::dot(ground, forward));
}

void ThirdPersonController::FixedUpdate() {
    const glm::vec3 velocity = desiredVelocity();
    engine::Transform* self = transform();
    if (glm::length(velocity) > kStillSpeed)
        self->SetRotation(engine::RotateTowards(self->rotation(), engine::LookRotation(velocity),
                                                turnSpeed * engine::Time::deltaTime));
    if (!body_) return;
    // A kinematic body is not driven by its velocity, so it is moved by position instead.
    if (body_->isKinematic) {
        if (glm::length(velocity) > kStillSpeed)
            body_->MovePosition(self->position() + velocity * engine::Time::deltaTime);
        return;
    }
    // The vertical part is kept, so gravity and falls carry on while walking.
    body_->velocity = glm::vec3(velocity.x, body_->velocity.y, velocity.z);
}

void ThirdPersonController::Update() {
    const glm::vec3 velocity = desiredVelocity();
    // In the body's own frame and in units of walkSpeed: at full input straight ahead, walking
    // gives z = 1 and sprinting gives sprintMultiplier. The check avoids dividing by a zero
    // walkSpeed.
    const glm::vec3 local =
        walkSpeed > 0.0f ? glm::inverse(transform()->rotation()) * velocity / walkSpeed : glm::vec3(0.0f);
    SetFloatIfPresent(animator, "InputVertical", local.z, animatorDampTime);
    SetFloatIfPresent(animator, "InputHorizontal", local.x, animatorDampTime);
}

void ThirdPersonController::OnDisable() {
    // FixedUpdate() stops while disabled, so the last walking velocity would carry the body on; a
    // fall is left alone.
    if (body_ && !body_->isKinematic) body_->velocity = glm::vec3(0.0f, body_->velocity.y, 0.0f);
}

}  // namespace pkg
