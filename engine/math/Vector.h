// Vector: position helpers of game code (moving toward a point, telling two points apart).
// Depends on glm.
#pragma once

#include "engine/math/Types.h"

namespace engine {

// current moved straight toward target by at most maxDistance; exactly target when the rest of the
// way is zero or within that step, so a walker arrives instead of circling the point.
// A negative maxDistance moves away.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

// Squared distance between two points.
float SqrDistance(const Vector3& a, const Vector3& b);

// Two points closer than a hundred-thousandth of a metre count as one (squared distance below
// 9.9999994e-11): what "arrived" means for a walker.
bool SamePosition(const Vector3& a, const Vector3& b);

}  // namespace engine
