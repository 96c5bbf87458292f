/*
 * Checks the level clock: the limit it is armed with, the text it shows, the warning near the end,
 * and the verdict it asks for when time runs out. Running starts a level in the real scene and
 * opens the clock's gate, while LoneClock builds a bare clock for tests that only need the level
 * number. A test then sets the time left with startTimer, which refreshes text and colour within
 * the call, and lets Seconds run it down. Tests that loop over cases run SetUp again for each,
 * because the level number and the time settings are static.
 */
#include "tests/game/gameplay/GamePlayFixture.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/SavedKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

class CountdownTest : public GamePlayTest {
protected:
    // The level's scene with the clock allowed to run, as the trainee's equipment trigger does.
    Countdown& Running(int levelNo) {
        // Play has to come first: it starts the scene whose clock is opened on the next line.
        Play(levelNo);
        scene.clock->stratCountDown = true;
        return *scene.clock;
    }
    const std::string& Display() const { return scene.clock->text->text; }
    glm::vec4 Colour() const { return scene.clock->text->color; }
    // Counts since the scene began, not beeps now sounding: the fixture takes the audio system
    // out, so finished one-shots stay listed.
    int Beeps() const { return scene.OneShots(scene.sounds->timerWarning_Clip); }
    // A clock on a plain object of its own, outside the scene: all its Start reads is the level.
    static Countdown* LoneClock() {
        GameObject* display = GameObject::Create("Clock");
        auto* clock = display->AddComponent<Countdown>();
        clock->text = GameObject::Create("Time", display->transform())->AddComponent<engine::Text>();
        return clock;
    }
};

const glm::vec4 kOrange{1.0f, 111.0f / 255.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};

TEST_F(CountdownTest, IsArmedWithTheLevelLimitButWaitsForTheEquipment) {
    support::SaveProfile();
    Play(5);
    scene.gp->OkObjectiveButton_OnClick();  // the HUD, and the clock on it, come with the objective's OK
    Frames(1);
    EXPECT_FALSE(scene.clock->stop);
    EXPECT_EQ(scene.clock->timeLeft, 120.0f);
    // The limit of 120 s is already held, but the text is not written until the clock runs, so it
    // still reads 0:00 and not 2:00.
    EXPECT_EQ(Display(), "0:00");
    Seconds(3.0f);
    EXPECT_EQ(scene.clock->timeLeft, 120.0f);
    EXPECT_EQ(Display(), "0:00");
}

TEST_F(CountdownTest, NoLevelChosenArmsAThousandSeconds) {
    for (int level : {0, -2}) {
        SetUp();
        GameConstants::levelNo = level;
        Countdown* clock = LoneClock();
        Frames(1);
        EXPECT_EQ(clock->timeLeft, 1000.0f) << level;
    }
}

// Level 12 lies beyond the tables, and the clock takes the limit of the last level instead of
// reading past the end.
TEST_F(CountdownTest, LevelNumberPastTheLastLevelArmsTheLastLevelsLimit) {
    GameConstants::levelNo = 12;
    Countdown* clock = LoneClock();
    Frames(1);
    EXPECT_EQ(clock->timeLeft, 120.0f);
}

TEST_F(CountdownTest, FirstValueOfAMinuteClockIs059) {
    Running(1);
    Frames(1);
    Seconds(0.25f);
    // About 59.75 s are left, which would round to 60; the seconds are held at 59.
    EXPECT_EQ(Display(), "0:59");
}

TEST_F(CountdownTest, DisplayRoundsAndNeverShowsSixty) {
    struct Case {
        float timeLeft;
        const char* shown;
    };
    // Whole minutes are cut off and the remaining seconds rounded, with 59 as the ceiling. So 75.5
    // is 1 minute and 15.5 s, shown as 1:16, while 119.8 is 1 minute and 59.8 s, shown as 1:59 and
    // neither 1:60 nor 2:00.
    const std::vector<Case> cases{{59.7f, "0:59"}, {59.99f, "0:59"}, {119.8f, "1:59"}, {60.2f, "1:00"},
                                  {75.5f, "1:16"}, {10.49f, "0:10"}, {0.3f, "0:00"}};
    for (const Case& c : cases) {
        SetUp();
        Countdown& clock = Running(1);
        engine::Time::deltaTime = 0.0f;  // the display alone, the time left standing
        clock.startTimer(c.timeLeft);
        EXPECT_EQ(Display(), c.shown) << c.timeLeft;
    }
}

