/*
 * Turns the local box into a world-space oriented box, computed from the current transform on each
 * call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
    const Transform* t = transform();
    const glm::quat rotation = t->rotation();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = t->TransformPoint(center);
    shape.axes[0] = rotation * glm::vec3(1, 0, 0);
    shape.axes[1] = rotation * glm::vec3(0, 1, 0);
    shape.axes[2] = rotation * glm::vec3(0, 0, 1);
    // abs keeps the half sizes positive under a mirroring scale: size 2 at scale -3 gives 3.
    shape.halfExtents = glm::abs(size * t->lossyScale()) * 0.5f;
    return shape;
}

}  // namespace engine
