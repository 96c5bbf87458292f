// Collider: the volume of an object for contacts, trigger volumes and physics queries.
//
// A solid collider blocks moving (non-kinematic) rigidbodies and is seen by Physics queries; a trigger
// collider (isTrigger) blocks nothing and reports overlaps instead: OnTriggerEnter once, OnTriggerStay
// on every fixed step of the overlap (the entering step included), OnTriggerExit when it ends. Trigger
// calls need a Rigidbody on at least one side (see attachedRigidbody) and go to the behaviours of both
// colliders' objects and of their rigidbodies' objects.
//
// isTrigger is read on every step, so a trigger turned solid blocks from the next step. A collider
// takes part while it is enabled on an active object; disabling it, deactivating its object or
// destroying it ends its overlaps (see Physics.h for when the exit calls arrive).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    // Offset of the volume's centre from the object's origin, in the object's local space.
    glm::vec3 center{0.0f};
    // How firmly the surface holds a body sliding on it: 0 is ice, 1 rubber. Of two colliders in
    // contact the firmer counts, so a ragdoll's limbs grip a road that lets a car's body glide.
    float friction = 0.0f;

    // The Rigidbody on this object or on its nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The volume in world space, following the object's position, rotation and scale.
    virtual ColliderShape worldShape() const = 0;
    // The world-space box around worldShape().
    Bounds bounds() const;

    // The point of this collider nearest to `point` (the point itself when it lies inside).
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
