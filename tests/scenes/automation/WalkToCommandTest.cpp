/*
 * Runs one-line `walkto` scripts against a physical trainee on a bare floor and checks how the
 * walk ends. SetUp registers the command and builds the trainee; Run loads a script and steps
 * frames, calling the runner's BeforeFrame until it reports something other than Running. The
 * command steers through MovementInput's injected value, which is static and therefore shared
 * between tests, so it is cleared before and after each one. Arrival, a held trainee and a
 * vanished target all pass; a target that stays out of reach, or a bad line, does not.
 */
#include "scenes/automation/WalkToCommand.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::ScriptRunner;
using glm::vec3;

// Keeps its object running away along +x faster than anyone walks.
class Runaway : public engine::Behaviour {
public:
    void Update() override { transform()->Translate({10.0f * engine::Time::deltaTime, 0, 0}); }
};

class WalkToCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        scenes::InstallFrameSystems();
        engine::Debug::SetEchoToStderr(false);
        // Old log lines are dropped so that a later Contains can match only what this test logged.
        engine::Debug::ClearLines();
        pkg::MovementInput::ClearInjected();
        scenes::RegisterWalkToCommand();
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>(vec3(200, 1, 200), vec3(0, -0.5f, 0));
        trainee = GameObject::Create("Trainee");
        trainee->transform()->SetPosition({0, 0.01f, 0});
        body = trainee->AddComponent<engine::Rigidbody>();
        // Keeps physics from tipping the capsule over while it is pushed along the floor or
        // against a wall.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        trainee->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, vec3(0, 0.9f, 0));
        input = trainee->AddComponent<pkg::MovementInput>();
        trainee->AddComponent<pkg::ThirdPersonController>();
    }
    void TearDown() override {
        // The injected movement belongs to the class and not to the trainee, so destroying the
        // scene would not clear it.
        pkg::MovementInput::ClearInjected();
        engine::Runtime::Reset();
        engine::Input::Reset();
    }

    static GameObject* Marker(const std::string& name, vec3 at) {
        GameObject* marker = GameObject::Create(name);
        marker->transform()->SetPosition(at);
        return marker;
    }

    // Runs the script until it ends (or `maxSeconds` of frames); the outcome.
    ScriptRunner::Outcome Run(const std::string& script, float maxSeconds = 90.0f) {
        std::string error;
        // A failed load is only recorded and the run goes on, because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(runner.Load(script, error)) << error;
        // The condition does the work here: each call to BeforeFrame advances the script. The
        // default limit of 90 s lies beyond the command's own 60 s, so a walk that never arrives
        // ends by its own timeout and not by this one.
        support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; },
                             support::FrameCount(maxSeconds));
        return runner.outcome();
    }

    // Height is left out, so a marker on the floor and a trainee slightly above it are compared
    // only in x and z.
    float GroundDistanceTo(const GameObject* target) const {
        const vec3 a = trainee->transform()->position(), b = target->transform()->position();
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    ScriptRunner runner;
    GameObject* trainee = nullptr;
    engine::Rigidbody* body = nullptr;
    pkg::MovementInput* input = nullptr;
};

TEST_F(WalkToCommandTest, WalksRoundAWallToTheTargetAndLetsGo) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1, 4});
    // The wall covers x from -3 to 3 at z = 4, squarely between the trainee and the target.
    wall->AddComponent<engine::BoxCollider>(vec3(6, 2, 0.4f));
    GameObject* target = Marker("Target", {0, 0, 8});
    EXPECT_EQ(Run("walkto Target\n"), ScriptRunner::Outcome::Passed) << runner.message();
    EXPECT_LE(GroundDistanceTo(target), 0.5f);
    // A movement left injected would keep the trainee walking after the command has ended.
    EXPECT_FALSE(pkg::MovementInput::injected().has_value());
}

