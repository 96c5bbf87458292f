// The HUD of the real "GamePlay" scene shows only what fits the moment: walking, at the
// equipment, in the bar levels and under every dialog.
#include "tests/support/GamePlayScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayHud.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/SoundManagerScript.h"

#include <map>
#include <string>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using game::HudState;

game::GamePlayHud& States() { return *Find("gamePlayScript")->GetComponent<game::GamePlayHud>(); }

std::string Text(const char* path) { return Find(path)->GetComponent<engine::Text>()->text; }

// Every control a player could meet on the HUD but the pause button: walking's, a workout's, the
// bar levels'.
const char* const kControls[] = {"Joystick",       "SelfieButtonOnClick", "MusicButtonOnClick",
                                 "Guidance",       "counterIncrementLeft(1)", "counterIncrementRight(1)",
                                 "countDown/text", "RepsPanel",           "BarInstruction"};

class HudStatesTest : public GamePlaySceneTest {
protected:
    // Only `shown` of the HUD's controls are up, the pause button as `pause` says.
    void ExpectOnly(std::vector<const char*> shown, bool pause = true) {
        std::map<std::string, bool> expected;
        for (const char* name : kControls) expected[name] = false;
        for (const char* name : shown) expected[name] = true;
        for (const auto& [name, up] : expected) EXPECT_EQ(Find(name)->activeInHierarchy(), up) << name;
        EXPECT_EQ(Find("PauseButton_OnClick")->activeInHierarchy(), pause);
    }

    // Plays `level` with a profile, past the objective.
    void PlayPastObjective(int level) {
        SaveProfile();
        Play(level);
        Tap(Find("OkObjectiveButton_OnClick"));
        Frames(1);
    }

    // Stands the trainee in a workout's volume for a moment, as walking there would.
    void StandAt(const char* volume) {
        Find("Trainee")->transform()->SetPosition(Find(volume)->transform()->position());
        Frames(3);
    }
};

TEST_F(HudStatesTest, WalkingShowsTheJoystickSelfieMusicAndGuidanceOnly) {
    PlayPastObjective(1);
    EXPECT_EQ(States().state(), HudState::Walking);
    ExpectOnly({"Joystick", "SelfieButtonOnClick", "MusicButtonOnClick", "Guidance"});
    // The clock is hidden, not reading 0:00 at the player.
    EXPECT_FALSE(Find("countDown/text")->activeInHierarchy());
}

TEST_F(HudStatesTest, AtTheEquipmentTheTapsClockAndRepetitionsAgainstTheTarget) {
    PlayPastObjective(1);
    StandAt("squat1");
    EXPECT_EQ(States().state(), HudState::Workout);
    ExpectOnly({"counterIncrementLeft(1)", "counterIncrementRight(1)", "countDown/text", "RepsPanel"});
    EXPECT_EQ(Text("RepsTarget"), "/ 30");
    // The level's time limit until the clock's first refresh, then the time running down.
    EXPECT_EQ(Text("countDown/text"), "1:00");
    Seconds(1.0f);
    EXPECT_EQ(Text("countDown/text"), "0:59");

    // The tap buttons take turns while a workout runs.
    Tap(Find("counterIncrementLeft(1)"));
    EXPECT_FLOAT_EQ(Controller().exerciseSpeedCheckTime, 1.0f);
}

TEST_F(HudStatesTest, ReachingTheTargetRingsOnceWithGoalReached) {
    PlayPastObjective(1);
    StandAt("squat1");
    game::GamePlayScript& gp = Controller();
    gp.exerciseCounterValue = 28;
    gp.ExerciseCounterValueMethod();
    Frames(1);
    EXPECT_FALSE(Find("GoalReached")->activeSelf());

    const auto* effects = gp.soundManager_Script->GetComponent<engine::AudioSource>();
    auto bells = [&] {
        int count = 0;
        for (const auto& shot : engine::AudioSystem::ActiveOneShots())
            count += shot.source == effects && shot.clip == gp.soundManager_Script->carPurchased_Clip;
        return count;
    };
    gp.ExerciseCounterValueMethod();
    Frames(1);
    EXPECT_TRUE(Find("GoalReached")->activeInHierarchy());
    EXPECT_EQ(Text("GoalText"), "Goal reached!");
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(Text("CounterIncrementText"), "30");
    gp.ExerciseCounterValueMethod();
    Frames(1);
    EXPECT_EQ(bells(), 1);
}

TEST_F(HudStatesTest, TheBarLevelsSayWhatFillsTheBar) {
    PlayPastObjective(2);
    EXPECT_EQ(States().state(), HudState::BarLevel);
    ExpectOnly({"Joystick", "SelfieButtonOnClick", "MusicButtonOnClick", "BarInstruction"});
    EXPECT_EQ(Text("BarInstruction"), "Tap \u266B to start your run");
    Tap(Find("MusicButtonOnClick"));
    Frames(1);
    EXPECT_TRUE(Find("exericesFilBar")->activeInHierarchy());
    EXPECT_EQ(Text("BarInstruction"), "Steer left or right, then hold SPRINT to fill the bar");

    TearDown();
    SetUp();
    PlayPastObjective(3);
    EXPECT_EQ(Text("BarInstruction"), "Walk into the pool to start swimming");
    EXPECT_FALSE(Find("countDown/text")->activeInHierarchy());
}

