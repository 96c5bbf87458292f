/*
 * Yaw and height are eased separately each frame; the position is rebuilt from both before the
 * camera turns to the target.
 */
#include "game/vehicles/CameraSmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace game {

void CameraSmoothFollow::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    engine::Transform* self = transform();
    const float dt = engine::Time::deltaTime;

    const glm::vec3 targetPosition = followed->position();
    const float wantedYaw = followed->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    // LerpAngle turns the short way: 190 degrees to go is a turn of -170.
    const float currentYaw = engine::LerpAngle(self->eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = engine::Lerp(self->position().y, wantedHeight, heightDamping * dt);

    // Yaw alone shapes the offset, so a target pitching or rolling does not swing the camera. Its
    // height is replaced next, leaving `distance` purely horizontal.
    glm::vec3 position = targetPosition - engine::Euler(0.0f, currentYaw, 0.0f) * engine::kForward * distance;
    position.y = currentHeight;
    self->SetPosition(position);
    self->LookAt(targetPosition, engine::kUp);
}

}  // namespace game
