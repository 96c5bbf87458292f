#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

void Rigidbody::MovePosition(const glm::vec3& worldPosition) { pendingPosition_ = worldPosition; }

void Rigidbody::MoveRotation(const glm::quat& worldRotation) { pendingRotation_ = worldRotation; }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    const float safeMass = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / safeMass; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / safeMass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

glm::vec3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace engine
