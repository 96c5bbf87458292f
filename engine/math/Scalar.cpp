/*
 * Scalar helpers that hold no state and build on one another: Clamp01 on Clamp, LerpAngle on
 * DeltaAngle and Repeat, RoundToInt on Round. A change to a lower helper therefore shifts the
 * results of those above it.
 */
#include "engine/math/Scalar.h"

#include <cmath>
#include <limits>

namespace engine {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// floor rounds toward minus infinity, so a negative t wraps upward: Repeat(-90, 360) is -90 + 360
// = 270.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20, the short way across zero.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::abs(difference) <= maxDelta) return target;
    return current + (difference < 0.0f ? -maxDelta : maxDelta);
}

float Round(float value) {
    // Infinity minus its own floor would be NaN, so infinities leave here unchanged.
    if (!std::isfinite(value)) return value;
    const float below = std::floor(value);
    // Exact for every float: the fraction of a float is itself a float.
    const float fraction = value - below;
    if (fraction > 0.5f) return below + 1.0f;
    if (fraction < 0.5f) return below;
    // For -2.5, below is -3, which is odd, so the result is -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int RoundToInt(float value) {
    // Casting NaN or an out-of-range float to int is undefined, so the checks come before the
    // cast.
    if (std::isnan(value)) return 0;
    const float rounded = Round(value);
    // 2^31 is exactly representable; every float below it fits an int.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

float RoundHalfAwayFromZero(float value) { return std::round(value); }

bool Approximately(float a, float b) {
    const float tolerance =
        std::fmax(1e-6f * std::fmax(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    // The comparison is strict, so the tolerance needs its nonzero floor for two zeros to match.
    return std::abs(b - a) < tolerance;
}

}  // namespace engine
