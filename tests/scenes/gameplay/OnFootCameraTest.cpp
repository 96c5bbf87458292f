// The on-foot camera in the real gym: it holds its heading while the trainee strafes, stays out of
// the walls and out of the trainee when the trainee backs into them, and films each workout from
// the front.
#include "tests/support/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "packages/character/FollowCamera.h"
#include "packages/character/MovementInput.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using engine::GameObject;

struct Eye {
    GameObject* trainee;
    GameObject* camera;
    pkg::FollowCamera* follow;
};

Eye Look() {
    GameObject* camera = Find("MainCamera");
    return {Find("Trainee"), camera, camera->GetComponent<pkg::FollowCamera>()};
}

// Outside the trainee's body and out of every wall, with nothing solid between the camera and the
// point it looks at (at the entrance it may look in through the doorway from just outside).
::testing::AssertionResult SeesTheTraineeClearly(const Eye& eye) {
    const glm::vec3 c = eye.camera->transform()->position();
    const glm::vec3 feet = eye.trainee->transform()->position();
    if (engine::Physics::CheckSphere(c, 0.1f))
        return ::testing::AssertionFailure() << "camera inside a wall at " << c.x << "," << c.y << "," << c.z;
    if (c.y < feet.y + 2.0f && glm::distance(glm::vec2(c.x, c.z), glm::vec2(feet.x, feet.z)) < 0.5f)
        return ::testing::AssertionFailure() << "camera inside the trainee at " << c.x << "," << c.y << "," << c.z;
    const glm::vec3 look = feet + glm::vec3(0.0f, eye.follow->lookHeight, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(c, look - c, glm::length(look - c), hit) &&
        hit.transform() != eye.trainee->transform())
        return ::testing::AssertionFailure() << "the view is blocked by " << hit.transform()->gameObject()->name;
    return ::testing::AssertionSuccess();
}

TEST_F(GamePlaySceneTest, StrafingAlongTheHallKeepsTheView) {
    SaveProfile();
    Play(1);
    const Eye eye = Look();
    const float heading = eye.follow->heading();
    pkg::MovementInput::SetInjected({1.0f, 0.0f});
    Seconds(4.0f);
    EXPECT_NEAR(eye.follow->heading(), heading, 1.0f);
    EXPECT_GT(eye.trainee->transform()->position().x, 6.0f);
    // The camera slid along beside it, still looking up the hall.
    EXPECT_GT(glm::dot(eye.camera->transform()->forward(), glm::vec3(0, 0, 1)), 0.9f);
    pkg::MovementInput::SetInjected({-1.0f, 0.0f});
    Seconds(6.0f);
    EXPECT_NEAR(eye.follow->heading(), heading, 1.0f);
    EXPECT_LT(eye.trainee->transform()->position().x, -4.0f);
}

// Stepping left of the door and backing into the south wall, along it and into the lockers.
TEST_F(GamePlaySceneTest, BackingIntoWallsNeverPutsTheCameraInOneOrIntoTheTrainee) {
    SaveProfile();
    Play(1);
    const Eye eye = Look();
    const struct {
        glm::vec2 walk;
        int frames;
    } walks[] = {{{-1.0f, 0.0f}, 90}, {{0.0f, -1.0f}, 150}, {{-0.6f, -0.8f}, 150}, {{-1.0f, 0.0f}, 240},
                 {{0.7f, -0.7f}, 120}};
    for (const auto& w : walks) {
        pkg::MovementInput::SetInjected(w.walk);
        for (int frame = 0; frame < w.frames; ++frame) {
            Frames(1);
            ASSERT_TRUE(SeesTheTraineeClearly(eye)) << "walking " << w.walk.x << "," << w.walk.y << ", frame " << frame;
        }
    }
    const glm::vec3 at = eye.trainee->transform()->position();
    EXPECT_LT(at.z, -10.8f) << "it did not reach the wall";
    EXPECT_LT(at.x, -3.0f);
}

TEST_F(GamePlaySceneTest, EachWorkoutIsFilmedFromTheFrontAndTheViewReturnsAtTheEnd) {
    const struct {
        int level;
        const char* station;
    } workouts[] = {{1, "squat1"}, {4, "situp4"}, {5, "bicep5"}, {6, "punch6"}, {8, "pushup8"}, {9, "treadmill9"}};
    for (const auto& w : workouts) {
        SCOPED_TRACE(w.station);
        SetUp();
        SaveProfile();
        Play(w.level);
        Controller().OkObjectiveButton_OnClick();
        const Eye eye = Look();
        const float heading = eye.follow->heading();
        eye.trainee->transform()->SetPosition(Find(w.station)->transform()->position());
        Seconds(1.5f);
        ASSERT_TRUE(Find("StartExerciseDailoug")->activeInHierarchy());
        const glm::vec3 feet = eye.trainee->transform()->position();
        const glm::vec3 toCamera = eye.camera->transform()->position() - feet;
        const glm::vec3 facing = eye.trainee->transform()->forward();
        const glm::vec2 ground = glm::normalize(glm::vec2(toCamera.x, toCamera.z));
        EXPECT_GT(glm::dot(ground, glm::vec2(facing.x, facing.z)), 0.0f) << "the camera is not in front";
        EXPECT_LT(glm::length(glm::vec2(toCamera.x, toCamera.z)), 3.6f) << "too far to read the exercise";
        EXPECT_TRUE(SeesTheTraineeClearly(eye));

        // The level ends: the camera goes back behind the trainee, on the heading it had.
        game::GameConstants::isGameOver = true;
        Seconds(1.5f);
        const glm::vec3 behind = eye.camera->transform()->position() - eye.trainee->transform()->position();
        EXPECT_NEAR(eye.follow->heading(), heading, 0.5f);
        EXPECT_LT(glm::dot(glm::normalize(glm::vec2(behind.x, behind.z)),
                           glm::vec2(std::sin(glm::radians(heading)), std::cos(glm::radians(heading)))),
                  -0.9f);
        TearDown();
    }
}

}  // namespace
}  // namespace scenes::test
