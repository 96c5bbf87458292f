#include "engine/math/Rotation.h"

#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Same as 1 - 1e-6 in single precision: two rotations this close are one.
constexpr float kSameRotationDot = 0.999999f;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    // A hair below 360 rounds to 360 in single precision; that is 0.
    return result >= 360.0f ? 0.0f : result;
}

// The shortest turn carrying the z axis onto a unit vector.
Quaternion TurnForwardOnto(const Vector3& direction) {
    const float cosine = glm::dot(kForward, direction);
    if (cosine < -0.999999f) return glm::angleAxis(glm::pi<float>(), kUp);
    const Vector3 axis = glm::cross(kForward, direction);
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::abs(Dot(a, b)), 1.0f);
    if (dot > kSameRotationDot) return 0.0f;
    return 2.0f * std::acos(dot) * kRad2Deg;
}

bool SameRotation(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > kSameRotationDot; }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), kUp) * glm::angleAxis(glm::radians(x), kRight) *
           glm::angleAxis(glm::radians(z), kForward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& rotation) {
    // Work in double so angles near the poles keep their digits.
    const glm::dquat q = glm::normalize(glm::dquat(rotation.w, rotation.x, rotation.y, rotation.z));
    const glm::dmat3 m = glm::mat3_cast(q);
    auto at = [&m](int row, int column) { return m[column][row]; };
    // R = Ry * Rx * Rz: row 1 is (cos x sin z, cos x cos z, -sin x); column 2 is
    // (cos x sin y, -sin x, cos x cos y).
    const double sinX = std::clamp(-at(1, 2), -1.0, 1.0);
    const double cosX = std::hypot(at(1, 0), at(1, 1));
    double x, y, z;
    if (cosX > 1e-5) {
        x = std::atan2(sinX, cosX);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Pitched straight up or down: column 0 is (cos y, 0, -sin y) once z is taken as 0.
        x = sinX > 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& upwards) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return kIdentityRotation;
    const Vector3 f = forward / length;
    const Vector3 right = glm::cross(upwards, f);
    const float rightLength = glm::length(right);
    if (!(rightLength > 1e-6f)) return TurnForwardOnto(f);
    const Vector3 r = right / rightLength;
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
