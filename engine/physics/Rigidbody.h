// Rigidbody: makes its object (and the colliders on it and its children) a body of the physics step.
//
// A kinematic body is moved only by code (its transform, or MovePosition) and is never pushed; it still
// raises trigger calls and pushes moving bodies. A non-kinematic body moves by its velocity (and
// gravity when useGravity) on every fixed step and is pushed out of solid colliders along the shortest
// way, losing the part of its velocity that pointed into them. Bodies nested in one hierarchy (a
// ragdoll's limbs) never push each other. Bodies never rotate from contacts, so the rotation
// constraints hold by construction. A disabled Rigidbody stands still like a kinematic one.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
    enum : unsigned {
        None = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezePositionZ = 1u << 2,
        FreezeRotationX = 1u << 3,
        FreezeRotationY = 1u << 4,
        FreezeRotationZ = 1u << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

enum class ForceMode {
    Force,           // mass-dependent, spread over the next step (newtons)
    Acceleration,    // mass-independent, spread over the next step (m/s²)
    Impulse,         // mass-dependent, at once (N·s)
    VelocityChange,  // mass-independent, at once (m/s)
};

class Rigidbody final : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};
    float mass = 1.0f;
    // Share of the velocity lost per second (0 keeps it).
    float drag = 0.0f;
    unsigned constraints = RigidbodyConstraints::None;

    // Puts the body at `worldPosition` in the next fixed step (kinematic or not).
    void MovePosition(const glm::vec3& worldPosition);
    void MoveRotation(const glm::quat& worldRotation);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::optional<glm::vec3> pendingPosition_;
    std::optional<glm::quat> pendingRotation_;
    glm::vec3 pendingAcceleration_{0.0f};
};

}  // namespace engine
