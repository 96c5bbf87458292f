// Geometry of collider shapes: overlap and penetration between two shapes, rays, closest points and
// bounds. Internal to engine/physics; everything is in world space.
#pragma once

#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>

namespace engine::shapes {

// Whether `a` and `b` overlap by more than a hair; if so `pushA` is the shortest move that takes `a`
// out of `b`.
bool Penetration(const ColliderShape& a, const ColliderShape& b, glm::vec3& pushA);
bool Overlaps(const ColliderShape& a, const ColliderShape& b);
// Where `a` presses into `b`, given the push that takes it out: the middle of the part of `a` inside
// `b`, its deepest points weighing most (a box flat on the floor presses at the middle of its face,
// one on its edge at the edge).
glm::vec3 ContactPoint(const ColliderShape& a, const ColliderShape& b, const glm::vec3& pushA);
// The middle of a shape.
glm::vec3 CenterOf(const ColliderShape& shape);
// How far the shape reaches from its middle.
float ReachOf(const ColliderShape& shape);

// Distance along the unit `direction` at which the ray enters `shape`, within maxDistance. A ray that
// starts inside the shape does not hit it.
bool Raycast(const ColliderShape& shape, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             float& distance, glm::vec3& normal);

glm::vec3 ClosestPoint(const ColliderShape& shape, const glm::vec3& point);
Bounds BoundsOf(const ColliderShape& shape);

// Closest points between the segments p1-q1 and p2-q2.
void ClosestPointsOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& onFirst, glm::vec3& onSecond);

}  // namespace engine::shapes
