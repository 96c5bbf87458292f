/*
 * Pins down the conventions of the rotation functions: angles are in degrees, yaw turns forward
 * towards right, and positive pitch looks down. Most results go through two helpers, one comparing
 * vectors component by component and one comparing quaternions with their sign ignored. Tests in
 * which the sign or an exact result matters use EXPECT_EQ or SameRotation instead. The later tests
 * build on Euler, so a fault there shows up in them as well.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Checks each component on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are one rotation.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // For unit quaternions the dot is the cosine of half the angle between them. 0.99999 is the
    // cosine of about 0.256 degrees, so rotations up to about half a degree apart pass here.
    EXPECT_GT(std::abs(Dot(actual, expected)), 0.99999f)
        << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(RotationTest, EulerTurnsAboutTheEngineAxes) {
    ExpectNear(Euler(0, 90, 0) * kForward, kRight);   // yaw right
    ExpectNear(Euler(90, 0, 0) * kForward, -kUp);     // positive pitch looks down
    ExpectNear(Euler(0, 0, 90) * kRight, kUp);        // roll
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
    const Vector3 v{0.3f, -0.5f, 0.8f};
    // The rightmost factor acts first: 50 degrees about forward (z), then 30 about right (x), then
    // 40 about up (y). The vector has three different components, so a swapped order gives another
    // result.
    const Vector3 byHand = glm::angleAxis(glm::radians(40.0f), kUp) *
                           (glm::angleAxis(glm::radians(30.0f), kRight) *
                            (glm::angleAxis(glm::radians(50.0f), kForward) * v));
    ExpectNear(Euler(30, 40, 50) * v, byHand);
    ExpectSameRotation(Euler(Vector3{30, 40, 50}), Euler(30, 40, 50));
}

// Angles in degrees: those handed to Euler, and those EulerAngles should read back from the
// result.
struct EulerCase {
    Vector3 given;
    Vector3 read;
};

TEST(RotationTest, EulerAnglesReadBackInZeroTo360) {
    // One rotation has several sets of angles, so the reading need not repeat the input: a pitch
    // of 180 comes back as yaw 180 and roll 180. At the poles roll is read as 0 and yaw takes both
    // turns: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up.
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720 + 45, 0}, {0, 45, 0}},
        {{180, 0, 0}, {0, 180, 180}},
        {{0, 180, 0}, {0, 180, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{90, 30, 20}, {90, 10, 0}},     // straight down: y and z share the axis
        {{-90, 30, 20}, {270, 50, 0}},   // straight up
    };
    for (const EulerCase& c : cases) {
        const Vector3 read = EulerAngles(Euler(c.given));
        SCOPED_TRACE(testing::Message() << "Euler(" << c.given.x << ", " << c.given.y << ", " << c.given.z << ")");
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
            // 0 and 359.99x are the same angle; compare on the circle.
            const float apart = std::fmod(std::abs(read[axis] - c.read[axis]), 360.0f);
            // A reading of 359.995 against an expected 0 is 359.995 apart, and 360 minus that is
            // 0.005, which passes.
            EXPECT_LT(std::min(apart, 360.0f - apart), 0.01f) << "axis " << axis << " read " << read[axis];
        }
    }
}

TEST(RotationTest, EulerAnglesRebuildTheSameRotation) {
    // The 22.5 degree steps include x = -90 and 90, where yaw and roll share an axis. The test
    // compares rotations and not angles, because the angles read back may differ from x, y and z.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 45) {
                const Quaternion q = Euler(x, y, z);
                EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 0.01f) << x << ", " << y << ", " << z;
            }
}

TEST(RotationTest, AngleIsZeroForRotationsCloserThanTheThreshold) {
    EXPECT_NEAR(Angle(kIdentityRotation, Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, -20, 0)), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(kIdentityRotation, Euler(0, 180, 0)), 180.0f, 1e-3f);
    EXPECT_EQ(Angle(Euler(0, 90, 0), -Euler(0, 90, 0)), 0.0f);  // q and -q
    // min(|dot|, 1) exceeds 0.999999 below about 0.16 degrees.
    EXPECT_EQ(Angle(kIdentityRotation, Euler(0, 0.1f, 0)), 0.0f);
    // The tolerance is wide because the cosine is flat near 1: at this angle one float step in the
    // dot shifts the result by about 0.004 degrees.
    EXPECT_NEAR(Angle(kIdentityRotation, Euler(0, 0.2f, 0)), 0.2f, 0.02f);
}

// Unlike Angle, a negated quaternion counts as different here, although it turns vectors the same
// way. The limit lies between 0.05 degrees, which passes, and 0.5 degrees, which does not.
TEST(RotationTest, SameRotationComparesTheSignedDot) {
    EXPECT_TRUE(SameRotation(Euler(0, 45, 0), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Euler(0, 45, 0), Euler(0, 45.05f, 0)));
    EXPECT_FALSE(SameRotation(Euler(0, 45, 0), Euler(0, 45.5f, 0)));
    EXPECT_FALSE(SameRotation(Euler(0, 45, 0), -Euler(0, 45, 0)));
}

TEST(RotationTest, SlerpTakesTheShortWayAndClamps) {
    ExpectSameRotation(Slerp(kIdentityRotation, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
    // The negated target has a negative dot with the start. Without flipping one of them, the
    // halfway point would lie on the long way round, at -135 degrees.
    ExpectSameRotation(Slerp(kIdentityRotation, -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0));
    ExpectSameRotation(Slerp(kIdentityRotation, Euler(0, 90, 0), 2.0f), Euler(0, 90, 0));
    ExpectSameRotation(SlerpUnclamped(kIdentityRotation, Euler(0, 90, 0), 2.0f), Euler(0, 180, 0));
    EXPECT_NEAR(glm::length(Slerp(Euler(10, 20, 30), Euler(-40, 50, 60), 0.3f)), 1.0f, 1e-6f);
}

TEST(RotationTest, RotateTowardsTurnsAtMostTheGivenDegrees) {
    const Quaternion turned = RotateTowards(kIdentityRotation, Euler(0, 90, 0), 30);
    ExpectSameRotation(turned, Euler(0, 30, 0));
    EXPECT_NEAR(Angle(kIdentityRotation, turned), 30.0f, 1e-3f);
    // Within reach: the target itself.
    const Quaternion target = Euler(0, 20, 0);
    ExpectSameRotation(RotateTowards(kIdentityRotation, target, 45), target);
    // Angle reads 0: exactly the target, sign included.
    const Quaternion nearly = Euler(0, 0.1f, 0);
    const Quaternion result = RotateTowards(kIdentityRotation, nearly, 0.001f);
    EXPECT_EQ(result, nearly);
}

TEST(RotationTest, TurningAt250DegreesASecondReachesTheHandleRotation) {
    const Quaternion handle = Euler(0, 135, 0);
    Quaternion trainee = Euler(0, -20, 0);
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The frame cap turns a turn that never arrives into a failed expectation instead of an
    // endless loop.
    while (!SameRotation(trainee, handle) && frames < 1000) {
        trainee = RotateTowards(trainee, handle, 250.0f * dt);
        ++frames;
    }
    EXPECT_TRUE(SameRotation(trainee, handle));
    // 155 degrees at 4.1667 a frame: 37.2 frames, the last step landing on the target.
    EXPECT_EQ(frames, 38);
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsUpInPlane) {
    ExpectSameRotation(LookRotation(kForward), kIdentityRotation);
    ExpectSameRotation(LookRotation(kRight), Euler(0, 90, 0));
    // The direction need not have unit length.
    ExpectSameRotation(LookRotation({0, 0, -5}), Euler(0, 180, 0));

    const Vector3 forward{1, -1, 2};
    const Quaternion look = LookRotation(forward, kUp);
    ExpectNear(look * kForward, glm::normalize(forward));
    const Vector3 up = look * kUp;
    // Up must be perpendicular to the view direction and still lean towards world up; the next
    // check rules out the upside-down solution.
    EXPECT_NEAR(glm::dot(up, forward), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(up, kUp), 0.0f);
    EXPECT_NEAR((look * kRight).y, 0.0f, 1e-5f);  // no roll
}

// A zero direction gives the identity. When the direction runs along the up hint, the hint cannot
// settle the roll, so only the forward axis is checked.
TEST(RotationTest, LookRotationOfDegenerateDirections) {
    EXPECT_EQ(LookRotation({0, 0, 0}), kIdentityRotation);
    ExpectNear(LookRotation(kUp, kUp) * kForward, kUp);
    ExpectNear(LookRotation(-kUp, kUp) * kForward, -kUp);
    ExpectNear(LookRotation(-kForward, kForward) * kForward, -kForward);
}

}  // namespace
