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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/FrameSystems.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using engine::Input;
using engine::Runtime;
using pkg::Joystick;
using pkg::MovementInput;
using pkg::ThirdPersonController;

namespace {

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Input::Reset();
        scenes::InstallFrameSystems();
        engine::EventSystem::Reset();
        MovementInput::ClearInjected();
    }
    void TearDown() override {
        MovementInput::ClearInjected();
        Runtime::Reset();
        Input::Reset();
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Runtime::Frame(1.0 / 60.0);
    }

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

TEST_F(CharacterTest, FollowCameraSitsBehindAndAbove) {
    GameObject* trainee = MakeTrainee();
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* follow = cameraObject->AddComponent<pkg::FollowCamera>();
    follow->target = trainee->transform();
    controller->cameraTransform = cameraObject->transform();
    Runtime::Frame(1.0 / 60.0);
    const glm::vec3 c = cameraObject->transform()->position();
    EXPECT_NEAR(c.z, -follow->distance, 0.05f);
    EXPECT_NEAR(c.y, follow->height, 0.05f);
    EXPECT_GT(glm::dot(cameraObject->transform()->forward(), glm::vec3(0, 0, 1)), 0.8f);

    MovementInput::SetInjected({0, 1});
    Seconds(2.0f);
    const glm::vec3 t = trainee->transform()->position();
    const glm::vec3 c2 = cameraObject->transform()->position();
    EXPECT_NEAR(t.z - c2.z, follow->distance, 0.6f);  // it kept up
}

TEST_F(CharacterTest, WallPullsTheFollowCameraIn) {
    GameObject* trainee = MakeTrainee();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>(glm::vec3(10, 6, 0.2f));
    wall->transform()->SetPosition({0, 1.5f, -2.0f});
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* follow = cameraObject->AddComponent<pkg::FollowCamera>();
    follow->target = trainee->transform();
    Runtime::Frame(1.0 / 60.0);
    EXPECT_GT(cameraObject->transform()->position().z, -2.0f + 0.1f);
}

}  // namespace
