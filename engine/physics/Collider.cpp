/*
 * Ties a collider to the shared PhysicsWorld while it is enabled, and answers bounds and
 * nearest-point questions from worldShape(), asked for again on each call so that the answers
 * follow the object as it moves.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const { return shapes::BoundsOf(worldShape()); }

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const { return shapes::ClosestPoint(worldShape(), point); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace engine
