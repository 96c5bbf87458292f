/*
 * Turns the local capsule into a world-space segment and radius, computed from the current
 * transform on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::worldShape() const {
    const Transform* t = transform();
    const glm::vec3 scale = glm::abs(t->lossyScale());
    const int axis = std::clamp(direction, 0, 2);
    glm::vec3 localAxis{0.0f};
    localAxis[axis] = 1.0f;
    // The larger of the two cross scales sets the radius, so the section stays round under uneven
    // scale.
    const float acrossScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);

    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = std::abs(radius) * acrossScale;
    // Unscaled, height 2 and radius 0.5 give 1 - 0.5 = 0.5; height 0.8 would give -0.1 and is held
    // at 0.
    const float halfSegment = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - shape.radius);
    const glm::vec3 c = t->TransformPoint(center);
    const glm::vec3 worldAxis = t->rotation() * localAxis;
    shape.a = c - worldAxis * halfSegment;
    shape.b = c + worldAxis * halfSegment;
    return shape;
}

}  // namespace engine