// Under each dialog the HUD is hidden, and the dialog's own card hides the game whole.
TEST_F(HudStatesTest, EveryDialogHidesTheHudBehindAnOpaqueCard) {
    struct Case {
        const char* dialog;
        const char* card;  // the panel that carries its content
    } cases[] = {{"objective_UI", "objective_UI/Card"},       {"pauseDialog_UI", "pauseDialog_UI/Card"},
                 {"story_Dailoug", "story_Dailoug/Card"},     {"userInputPannel", "userInputPannel"},
                 {"gameOver_Dialog", "gameOver_Dialog/Card"}, {"rateUs_Dialog", "rateUs_Dialog/Card"},
                 {"revive_Dialog", "revive_Dialog/Card"},     {"selfieImage", "selfieImage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        SetUp();
        PlayPastObjective(1);
        // The HUD follows in the call that shows or hides the dialog, not a frame later.
        Find(c.dialog)->SetActive(true);
        EXPECT_EQ(States().state(), HudState::Dialog);
        ExpectOnly({}, false);
        EXPECT_FLOAT_EQ(Find(c.card)->GetComponent<engine::Image>()->color.a, 1.0f);
        Find(c.dialog)->SetActive(false);
        EXPECT_EQ(States().state(), HudState::Walking);
        EXPECT_TRUE(Find("PauseButton_OnClick")->activeInHierarchy());
        TearDown();
    }
}

TEST_F(HudStatesTest, TheResultsAddTheRepetitionsAgainstTheTarget) {
    PlayPastObjective(1);
    StandAt("squat1");
    game::GamePlayScript& gp = Controller();
    gp.exerciseCounterValue = 34;
    gp.gameOverScript->CountCheck();
    Frames(1);
    EXPECT_EQ(Text("gameOverTitle_text"), "Level COMPLETE");
    EXPECT_EQ(Text("missionReward_Text"), "500");
    EXPECT_EQ(Text("RepsResultText"), "Repetitions: 34 / 30");
}

TEST_F(HudStatesTest, TheStateFollowsTheFirstThingThatHolds) {
    EXPECT_EQ(game::GamePlayHud::Decide(true, true, true, true), HudState::Dialog);
    EXPECT_EQ(game::GamePlayHud::Decide(false, true, true, true), HudState::Driving);
    EXPECT_EQ(game::GamePlayHud::Decide(false, false, true, true), HudState::Workout);
    EXPECT_EQ(game::GamePlayHud::Decide(false, false, false, true), HudState::BarLevel);
    EXPECT_EQ(game::GamePlayHud::Decide(false, false, false, false), HudState::Walking);
}

// In every state the controls on screen each have a place of their own, on a 16:9 screen and on
// a wide phone.
TEST_F(HudStatesTest, TheControlsOfEachStateNeitherOverlapNorLeaveTheScreen) {
    const std::vector<std::vector<const char*>> states{
        {"PauseButton_OnClick", "SelfieButtonOnClick", "MusicButtonOnClick", "Joystick", "musicPlayer"},
        {"PauseButton_OnClick", "countDown", "RepsPanel", "counterIncrementLeft(1)", "counterIncrementRight(1)"},
        {"PauseButton_OnClick", "SelfieButtonOnClick", "MusicButtonOnClick", "Joystick", "SprintButtonDown",
         "exericesFilBar", "BarInstructionPanel", "musicPlayer"}};
    SaveProfile();
    Play(1);
    for (const std::vector<const char*>& controls : states) {
        for (const char* name : controls)
            for (engine::Transform* t = Find(name)->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2340, 1080)}) {
            SCOPED_TRACE(std::string(controls[1]) + " " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            engine::Screen::width = screen.x;
            engine::Screen::height = screen.y;
            engine::Canvas::ForceUpdateCanvases();
            std::map<std::string, engine::UiRect> rects;
            for (const char* name : controls) {
                const engine::UiRect r = Find(name)->GetComponent<engine::RectTransform>()->GetWorldRect();
                EXPECT_GE(r.min.x, 0.0f) << name;
                EXPECT_GE(r.min.y, 0.0f) << name;
                EXPECT_LE(r.max.x, static_cast<float>(screen.x)) << name;
                EXPECT_LE(r.max.y, static_cast<float>(screen.y)) << name;
                for (const auto& [other, o] : rects) {
                    const bool apart =
                        r.max.x <= o.min.x || o.max.x <= r.min.x || r.max.y <= o.min.y || o.max.y <= r.min.y;
                    EXPECT_TRUE(apart) << name << " overlaps " << other;
                }
                rects[name] = r;
            }
        }
    }
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

}  // namespace
}  // namespace scenes::test
