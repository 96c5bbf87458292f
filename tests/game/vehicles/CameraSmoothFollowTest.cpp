/*
 * Runs the chase camera frame by frame and checks its heading, height and place behind the target.
 * Each damping closes a share of the remaining gap equal to damping times frame time, capped at
 * the whole gap, so the expected values depend on the exact step length. Tests set the poses
 * first, then the damping, then step and read the camera's transform.
 */
#include "game/vehicles/CameraSmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using game::CameraSmoothFollow;

namespace {

class CameraSmoothFollowTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        // The damping is judged over long frames too: the loop's clip of a long frame is lifted.
        engine::Time::maximumDeltaTime = 1.0f;
        target = GameObject::Create("Car1")->transform();
        GameObject* cam = GameObject::Create("ChaseCamera");
        follow = cam->AddComponent<CameraSmoothFollow>();
        follow->target = target;
        camera = cam->transform();
    }
    // One frame of the game loop, `dt` long.
    static void Step(float dt) { support::Frames(1, dt); }
    // The camera's heading in degrees, 0..360.
    float yaw() const {
        const glm::vec3 f = camera->forward();
        // Taking x before z gives 0 for +z and 90 for +x, matching yaw. The result runs from -180
        // to 180, so -85 is reported as 275.
        const float degrees = std::atan2(f.x, f.z) * 57.29578f;
        return degrees < 0 ? degrees + 360.0f : degrees;
    }
    void ExpectLooksAtTarget() const {
        const glm::vec3 toTarget = glm::normalize(target->position() - camera->position());
        // Two unit vectors have a dot product of 1 when they point the same way; this tolerance
        // allows about a quarter of a degree.
        EXPECT_NEAR(glm::dot(camera->forward(), toTarget), 1.0f, 1e-5f);
        EXPECT_NEAR(camera->right().y, 0.0f, 1e-5f) << "no roll: world up stays up";
    }

    engine::Transform* target = nullptr;
    engine::Transform* camera = nullptr;
    CameraSmoothFollow* follow = nullptr;
};

TEST_F(CameraSmoothFollowTest, DefaultsPlaceItTenBackAndFiveUp) {
    EXPECT_FLOAT_EQ(follow->distance, 10.0f);
    EXPECT_FLOAT_EQ(follow->height, 5.0f);
    // Zero damping means no share of the gap is closed, so heading and height stay put until a
    // test sets a value.
    EXPECT_FLOAT_EQ(follow->rotationDamping, 0.0f);
    EXPECT_FLOAT_EQ(follow->heightDamping, 0.0f);
}

TEST_F(CameraSmoothFollowTest, WithoutDampingHeadingAndHeightNeverChange) {
    camera->SetPosition({3, 7, -20});
    camera->SetEulerAngles({0, 40, 0});
    target->SetPosition({5, 1, 2});
    target->SetEulerAngles({0, 200, 0});
    // Several long steps, so that even a small drift per frame would add up.
    for (int i = 0; i < 3; ++i) Step(0.5f);
    EXPECT_NEAR(yaw(), 40.0f, 1e-3f);
    // The wanted height is 1 + 5 = 6, so staying at 7 shows that the height isn't followed.
    EXPECT_NEAR(camera->position().y, 7.0f, 1e-5f);
    // The ten units are measured back along the camera's own 40 degree heading, not along the
    // target's 200.
    const glm::vec3 behind = target->position() - engine::Euler(0, 40, 0) * engine::kForward * 10.0f;
    EXPECT_NEAR(camera->position().x, behind.x, 1e-4f);
    EXPECT_NEAR(camera->position().z, behind.z, 1e-4f);
    ExpectLooksAtTarget();
}

TEST_F(CameraSmoothFollowTest, FollowsA190DegreeLeadTheShortWay) {
    camera->SetEulerAngles({0, 0, 0});
    target->SetEulerAngles({0, 190, 0});
    follow->rotationDamping = 1.0f;
    Step(0.5f);  // half of the -170 degree turn
    // 0 - 85 wraps to 275; going the long way round would have given 95.
    EXPECT_NEAR(yaw(), 275.0f, 1e-3f);
}

TEST_F(CameraSmoothFollowTest, ALargeStepSnapsToTheWantedHeadingAndHeight) {
    camera->SetPosition({0, 30, -4});
    camera->SetEulerAngles({0, 10, 0});
    target->SetPosition({0, 2, 0});
    target->SetEulerAngles({0, 120, 0});
    follow->rotationDamping = 3.0f;
    follow->heightDamping = 3.0f;
    Step(0.5f);  // 3 × 0.5 is past 1: no overshoot, just there
    EXPECT_NEAR(yaw(), 120.0f, 1e-3f);
    // The target's height 2 plus the default 5.
    EXPECT_NEAR(camera->position().y, 7.0f, 1e-5f);
    ExpectLooksAtTarget();
}

TEST_F(CameraSmoothFollowTest, HeightEasesByItsShare) {
    camera->SetPosition({0, 15, -10});
    target->SetPosition({0, 0, 0});
    // 2 × 0.25 gives a share of 0.5.
    follow->heightDamping = 2.0f;
    Step(0.25f);  // half the way from 15 to 5
    EXPECT_NEAR(camera->position().y, 10.0f, 1e-4f);
}

TEST_F(CameraSmoothFollowTest, ADestroyedTargetLeavesTheCameraAlone) {
    engine::Object::Destroy(target->gameObject());
    // Lets the destruction go through before the camera is placed, so the next step runs with the
    // target already gone.
    support::Frames(1);
    camera->SetPosition({1, 2, 3});
    Step(0.5f);
    // Compared exactly, without a tolerance, because the position should not be written at all.
    EXPECT_EQ(camera->position(), glm::vec3(1, 2, 3));
}

}  // namespace