TEST_F(CountdownTest, WarnsInTheLastElevenSecondsOfTheFinalMinuteOnly) {
    Countdown& clock = Running(1);
    clock.startTimer(12.0f);
    EXPECT_EQ(Colour(), kWhite);
    Seconds(0.9f);
    EXPECT_EQ(Colour(), kWhite) << "11.1 s left";
    // This takes the time from 11.1 to 10.8 s, past the threshold, and the first beep comes with
    // the change of colour.
    Seconds(0.3f);
    EXPECT_EQ(Colour(), kOrange);
    EXPECT_TRUE(scene.warningPulse->enabled());
    EXPECT_EQ(Beeps(), 1);
    Seconds(3.0f);
    EXPECT_EQ(Beeps(), 4) << "one beep a second";

    // The threshold is looked at only when no whole minute is left. At 65 s nothing is decided and
    // the orange stays; at 30 s the clock is inside the final minute and above 11, which ends the
    // warning.
    clock.startTimer(65.0f);
    EXPECT_EQ(Colour(), kOrange) << "1:05 leaves the warning as it is";
    clock.startTimer(30.0f);
    EXPECT_EQ(Colour(), kWhite);
    EXPECT_FALSE(scene.warningPulse->enabled());
}

// Both comparisons are strict: below 11 starts the warning, above 11 ends it. At exactly 11 the
// colour is whatever it was before, white the first time and orange the second.
TEST_F(CountdownTest, ExactlyElevenSecondsNeitherStartsNorEndsTheWarning) {
    Countdown& clock = Running(1);
    engine::Time::deltaTime = 0.0f;
    clock.startTimer(11.0f);
    EXPECT_EQ(Colour(), kWhite);
    clock.startTimer(5.0f);
    EXPECT_EQ(Colour(), kOrange);
    clock.startTimer(11.0f);
    EXPECT_EQ(Colour(), kOrange);
}

TEST_F(CountdownTest, PauseFreezesTheTimeTheDisplayAndTheBeeps) {
    Countdown& clock = Running(1);
    clock.startTimer(5.0f);
    Seconds(0.5f);
    const int beeps = Beeps();
    const float left = clock.timeLeft;
    const std::string shown = Display();
    // Frames go on during these five seconds, but with a time scale of 0 they carry no game time.
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(clock.timeLeft, left);
    EXPECT_EQ(Display(), shown);
    EXPECT_EQ(Beeps(), beeps);
    engine::Time::timeScale = 1.0f;
    Seconds(1.1f);
    EXPECT_GT(Beeps(), beeps) << "the beeps go on after the pause";
}

TEST_F(CountdownTest, RunningOutAsksForOneVerdictPerScene) {
    Countdown& clock = Running(1);
    engine::PlayerPrefs::SetInt(SavedKeys::kCash, 50);
    clock.startTimer(1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(clock.stop);
    EXPECT_TRUE(clock.levelCheck);
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_TRUE(scene.results->gameOver_Dialog->activeSelf());
    EXPECT_EQ(scene.results->gameOverTitle_text->text, "Level Failed");
    EXPECT_EQ(Display(), "0:00") << "the display stays at its last write";

    // The results hide the HUD; the clock is brought back on screen and let run out again.
    GameConstants::isGameOver = false;
    // The title is emptied so that a second verdict would betray itself by writing it again.
    scene.results->gameOverTitle_text->text.clear();
    // An object is active in the scene only if its ancestors are too, so the walk goes up to the
    // root; otherwise the clock would get no updates.
    for (engine::Transform* t = clock.transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
    clock.startTimer(1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(clock.stop);
    EXPECT_EQ(scene.results->gameOverTitle_text->text, "") << "no second verdict";
}

}  // namespace
}  // namespace game::test
