/*
 * Loads the full gameplay scene without a window and checks its wiring, its level content and the
 * behaviour of workouts and panels. Play sets the level number, loads the scene and runs its first
 * frame. SaveProfile has to come before it where a test needs the level itself, because that first
 * frame already shows either the level or the table. Objects are found by name or path, and
 * pointers to them hold only for the scene now loaded, so tests that loop over cases look them up
 * again after each SetUp.
 */
#include "tests/support/GamePlayScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "scenes/gameplay/GamePlayWiring.h"
#include "scenes/gameplay/GymLayout.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using engine::GameObject;

// Needs a loaded scene: neither the lookup nor the component is checked for null.
engine::Animator& TraineeAnimator() { return *Find("Trainee")->GetComponent<engine::Animator>(); }

float DegreesBetween(const glm::quat& a, const glm::quat& b) { return engine::Angle(a, b); }

// Null `volume` and `tag` mark a level without a trigger volume. Except for Water, the tag is also
// the name of the animator parameter that plays the exercise.
struct LevelContent {
    int level;
    const char* volume;  // the trigger volume the level is played at
    const char* tag;
};

const LevelContent kLevelMap[] = {
    {1, "squat1", "squat"},   {2, nullptr, nullptr},      {3, "Water", "Water"},     {4, "situp4", "situp"},
    {5, "bicep5", "bicep"},   {6, "punch6", "punch"},     {7, "squat7", "squat"},    {8, "pushup8", "pushup"},
    {9, "treadmill9", "treadmill"}, {10, "bicep10", "bicep"},
};

TEST_F(GamePlaySceneTest, EveryReferenceOfTheGameplayComponentsIsWired) {
    Play(1);
    const std::vector<std::string> missing = UnwiredGamePlayFields(Controller());
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_FALSE(engine::Debug::Contains("is not wired"));
}

TEST_F(GamePlaySceneTest, TheLevelsFollowTheLevelMap) {
    Play(1);
    game::GamePlayScript& gp = Controller();
    // The loop indexes the list by level number minus one, so a wrong size has to end the test
    // here.
    ASSERT_EQ(gp.LevelsObject.size(), 10u);
    for (const LevelContent& c : kLevelMap) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameObject* level = gp.LevelsObject[static_cast<std::size_t>(c.level - 1)];
        EXPECT_EQ(level->name, "Level" + std::to_string(c.level));
        ASSERT_GT(level->transform()->childCount(), 0);
        EXPECT_EQ(level->transform()->GetChild(0)->gameObject()->name, "Destination");
        std::vector<engine::Collider*> volumes;
        // The `true` includes inactive objects, which is needed because no profile is saved and
        // the levels are hidden.
        for (engine::Collider* collider : level->GetComponentsInChildren<engine::Collider>(true))
            if (collider->isTrigger) volumes.push_back(collider);
        if (!c.volume) {
            EXPECT_TRUE(volumes.empty());
            // Leaving here also keeps the null tag away from the std::string made below.
            continue;
        }
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_EQ(volumes[0]->gameObject()->name, c.volume);
        EXPECT_EQ(volumes[0]->gameObject()->tag, c.tag);
        if (std::string(c.tag) != "Water") {
            EXPECT_TRUE(TraineeAnimator().HasParameter(c.tag)) << c.tag;
        }
    }
    EXPECT_EQ(gp.tableCollider->name, "tableCollider");
    EXPECT_EQ(gp.tableCollider->tag, "table");
}

TEST_F(GamePlaySceneTest, OnlyTheChosenLevelIsShownOnceAProfileExists) {
    SaveProfile();
    Play(6);
    for (const LevelContent& c : kLevelMap)
        EXPECT_EQ(Controller().LevelsObject[static_cast<std::size_t>(c.level - 1)]->activeInHierarchy(), c.level == 6)
            << c.level;
    EXPECT_TRUE(Find("punch6")->activeInHierarchy());
    EXPECT_FALSE(Find("tableCollider")->activeInHierarchy());
}

TEST_F(GamePlaySceneTest, WithoutAProfileTheTableComesFirst) {
    Play(4);
    EXPECT_TRUE(Find("tableCollider")->activeInHierarchy());
    EXPECT_FALSE(Find("situp4")->activeInHierarchy());
}

