// Scalar: the number helpers of game code: clamping, blending, angles in degrees and rounding.
// Depends on nothing but the standard library.
//
// The game's figures were tuned with single-precision floats and these exact rules (halves of
// RoundToInt go to the even integer, angles wrap into [0, 360) before choosing the short way), so
// the helpers keep them rather than the standard library's nearest equivalents.
#pragma once

namespace engine {

// Degrees per radian and radians per degree as the game's formulas write them.
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.0174532924f;

// value limited to [min, max]; min wins when the bounds are crossed. NaN stays NaN.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// From a to b by t, with t limited to [0, 1].
float Lerp(float a, float b, float t);

// t wrapped into [0, length]: t - floor(t / length) * length, then clamped (float rounding can
// otherwise land a hair outside).
float Repeat(float t, float length);

// The signed shortest turn from `current` to `target`, in degrees within (-180, 180]:
// 190 degrees of difference is a turn of -170.
float DeltaAngle(float current, float target);

// From a toward b by t (limited to [0, 1]) the short way round, in degrees. The result is not
// wrapped: LerpAngle(0, 190, 1) is -170.
float LerpAngle(float a, float b, float t);

// current moved toward target by at most maxDelta; exactly target when within reach.
// A negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// Nearest whole number, halves to the even one: 12.5 -> 12, 13.5 -> 14, -2.5 -> -2.
float Round(float value);
// Round() as an int. NaN gives 0; values beyond the int range give its nearest end.
int RoundToInt(float value);
// Nearest whole number, halves away from zero: 10.5 -> 11, -10.5 -> -11. Numeric text formats
// ("{0:00}" on the level clock) round this way.
float RoundHalfAwayFromZero(float value);

// a and b equal within a millionth of the larger one (or the smallest float step near zero).
bool Approximately(float a, float b);

}  // namespace engine