TEST_F(WalkToCommandTest, ARadiusEndsTheWalkFartherOut) {
    GameObject* target = Marker("Target", {10, 0, 0});
    EXPECT_EQ(Run("walkto Target 3\n"), ScriptRunner::Outcome::Passed) << runner.message();
    EXPECT_LE(GroundDistanceTo(target), 3.0f);
    // The lower bound shows that the given radius was used: with the default of the test above,
    // the walk would have gone on to within 0.5 m.
    EXPECT_GT(GroundDistanceTo(target), 2.5f);
}

TEST_F(WalkToCommandTest, ATraineeHeldInPlaceEndsTheWalkAfterASecond) {
    // The injected movement has no effect on this trainee, so it never leaves its place and the
    // command has to notice that by itself.
    input->ignoreInput = true;
    Marker("Target", {10, 0, 0});
    const int64_t before = engine::Time::frameCount;
    EXPECT_EQ(Run("walkto Target\n"), ScriptRunner::Outcome::Passed) << runner.message();
    // About 60 frames make one second at 60 frames a second; the margin of 2 allows for the frames
    // at the start and end of the script.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount - before), 60.0, 2.0);
    EXPECT_TRUE(engine::Debug::Contains("walkto Target: the trainee is held"));
}

TEST_F(WalkToCommandTest, ATargetDestroyedOnTheWayEndsTheWalk) {
    GameObject* target = Marker("Target", {40, 0, 0});
    // The delayed destroy falls after one second, long before 40 m could be walked, so the command
    // has to cope with a target that disappears between two frames.
    engine::Object::Destroy(target, 1.0f);
    EXPECT_EQ(Run("walkto Target\n"), ScriptRunner::Outcome::Passed) << runner.message();
    EXPECT_LT(engine::Time::time, 1.5);
}

TEST_F(WalkToCommandTest, ATargetNeverReachedFailsAfterAMinute) {
    // The marker gains 10 m every second, ending some 600 m away, so only the time limit can end
    // this walk.
    Marker("Target", {5, 0, 0})->AddComponent<Runaway>();
    EXPECT_EQ(Run("walkto Target\n"), ScriptRunner::Outcome::Failed);
    EXPECT_NE(runner.message().find("after 60 s"), std::string::npos) << runner.message();
    EXPECT_NEAR(engine::Time::unscaledTime, 60.0, 0.1);
    EXPECT_FALSE(pkg::MovementInput::injected().has_value());
}

// Malformed arguments give ScriptError, while well-formed lines whose object is absent or
// ambiguous give Failed. Load accepts all five lines, so both kinds of mistake surface only when
// the command runs.
TEST_F(WalkToCommandTest, BadLinesSayWhatIsWrong) {
    Marker("Target", {5, 0, 0});
    Marker("Twin", {1, 0, 0});
    Marker("Twin", {2, 0, 0});
    struct Case {
        const char* line;
        ScriptRunner::Outcome outcome;
        const char* said;
    } cases[] = {
        {"walkto\n", ScriptRunner::Outcome::ScriptError, "usage: walkto PATH [RADIUS]"},
        {"walkto Target near\n", ScriptRunner::Outcome::ScriptError, "RADIUS must be a number"},
        {"walkto Target -1\n", ScriptRunner::Outcome::ScriptError, "RADIUS must be a number"},
        {"walkto Nowhere\n", ScriptRunner::Outcome::Failed, "no object matches Nowhere"},
        {"walkto Twin\n", ScriptRunner::Outcome::Failed, "2 objects match Twin"},
    };
    for (const Case& c : cases) {
        // A new runner for each line keeps one case's outcome and message from showing up in the
        // next.
        ScriptRunner fresh;
        std::string error;
        ASSERT_TRUE(fresh.Load(c.line, error)) << error;
        support::FramesUntil([&] { return fresh.BeforeFrame() != ScriptRunner::Outcome::Running; });
        EXPECT_EQ(fresh.outcome(), c.outcome) << c.line;
        EXPECT_NE(fresh.message().find(c.said), std::string::npos) << c.line << fresh.message();
    }
}

}  // namespace