// Compares the ground position after the first frame with the layout's start for that level;
// height is left out, so settling onto the floor does not matter.
TEST_F(GamePlaySceneTest, TheTraineeStartsAtTheEntranceOutsideTheBarLevels) {
    struct Case {
        int level;
        glm::vec3 start;
    } cases[] = {{1, layout::kEntrance.position},
                 {2, layout::kJoggingStart.position},
                 {3, layout::kPoolSide.position},
                 {9, layout::kEntrance.position}};
    for (const Case& c : cases) {
        // The framework has already run SetUp once before the body and runs TearDown once more
        // after it, so both have to bear being called twice in a row. The extra pair gives every
        // level a scene and preferences of its own.
        SetUp();
        SaveProfile();
        Play(c.level);
        const glm::vec3 at = Find("Trainee")->transform()->position();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(c.start.x, c.start.z)), 0.1f) << "level " << c.level;
        TearDown();
    }
}

// Each exercise, played at its normal pace, counts one repetition a cycle, and its pose moves the
// trainee's limbs through the cycle.
TEST_F(GamePlaySceneTest, EachExerciseCountsOneRepetitionPerCycleAndMoves) {
    const struct {
        const char* tag;
        // Only the squat has a lead: the rod has to come off the stand before its first repetition
        // begins.
        float lead;   // seconds before the counted cycles start
        float cycle;  // seconds of one repetition
        const char* bone;
    } exercises[] = {{"squat", 1.4f, 1.2f, "LeftUpLeg"}, {"bicep", 0.0f, 1.5f, "LeftForeArm"},
                     {"punch", 0.0f, 1.0f, "RightForeArm"}, {"situp", 0.0f, 1.2f, "Spine"},
                     {"pushup", 0.0f, 1.2f, "RightForeArm"},     {"treadmill", 0.0f, 0.8f, "LeftUpLeg"}};
    for (const auto& e : exercises) {
        SCOPED_TRACE(e.tag);
        SetUp();
        SaveProfile();
        Play(1);
        engine::Transform* bone = Find(e.bone)->transform();
        // Setting the parameter directly starts the exercise wherever the trainee stands, without
        // a walk to the volume.
        TraineeAnimator().SetBool(e.tag, true);
        constexpr float kSeconds = 12.0f;
        float widest = 0.0f;
        glm::quat first = bone->localRotation;
        for (int frame = 0; frame < static_cast<int>(kSeconds * 60.0f); ++frame) {
            Frames(1);
            // Frame 90 is about 1.5 s in, past the squat's lead of 1.4 s, so the reference pose
            // comes from the repeating cycle and not from the move into it. Later frames are
            // measured against it, and the widest angle is kept.
            if (frame == 90) first = bone->localRotation;
            if (frame > 90) widest = std::max(widest, DegreesBetween(first, bone->localRotation));
        }
        // The cast drops an unfinished cycle: the squat gives (12 - 1.4) / 1.2 = 8.83, so 8. The
        // checks also accept one fewer, since a cycle that ends right at the last frame may not be
        // counted yet, as with the bicep's 12 / 1.5 = 8.
        const int expected = static_cast<int>((kSeconds - e.lead) / e.cycle);
        EXPECT_GE(Controller().exerciseCounterValue, expected - 1);
        EXPECT_LE(Controller().exerciseCounterValue, expected);
        EXPECT_GT(widest, 30.0f) << e.bone;
        TearDown();
    }
}

TEST_F(GamePlaySceneTest, TheSquatTakesTheRodOffTheStandAndOverhead) {
    SaveProfile();
    Play(1);
    game::GamePlayScript& gp = Controller();
    // This is the rod shown on the stand, held by PlayerScript, while the two rods that replace it
    // belong to the controller.
    GameObject* onStand = Find("Trainee")->GetComponent<game::PlayerScript>()->startSquatRodOrignal;
    TraineeAnimator().SetBool("squat", true);
    Seconds(0.7f);
    EXPECT_FALSE(onStand->activeSelf());
    EXPECT_TRUE(gp.startSquatRod->activeSelf());
    EXPECT_FALSE(gp.OverHeadSquatRod->activeSelf());
    // Now 1.5 s in, just past the 1.4 s lead, so the rod is overhead.
    Seconds(0.8f);
    EXPECT_FALSE(gp.startSquatRod->activeSelf());
    EXPECT_TRUE(gp.OverHeadSquatRod->activeSelf());
    // The first repetition would end at about 1.4 + 1.2 = 2.6 s, so taking the rod up must not
    // have counted as one.
    EXPECT_EQ(gp.exerciseCounterValue, 0);
}

