/*
 * Checks stepping a point towards a target and the tests for two positions being the same. The
 * rule that matters most is that a step within reach returns the target exactly, because loops
 * that compare with != depend on it.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(VectorTest, MoveTowardsStepsAlongTheStraightLine) {
    // The distance is 5, so a step of 1 covers a fifth of each component: 0.6 and 0.8.
    const Vector3 step = MoveTowards({0, 0, 0}, {3, 4, 0}, 1);
    EXPECT_FLOAT_EQ(step.x, 0.6f);
    EXPECT_FLOAT_EQ(step.y, 0.8f);
    EXPECT_FLOAT_EQ(step.z, 0.0f);
}

TEST(VectorTest, MoveTowardsLandsExactlyWithinTheStep) {
    const Vector3 target{3.1f, -4.7f, 0.3f};
    EXPECT_EQ(MoveTowards({0, 0, 0}, target, 100), target);
    // With no distance left there is no direction to step in, so even a zero or negative step
    // returns the target.
    EXPECT_EQ(MoveTowards(target, target, 0), target);
    EXPECT_EQ(MoveTowards(target, target, -1), target);
}

TEST(VectorTest, AWalkerAtThreeMetresASecondArrivesAndStays) {
    const Vector3 handle{2.3f, 0.0f, -7.9f};
    Vector3 walker{-1.0f, 0.0f, 4.2f};
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (walker != handle && frames < 1000) {
        walker = MoveTowards(walker, handle, 3.0f * dt);
        ++frames;
    }
    EXPECT_EQ(walker, handle);
    EXPECT_TRUE(SamePosition(walker, handle));
    // 12.54 m at 0.05 m a frame.
    EXPECT_EQ(frames, 251);
    EXPECT_EQ(MoveTowards(walker, handle, 3.0f * dt), handle);
}

TEST(VectorTest, MoveTowardsWithANegativeStepBacksAway) {
    const Vector3 moved = MoveTowards({0, 0, 0}, {0, 0, 2}, -0.5f);
    EXPECT_FLOAT_EQ(moved.z, -0.5f);
}

TEST(VectorTest, SamePositionMeansCloserThanAHundredThousandthOfAMetre) {
    EXPECT_TRUE(SamePosition({1, 2, 3}, {1, 2, 3}));
    // The limit applies to the distance itself, not to its square.
    EXPECT_TRUE(SamePosition({0, 0, 0}, {0.9e-5f, 0, 0}));
    EXPECT_FALSE(SamePosition({0, 0, 0}, {1.1e-5f, 0, 0}));
    EXPECT_FLOAT_EQ(SqrDistance({1, 1, 1}, {2, 3, 1}), 5.0f);
}

}  // namespace
