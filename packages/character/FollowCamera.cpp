#include "packages/character/FollowCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

float YawOf(const engine::Transform* t) {
    const glm::vec3 f = t->forward();
    return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

// Share of the way to go this frame for a damping rate: frame-rate independent easing.
float Ease(float rate, float dt) { return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt); }

}  // namespace

glm::vec3 FollowCamera::PlaceFor(float yawDegrees) const {
    const glm::vec3 focus = target->position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 back = engine::Euler(0.0f, yawDegrees, 0.0f) * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 wanted = target->position() + back * distance + glm::vec3(0.0f, height, 0.0f);

    // The ray starts a little behind the focus, outside the target's own collider.
    const glm::vec3 toCamera = wanted - focus;
    const float reach = glm::length(toCamera);
    if (reach > 1e-4f) {
        const glm::vec3 dir = toCamera / reach;
        const float skip = std::min(0.5f, reach);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(focus + dir * skip, dir, reach - skip, hit))
            wanted = focus + dir * std::max(skip, skip + hit.distance - wallMargin);
    }
    return wanted;
}

void FollowCamera::SnapBehindTarget() {
    if (!target) return;
    yaw_ = YawOf(target);
    transform()->SetPosition(PlaceFor(yaw_));
    transform()->LookAt(target->position() + glm::vec3(0.0f, lookHeight, 0.0f));
    placed_ = true;
}

void FollowCamera::OnEnable() { placed_ = false; }

void FollowCamera::LateUpdate() {
    if (!target) return;
    if (!placed_) {
        SnapBehindTarget();
        return;
    }
    const float dt = engine::Time::deltaTime;
    const float targetYaw = YawOf(target);
    if (headingDamping > 0.0f && std::abs(engine::DeltaAngle(yaw_, targetYaw)) < followTurnLimit)
        yaw_ = engine::LerpAngle(yaw_, targetYaw, Ease(headingDamping, dt));

    engine::Transform* self = transform();
    const glm::vec3 wanted = PlaceFor(yaw_);
    self->SetPosition(glm::mix(self->position(), wanted, Ease(positionDamping, dt)));
    self->LookAt(target->position() + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace pkg