TEST_F(GamePlaySceneTest, TheTapButtonsSetThePaceAndTakeTurns) {
    SaveProfile();
    Play(1);
    game::GamePlayScript& gp = Controller();
    Tap(Find("OkObjectiveButton_OnClick"));
    // The tap buttons are up while a workout runs: the trainee stands at the squat rack.
    Find("Trainee")->transform()->SetPosition(Find("squat1")->transform()->position());
    // Gives the physics a few frames to notice that the trainee was moved into the volume, which
    // starts the workout, before a button is tapped.
    Frames(3);
    GameObject* left = Find("counterIncrementLeft(1)");
    GameObject* right = Find("counterIncrementRight(1)");
    Tap(left);
    EXPECT_FLOAT_EQ(gp.exerciseSpeedCheckTime, 1.0f);
    // A tapped button locks itself and frees the other one, so the same side cannot be tapped
    // twice running.
    EXPECT_FALSE(left->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(right->GetComponent<engine::Button>()->interactable);
    Tap(right);
    EXPECT_TRUE(left->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(right->GetComponent<engine::Button>()->interactable);
}

// Exactly one listener is expected on each control: with none a tap would do nothing, and with two
// the handler would run twice for a tap. The Restart and MainMenu buttons are given with their
// dialog's path because their names occur in both dialogs and Find returns the first match.
TEST_F(GamePlaySceneTest, EveryControlIsBoundToItsHandler) {
    Play(1);
    for (const char* name :
         {"PauseButton_OnClick", "SelfieButtonOnClick", "MusicButtonOnClick", "MusicButtonOffClick",
          "counterIncrementLeft(1)", "counterIncrementRight(1)", "OkObjectiveButton_OnClick", "ResumeButton_OnClick",
          "pauseDialog_UI/Card/RestartButton_OnClick", "pauseDialog_UI/Card/MainMenuButton_OnClick",
          "Story_Img_NextButton", "UserInputPannelOkButton", "UserInputPannelSkipButton", "NextButton_OnClick",
          "gameOver_Dialog/Card/RestartButton_OnClick", "gameOver_Dialog/Card/MainMenuButton_OnClick", "RateUs_Yes",
          "RateUs_No", "Revive_Yes", "Revive_No"}) {
        GameObject* control = Find(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->GetComponent<engine::Button>()->onClick.listenerCount(), 1) << name;
    }
    // Sprinting lasts as long as the button is held, so it is bound to press and release instead
    // of a click.
    auto* sprint = Find("SprintButtonDown")->GetComponent<engine::Button>();
    EXPECT_EQ(sprint->onPointerDown.listenerCount(), 1);
    EXPECT_EQ(sprint->onPointerUp.listenerCount(), 1);
}

// The fields and the error text are reached by child index, 0 to 3 and then 4, so inserting or
// reordering children of the panel breaks this test even when the names stay the same.
TEST_F(GamePlaySceneTest, TheProfilePanelKeepsItsFieldsAndErrorFirst) {
    Play(1);
    engine::Transform* panel = Controller().userInputPannel->transform();
    const char* fields[] = {"NameInput", "DetailInput1", "DetailInput2", "DetailInput3"};
    for (int i = 0; i < 4; ++i) {
        GameObject* child = panel->GetChild(i)->gameObject();
        EXPECT_EQ(child->name, fields[i]);
        ASSERT_NE(child->GetComponent<engine::InputField>(), nullptr) << fields[i];
        // A long paste is cut to what the field can hold.
        child->GetComponent<engine::InputField>()->SetText(std::string(27000, '9'));
        EXPECT_LE(child->GetComponent<engine::InputField>()->text().size(), 40u) << fields[i];
    }
    GameObject* error = panel->GetChild(4)->gameObject();
    EXPECT_NE(error->GetComponent<engine::Text>(), nullptr);
    EXPECT_FALSE(error->activeSelf());
}

TEST_F(GamePlaySceneTest, TheStoryHasFourPagesOfItsOwn) {
    Play(1);
    game::GamePlayScript& gp = Controller();
    // A set keeps equal strings once, so its size is 4 only if all the pages differ. The first
    // page is read from the text on screen, the other three from the controller's strings.
    const std::set<std::string> pages{gp.storyText->text, gp.story_Img2Text, gp.story_Img3Text, gp.story_Img4Text};
    EXPECT_EQ(pages.size(), 4u);
    // The minimum length rules out a page left blank or filled with a stub of a word or two.
    for (const std::string& page : pages) EXPECT_GT(page.size(), 40u);
}

}  // namespace
}  // namespace scenes::test
