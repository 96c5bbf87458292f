#include "packages/character/FollowCamera.h"
#include "packages/character/Joystick.h"
#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using engine::GameObject;
using engine::Input;
using engine::Runtime;
using pkg::Joystick;
using pkg::MovementInput;
using pkg::ThirdPersonController;

namespace {

using support::Seconds;

class CharacterTest : public support::EngineTest {
protected:

    // A floor, and the trainee standing on it at the origin facing +z.
    GameObject* MakeTrainee() {
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>(glm::vec3(100, 1, 100), glm::vec3(0, -0.5f, 0));
        GameObject* trainee = GameObject::Create("Trainee");
        trainee->transform()->SetPosition({0, 0.01f, 0});
        // The controller first: it finds its input and adds its body when it starts.
        controller = trainee->AddComponent<ThirdPersonController>();
        input = trainee->AddComponent<MovementInput>();
        return trainee;
    }

    Joystick* MakeJoystick() {
        GameObject* canvas = GameObject::Create("Player_UI");
        canvas->AddComponent<engine::Canvas>();
        GameObject* area = engine::RectTransform::CreateObject("Joystick", canvas->transform());
        auto* rect = area->GetComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->anchoredPosition = {200, 200};
        rect->sizeDelta = {200, 200};
        area->AddComponent<engine::Image>();
        auto* stick = area->AddComponent<Joystick>();
        GameObject* handle = engine::RectTransform::CreateObject("Handle", area->transform());
        handle->GetComponent<engine::RectTransform>()->sizeDelta = {80, 80};
        handle->AddComponent<engine::Image>();
        stick->handle = handle->GetComponent<engine::RectTransform>();
        engine::Canvas::ForceUpdateCanvases();
        return stick;
    }

    MovementInput* input = nullptr;
    ThirdPersonController* controller = nullptr;
};

TEST_F(CharacterTest, KeysJoystickAndScriptsAddUpToOneInput) {
    MakeTrainee();
    Input::FeedKey("w", true);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(input->input(), glm::vec2(0, 1));
    MovementInput::SetInjected({1, 0});
    const glm::vec2 both = input->input();
    EXPECT_NEAR(glm::length(both), 1.0f, 1e-5f);
    EXPECT_NEAR(both.x, both.y, 1e-5f);
    Input::FeedKey("w", false);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(input->horizontal(), 1.0f);
    MovementInput::SetInjected({3, -7});
    EXPECT_NEAR(glm::length(input->input()), 1.0f, 1e-5f);
    MovementInput::ClearInjected();
    EXPECT_EQ(input->input(), glm::vec2(0.0f));
}

TEST_F(CharacterTest, IgnoreInputParksTheTrainee) {
    GameObject* trainee = MakeTrainee();
    Seconds(0.2f);
    MovementInput::SetInjected({0, 1});
    input->ignoreInput = true;
    EXPECT_EQ(input->input(), glm::vec2(0.0f));
    const glm::vec3 start = trainee->transform()->position();
    Seconds(1.0f);
    EXPECT_NEAR(glm::distance(trainee->transform()->position(), start), 0.0f, 1e-3f);
    input->ignoreInput = false;
    Seconds(1.0f);
    EXPECT_GT(trainee->transform()->position().z, start.z + 1.5f);
}

TEST_F(CharacterTest, WalksRelativeToTheCameraAndTurnsToward) {
    GameObject* trainee = MakeTrainee();
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetEulerAngles({20, 90, 0});  // looking along +x, a little down
    controller->cameraTransform = camera->transform();
    MovementInput::SetInjected({0, 1});
    Seconds(1.0f);
    const glm::vec3 p = trainee->transform()->position();
    EXPECT_NEAR(p.x, controller->walkSpeed, 0.15f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);  // stands on the floor
    EXPECT_GT(glm::dot(trainee->transform()->forward(), glm::vec3(1, 0, 0)), 0.99f);
    EXPECT_NEAR(glm::length(controller->AxesToward({-1, 0, 0}) - glm::vec2(0, -1)), 0.0f, 1e-5f);
}

TEST_F(CharacterTest, WallStopsTheTrainee) {
    GameObject* trainee = MakeTrainee();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>(glm::vec3(10, 3, 0.5f));
    wall->transform()->SetPosition({0, 1.5f, 2.0f});
    MovementInput::SetInjected({0, 1});
    Seconds(3.0f);
    const glm::vec3 p = trainee->transform()->position();
    EXPECT_LT(p.z, 2.0f - 0.25f - 0.29f);  // the capsule's front stays at the wall's face
    EXPECT_GT(p.z, 1.0f);
}

TEST_F(CharacterTest, DisabledControllerDoesNotMoveTheBody) {
    GameObject* trainee = MakeTrainee();
    MovementInput::SetInjected({0, 1});
    Seconds(0.5f);
    controller->SetEnabled(false);
    Seconds(0.1f);
    const glm::vec3 stoppedAt = trainee->transform()->position();
    Seconds(1.0f);
    EXPECT_NEAR(glm::distance(trainee->transform()->position(), stoppedAt), 0.0f, 1e-3f);
}

TEST_F(CharacterTest, AnimatorGetsTheForwardMotion) {
    GameObject* trainee = MakeTrainee();
    auto states = std::make_shared<engine::AnimatorController>();
    states->AddFloat("InputVertical");
    states->AddFloat("InputHorizontal");
    states->AddState("Locomotion");
    auto* animator = trainee->AddComponent<engine::Animator>();
    animator->controller = states;
    controller->animator = animator;
    MovementInput::SetInjected({0, 1});
    Seconds(1.0f);
    EXPECT_NEAR(animator->GetFloat("InputVertical"), 1.0f, 0.02f);
    EXPECT_NEAR(animator->GetFloat("InputHorizontal"), 0.0f, 0.02f);
    MovementInput::ClearInjected();
    Seconds(1.0f);
    EXPECT_NEAR(animator->GetFloat("InputVertical"), 0.0f, 0.02f);
}

TEST_F(CharacterTest, JoystickFollowsTheDragAndResetsToRest) {
    MakeTrainee();
    Joystick* stick = MakeJoystick();
    input->joystick = stick;
    const glm::vec2 centre = stick->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    Input::FeedPointer(centre, true);
    Input::FeedPointer(centre + glm::vec2(50, 0), true);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(input->horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->handle->anchoredPosition.x, 50.0f, 1e-3f);

    Input::FeedPointer(centre + glm::vec2(0, 400), true);  // far outside: full deflection
    Runtime::Frame(1.0 / 60.0);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);

