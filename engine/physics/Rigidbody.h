// Rigidbody: makes its object (and the colliders on it and its children) a body of the physics step.
//
// A kinematic body is moved only by code (its transform, or MovePosition) and is never pushed; it still
// raises trigger calls and pushes moving bodies. A non-kinematic body moves by its velocity (and
// gravity when useGravity) on every fixed step and is pushed out of solid colliders along the shortest
// way, losing the part of its velocity that pointed into them and, by the colliders' friction, some of
// the part that slides along them. A push that meets the body off its centre (its colliders' middle)
// also turns it, as do its joints (BallJoint); the rotation constraints hold the frozen world axes
// still, and FreezeRotation keeps a body upright whatever meets it. Bodies nested in one hierarchy (a
// ragdoll's limbs) never push each other, and moving one leaves the others where they are. Two
// moving bodies that meet give way by their masses: the lighter moves the more. A disabled
// Rigidbody stands still like a kinematic one. A pushed or pulled body's velocity after a step is the
// way the step actually took it.
//
// A body that lies or hangs still for a moment (a ragdoll's whole skeleton together) comes to rest
// (IsSleeping): the step leaves it be until code sets its velocity or moves it (its transform too),
// a moving body runs into it or a joint pulls it.
//
// A moving body that drops below Physics::fallLimit is put back where it last stood on something
// (a moment before it left, so not at the very brink), standing still.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"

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

class Rigidbody final : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};
    // Radians per second about each world axis, through the body's centre.
    glm::vec3 angularVelocity{0.0f};
    float mass = 1.0f;
    // Share of the velocity lost per second (0 keeps it), and of the turning.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    unsigned constraints = RigidbodyConstraints::None;

    // At rest: it lay still long enough that the step leaves it be, until code moves it, a moving
    // body meets it or a joint pulls it.
    bool IsSleeping() const { return asleep_; }

    // Puts the body at `worldPosition` in the next fixed step (kinematic or not).
    void MovePosition(const glm::vec3& worldPosition);

    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::optional<glm::vec3> pendingPosition_;

    // The step's working state (see PhysicsWorld).
    glm::vec3 centerOfMass_{0.0f};  // the middle of its solid colliders, in its object's local space
    float inertiaPerMass_ = 0.0f;   // of a ball as big as its colliders (0: no solid collider)
    bool measured_ = false;
    glm::vec3 stepCentre_{0.0f};
    glm::quat stepRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool placedByCode_ = false;
    bool heldBack_ = false;  // pushed by a contact or pulled by a joint in this step
    float restSeconds_ = 0.0f;  // how long it has moved slowly while held ...
    Bounds lastBounds_;         // ... judged by its colliders' bounds at the end of the last step
    bool asleep_ = false;       // at rest: not moved until woken ...
    glm::vec3 restPosition_{0.0f};  // ... or put somewhere else by code
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // Where it last stood on something, sampled now and then; the older sample is the safe place.
    glm::vec3 standing_[2]{};
    int standingSamples_ = 0;
    double lastSampleTime_ = -1.0;
};

}  // namespace engine
