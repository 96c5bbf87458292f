/*
 * Straight-line steps and distance tests that compare squared lengths, taking a square root only
 * when a step needs a direction.
 */
#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 toTarget = target - current;
    const float sqrRemaining = glm::dot(toTarget, toTarget);
    // The zero test prevents 0/0 below. A negative maxDistance skips the reach test because its
    // square would pass for a positive reach.
    if (sqrRemaining == 0.0f || (maxDistance >= 0.0f && sqrRemaining <= maxDistance * maxDistance)) return target;
    return current + toTarget / std::sqrt(sqrRemaining) * maxDistance;
}

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = b - a;
    return glm::dot(d, d);
}

bool SamePosition(const Vector3& a, const Vector3& b) { return SqrDistance(a, b) < 9.9999994e-11f; }

}  // namespace engine