    stick->ResetToRest();
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(input->input(), glm::vec2(0.0f));

    Input::FeedPointer(centre + glm::vec2(-60, 0), true);  // the finger moves on: the stick follows
    Runtime::Frame(1.0 / 60.0);
    EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-4f);
    Input::FeedPointer(centre + glm::vec2(-60, 0), false);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
}

TEST_F(CharacterTest, JoystickDeadZoneReadsAsRest) {
    Joystick* stick = MakeJoystick();
    const glm::vec2 centre = stick->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    Input::FeedPointer(centre + glm::vec2(5, 0), true);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
}

// The camera's heading as seen from where it stands: the ground direction from it to the trainee.
float BearingToTarget(const GameObject* camera, const GameObject* trainee) {
    const glm::vec3 d = trainee->transform()->position() - camera->transform()->position();
    return std::atan2(d.x, d.z) * engine::kRad2Deg;
}

// The camera is neither inside the trainee's capsule (with a hand's breadth to spare) nor cut off
// from the point it looks at by anything solid.
void ExpectClearOfTheTrainee(const GameObject* camera, const GameObject* trainee, const pkg::FollowCamera& follow) {
    const glm::vec3 c = camera->transform()->position();
    const glm::vec3 feet = trainee->transform()->position();
    const glm::vec2 off(c.x - feet.x, c.z - feet.z);
    const bool withinBody = c.y < feet.y + 1.8f + 0.2f && glm::length(off) < 0.3f + 0.2f;
    EXPECT_FALSE(withinBody) << "camera at " << c.x << "," << c.y << "," << c.z;
    const glm::vec3 look = feet + glm::vec3(0, follow.lookHeight, 0);
    engine::RaycastHit hit;
    const bool blocked = engine::Physics::Raycast(c, look - c, glm::length(look - c), hit) &&
                         hit.transform() != trainee->transform();
    EXPECT_FALSE(blocked) << "the view is blocked";
}

