// Rotation: quaternion helpers of game code in degrees: turning toward a rotation at a bounded rate,
// the angle between rotations, Euler angles and look rotations.
// Depends on glm. Euler angles are degrees applied z, then x, then y:
// Euler(x, y, z) = angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
#pragma once

#include "engine/math/Types.h"

namespace engine {

// The four-component dot product; its sign tells which of the two equal quaternions q and -q it is.
float Dot(const Quaternion& a, const Quaternion& b);

// The angle in degrees between two rotations: 2 * acos(min(|dot|, 1)), read as 0 once min(|dot|, 1)
// exceeds 0.999999 (rotations that close are the same to a player).
float Angle(const Quaternion& a, const Quaternion& b);

// Rotations whose signed dot product exceeds 0.999999 count as one (q and -q do not).
bool SameRotation(const Quaternion& a, const Quaternion& b);

// Spherical interpolation from a to b, the short way round, normalised. Slerp limits t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// from turned toward to by at most maxDegrees: `to` itself when Angle() reads 0, otherwise
// SlerpUnclamped(from, to, min(1, maxDegrees / angle)), so the last step lands on `to`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360). Where x is +-90 (pitch straight up or
// down) y and z turn about the same axis; z is then 0 and y carries the whole turn.
Vector3 EulerAngles(const Quaternion& rotation);

// The rotation whose forward axis points along `forward` and whose up axis lies in the plane of
// forward and `upwards`. A zero forward gives the identity; an `upwards` parallel to forward gives
// the shortest turn from the z axis onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = kUp);

}  // namespace engine
