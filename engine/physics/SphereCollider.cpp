/*
 * Hands out a ball as a world-space capsule of zero length, its radius kept from going negative
 * when the object is mirrored by its scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::worldShape() const {
    const Transform* t = transform();
    const glm::vec3 scale = glm::abs(t->lossyScale());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.a = shape.b = t->TransformPoint(center);
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace engine
