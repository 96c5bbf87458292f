/*
 * Tests of a walking figure that goes limp: its limb bodies are held kinematic while an animator
 * and a path mover drive it, and three seconds after the start they are released and both drivers
 * are switched off. The fixture builds the figure and its path, and the tests advance whole frames
 * and read the flags on either side of that moment.
 */
#include "game/vehicles/humanRigdoll.h"

#include "packages/waypoints/PathMover.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using engine::Rigidbody;
using support::Seconds;

namespace {

class humanRigdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The tests rely on frames to run the animation, the path and the timed collapse, so the
        // frame systems go in before any object is built.
        scenes::InstallFrameSystems();
        walker = GameObject::Create("Townsperson");
        animator = walker->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Walk", 1.0f);
        animator->controller = controller;
        GameObject* a = GameObject::Create("PointA");
        GameObject* b = GameObject::Create("PointB");
        b->transform()->SetPosition({20, 0, 0});
        mover = walker->AddComponent<pkg::PathMover>();
        mover->waypoints = {a->transform(), b->transform()};
        hips = Limb("Hips", walker->transform());
        leg = Limb("LeftLeg", hips->transform());
        arm = Limb("RightArm", hips->transform());
        // Added once the limbs are in place. Its search for them still waits for the first frames,
        // as the test that switches a leg off after SetUp() shows.
        walker->AddComponent<game::humanRigdoll>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static Rigidbody* Limb(const char* name, engine::Transform* parent) {
        auto* body = GameObject::Create(name, parent)->AddComponent<Rigidbody>();
        // Without gravity a released limb does not drop, so the scene needs no floor.
        body->useGravity = false;
        return body;
    }

    GameObject* walker = nullptr;
    engine::Animator* animator = nullptr;
    pkg::PathMover* mover = nullptr;
    Rigidbody* hips = nullptr;
    Rigidbody* leg = nullptr;
    Rigidbody* arm = nullptr;
};

TEST_F(humanRigdollTest, HeldKinematicWhileItWalks) {
    Seconds(1.0f);
    EXPECT_TRUE(hips->isKinematic);
    EXPECT_TRUE(leg->isKinematic);
    EXPECT_TRUE(arm->isKinematic);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(mover->enabled());
    EXPECT_GT(walker->transform()->position().x, 0.5f) << "walking its path";
}

TEST_F(humanRigdollTest, CollapsesThreeSecondsAfterItStarts) {
    // 2.9 s and then 3.1 s bracket the three-second mark.
    Seconds(2.9f);
    EXPECT_TRUE(hips->isKinematic);
    Seconds(0.2f);
    EXPECT_FALSE(hips->isKinematic);
    EXPECT_FALSE(leg->isKinematic);
    EXPECT_FALSE(arm->isKinematic);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(mover->isStopped());
    EXPECT_FALSE(mover->enabled());
    const glm::vec3 lying = walker->transform()->position();
    Seconds(1.0f);
    EXPECT_EQ(walker->transform()->position(), lying) << "the walk is over";
}

TEST_F(humanRigdollTest, LimbsSwitchedOffAtTheStartKeepTheirFlag) {
    // The leg was active when the component was added but not when it started, so it is passed
    // over and keeps its initial false.
    leg->gameObject()->SetActive(false);
    Seconds(0.1f);
    EXPECT_TRUE(hips->isKinematic);
    EXPECT_FALSE(leg->isKinematic);
}

TEST_F(humanRigdollTest, LimbsSwitchedOffAtTheCollapseStayKinematic) {
    Seconds(1.0f);
    // The arm was made kinematic at the start. Being inactive at 3 s it is not released, so the
    // collapse also reaches active limbs only.
    arm->gameObject()->SetActive(false);
    Seconds(2.5f);
    EXPECT_FALSE(hips->isKinematic);
    EXPECT_TRUE(arm->isKinematic);
}

}  // namespace