struct FollowRig {
    GameObject* trainee;
    GameObject* camera;
    pkg::FollowCamera* follow;
};

class FollowCameraTest : public CharacterTest {
protected:
    FollowRig MakeRig() {
        GameObject* trainee = MakeTrainee();
        GameObject* camera = GameObject::Create("Camera");
        auto* follow = camera->AddComponent<pkg::FollowCamera>();
        follow->target = trainee->transform();
        controller->cameraTransform = camera->transform();
        return {trainee, camera, follow};
    }
    static GameObject* Wall(glm::vec3 centre, glm::vec3 size) {
        GameObject* wall = GameObject::Create("Wall");
        wall->AddComponent<engine::BoxCollider>(size);
        wall->transform()->SetPosition(centre);
        return wall;
    }
};

TEST_F(FollowCameraTest, SitsBehindAndAboveAndKeepsUp) {
    const FollowRig rig = MakeRig();
    Runtime::Frame(1.0 / 60.0);
    const glm::vec3 c = rig.camera->transform()->position();
    EXPECT_NEAR(c.z, -rig.follow->distance, 0.05f);
    EXPECT_NEAR(c.y, rig.follow->height, 0.05f);
    EXPECT_GT(glm::dot(rig.camera->transform()->forward(), glm::vec3(0, 0, 1)), 0.8f);

    MovementInput::SetInjected({0, 1});
    Seconds(2.0f);
    const glm::vec3 t = rig.trainee->transform()->position();
    EXPECT_NEAR(t.z - rig.camera->transform()->position().z, rig.follow->distance, 0.6f);
    EXPECT_NEAR(rig.follow->heading(), 0.0f, 0.5f);
}

// Sideways and backward walking leave the heading where it was, so the trainee crosses the view
// instead of dragging the camera round in a circle; walking ahead and to one side turns the view
// that way, smoothly, and the camera comes round behind the trainee.
TEST_F(FollowCameraTest, HoldsItsHeadingUnderStrafesAndTurnsWithWalksAhead) {
    const struct {
        glm::vec2 axes;
        float minTurn, maxTurn;  // degrees after two seconds, clockwise seen from above
    } cases[] = {
        {{1, 0}, -1, 1},        // strafe right
        {{-1, 0}, -1, 1},       // strafe left
        {{0, -1}, -1, 1},       // back toward the camera
        {{0.6f, -0.8f}, -1, 1}, // back and aside
        {{0.7f, 0.7f}, 45, 170},   // ahead and right: a turn to the right
        {{-0.7f, 0.7f}, -170, -45},  // ahead and left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axes " << c.axes.x << "," << c.axes.y);
        TearDown();
        SetUp();
        const FollowRig rig = MakeRig();
        Runtime::Frame(1.0 / 60.0);
        MovementInput::SetInjected(c.axes);
        Seconds(2.0f);
        const float turn = rig.follow->heading();
        EXPECT_GE(turn, c.minTurn);
        EXPECT_LE(turn, c.maxTurn);
        EXPECT_GT(glm::length(rig.trainee->transform()->position()), 3.0f);  // it did walk
        // The camera stands along its heading behind the trainee, whatever the walk did.
        EXPECT_NEAR(engine::DeltaAngle(BearingToTarget(rig.camera, rig.trainee), turn), 0.0f, 12.0f);
        MovementInput::ClearInjected();
    }
}

TEST_F(FollowCameraTest, TurnSwingsTheHeadingAndTheWalkFollowsIt) {
    const FollowRig rig = MakeRig();
    Runtime::Frame(1.0 / 60.0);
    rig.follow->Turn(90.0f);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_NEAR(rig.follow->heading(), 90.0f, 1e-3f);
    EXPECT_GT(glm::dot(rig.camera->transform()->forward(), glm::vec3(1, 0, 0)), 0.8f);
    rig.follow->Turn(200.0f);  // past a half turn: the heading stays within one turn
    EXPECT_NEAR(rig.follow->heading(), -70.0f, 1e-3f);
    rig.follow->Turn(160.0f);
    Runtime::Frame(1.0 / 60.0);
    MovementInput::SetInjected({0, 1});  // forward is the new heading, +x
    Seconds(1.0f);
    EXPECT_GT(rig.trainee->transform()->position().x, 1.5f);
    EXPECT_NEAR(rig.trainee->transform()->position().z, 0.0f, 0.1f);
}

