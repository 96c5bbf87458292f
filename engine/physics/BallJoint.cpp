/*
 * Registers the joint with the shared PhysicsWorld while it is enabled; the joint's body is looked
 * up on each call.
 */
#include "engine/physics/BallJoint.h"

#include "engine/core/GameObject.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* BallJoint::body() const { return GetComponent<Rigidbody>(); }

void BallJoint::OnEnable() { PhysicsWorld::Get().Add(this); }

void BallJoint::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace engine
