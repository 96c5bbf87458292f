/*
 * Lists the body with PhysicsWorld while it is enabled; MovePosition only stores its target, so a
 * second call before the step replaces the first.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

void Rigidbody::MovePosition(const glm::vec3& worldPosition) { pendingPosition_ = worldPosition; }

glm::vec3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace engine