// A gamepad's right stick turns the view as Turn() does, at its speed for as long as it is held.
TEST_F(FollowCameraTest, TheRightStickTurnsTheHeading) {
    const FollowRig rig = MakeRig();
    Runtime::Frame(1.0 / 60.0);
    Input::FeedAxis("gamepad right x", 0.5f);
    Seconds(1.0f);
    Input::FeedAxis("gamepad right x", 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rig.follow->heading(), 0.5f * rig.follow->stickTurnSpeed, 3.0f);
}

// A wall behind the trainee pulls the camera in short of it; one right at its back lifts the
// camera over its head. Either way it stays on the trainee's side and outside the trainee.
TEST_F(FollowCameraTest, WallsPullItInOrLiftItNeverIntoTheTrainee) {
    for (float wallZ : {-2.0f, -0.8f, -0.45f}) {
        SCOPED_TRACE(::testing::Message() << "wall at z " << wallZ);
        TearDown();
        SetUp();
        const FollowRig rig = MakeRig();
        Wall({0, 1.5f, wallZ - 0.1f}, {10, 6, 0.2f});
        Runtime::Frame(1.0 / 60.0);
        EXPECT_GT(rig.camera->transform()->position().z, wallZ);
        ExpectClearOfTheTrainee(rig.camera, rig.trainee, *rig.follow);
    }
}

// Walking backward into a corner and out along a wall: every frame the camera keeps the trainee
// in clear view and stays out of it, and it eases back out once the wall is behind it.
TEST_F(FollowCameraTest, KeepsAClearViewWhileTheTraineeBacksIntoACorner) {
    const FollowRig rig = MakeRig();
    Wall({0, 1.5f, -3.1f}, {10, 6, 0.2f});
    Wall({2.1f, 1.5f, 0}, {0.2f, 6, 10});
    Runtime::Frame(1.0 / 60.0);
    MovementInput::SetInjected({0.5f, -0.85f});
    for (int frame = 0; frame < 180; ++frame) {
        support::Frames(1);
        ExpectClearOfTheTrainee(rig.camera, rig.trainee, *rig.follow);
        const glm::vec3 c = rig.camera->transform()->position();
        ASSERT_GT(c.z, -3.0f) << "frame " << frame;
        ASSERT_LT(c.x, 2.0f) << "frame " << frame;
    }
    MovementInput::SetInjected({0, 1});
    Seconds(3.0f);
    MovementInput::ClearInjected();
    Seconds(2.0f);
    const glm::vec3 t = rig.trainee->transform()->position(), c = rig.camera->transform()->position();
    EXPECT_NEAR(t.z - c.z, rig.follow->distance, 0.3f);
    EXPECT_NEAR(c.y, rig.follow->height, 0.2f);
}

TEST_F(FollowCameraTest, ACloseUpFramesTheTargetFromItsShotAndHandsBack) {
    const FollowRig rig = MakeRig();
    pkg::CameraShot shot{40.0f, 2.5f, 1.5f, 1.0f, 0.0f};
    bool filming = false;
    rig.follow->closeUp = [&]() -> const pkg::CameraShot* { return filming ? &shot : nullptr; };
    Runtime::Frame(1.0 / 60.0);
    filming = true;
    Seconds(1.5f);
    const glm::vec3 c = rig.camera->transform()->position();
    const glm::vec3 expected(2.5f * std::sin(40.0f * engine::kDeg2Rad), 1.5f, 2.5f * std::cos(40.0f * engine::kDeg2Rad));
    EXPECT_NEAR(glm::distance(c, expected), 0.0f, 0.05f);
    EXPECT_LT(glm::dot(rig.camera->transform()->forward(), glm::vec3(0, 0, 1)), 0.0f);  // faces the trainee's front

    filming = false;
    Seconds(1.5f);
    EXPECT_NEAR(rig.camera->transform()->position().z, -rig.follow->distance, 0.05f);
    EXPECT_NEAR(rig.follow->heading(), 0.0f, 0.5f);
}

}  // namespace
