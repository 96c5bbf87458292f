/*
 * Covers the scalar helpers for rounding, wrapping angles, blending, clamping and stepping, mostly
 * through tables of inputs and expected results. The cases sit on the edges where such functions
 * tend to differ: exact halves, a turn of exactly 180 degrees, factors outside 0 to 1, NaN and
 * infinity. EXPECT_EQ marks results that must be exact, EXPECT_FLOAT_EQ those that may carry
 * rounding.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// One input with its result under both rounding rules; they differ on some exact halves, such as
// 2.5 giving 2 or 3.
struct RoundCase {
    float value;
    float halfEven;
    float halfAwayFromZero;
};

TEST(ScalarTest, RoundingHalvesGoToTheEvenNumberOrAwayFromZero) {
    const RoundCase cases[] = {
        {12.5f, 12, 13},   {13.5f, 14, 14}, {2.5f, 2, 3},     {0.5f, 0, 1},     {1.5f, 2, 2},
        {-2.5f, -2, -3},   {-3.5f, -4, -4}, {26.7f, 27, 27},  {2.99f, 3, 3},    {2.4999f, 2, 2},
        {2.5001f, 3, 3},   {58.5f, 58, 59}, {0.0f, 0, 0},     {-0.4f, 0, 0},
        {8388609.0f, 8388609, 8388609},  // above 2^23 every float is whole
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Round(c.value), c.halfEven) << c.value;
        // RoundToInt follows the half-to-even rule, not the other one.
        EXPECT_EQ(RoundToInt(c.value), static_cast<int>(c.halfEven)) << c.value;
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.halfAwayFromZero) << c.value;
    }
}

// In C++ a plain cast of NaN or of a float outside the int range is undefined. Here NaN must give
// 0 and values out of range must stop at the nearest int limit.
TEST(ScalarTest, RoundToIntOfUnrepresentableValuesIsDefined) {
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
    // This is 2^31 - 128, the largest float below 2^31. It fits an int, so it must convert exactly
    // and not be clamped.
    EXPECT_EQ(RoundToInt(2147483520.0f), 2147483520);
}

struct AngleCase {
    float current;
    float target;
    float delta;
};

// The result lies above -180 and goes up to 180 inclusive, so targets of 180 and -180 both give
// +180. For 0 to 190 the way back is shorter: 190 - 360 = -170.
TEST(ScalarTest, DeltaAngleTakesTheShortWay) {
    const AngleCase cases[] = {
        {0, 190, -170}, {0, 170, 170}, {0, 180, 180}, {0, -180, 180},  {350, 10, 20},
        {10, 350, -20}, {0, 540, 180}, {0, 360, 0},   {0, 720.5f, 0.5f}, {-90, 90, 180},
    };
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
}

TEST(ScalarTest, RepeatWrapsIntoTheLength) {
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Repeat(360, 360), 0);
    EXPECT_FLOAT_EQ(Repeat(2.5f, 1), 0.5f);
    // Rounding would land a tiny negative value on 360 + epsilon; the clamp keeps it inside.
    const float wrapped = Repeat(-1e-7f, 360);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LE(wrapped, 360.0f);
}

struct LerpAngleCase {
    float from;
    float to;
    float t;
    float result;
};

// The result is the start plus the clamped factor times the short delta, and it is not wrapped:
// from 350 to 10 the delta is 20, so half way is 360 and not 0.
TEST(ScalarTest, LerpAngleFollowsTheShortWayAndSnapsWhenTReachesOne) {
    const LerpAngleCase cases[] = {
        {0, 190, 1, -170},   // the short way, not wrapped
        {10, 100, 5, 100},   // a large rate times a long frame snaps
        {10, 100, 0.5f, 55},
        {10, 100, 0, 10},    // no damping, no turn
        {350, 10, 0.5f, 360},
        {10, 100, -1, 10},
    };
    for (const LerpAngleCase& c : cases)
        EXPECT_FLOAT_EQ(LerpAngle(c.from, c.to, c.t), c.result) << c.from << " -> " << c.to << " by " << c.t;
}

TEST(ScalarTest, LerpClampsItsFactor) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Lerp(4, -4, 0.5f), 0);
}

TEST(ScalarTest, ClampLimitsBothWays) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Clamp(7, 1, 5), 5);
    EXPECT_EQ(Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(0.3f), 0.3f);
    // NaN must come through and not turn into one of the bounds.
    EXPECT_TRUE(std::isnan(Clamp01(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ScalarTest, MoveTowardsLandsExactlyOnTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(MoveTowards(0.1f, 10.3f, 20), 10.3f);
    // 9.9f lies slightly below 9.9, so the gap is a little more than the step; the result must
    // still be exactly 10.
    EXPECT_EQ(MoveTowards(9.9f, 10.0f, 0.1f), 10.0f);
    // A negative step moves away from the target.
    EXPECT_FLOAT_EQ(MoveTowards(0, 1, -1), -1);
}

// The allowance scales with the larger value: about 1 at a million, so a gap of 0.5 passes, but
// about 1e-36 beside 1e-30, so zero does not match it.
TEST(ScalarTest, ApproximatelyAllowsAMillionthOfTheLargerValue) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1000000.0f, 1000000.5f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

}  // namespace
