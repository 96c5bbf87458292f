/*
 * Exercises the end of a level: judging the count, paying and saving, choosing the buttons, the
 * rate-us and revive dialogs, and the advert that follows a result. Results saves the cash and
 * unlocked level, plays the level and hands back the scene's GameOverScript, whose methods the
 * tests call directly as the buttons and the clock would. Outcomes are read from PlayerPrefs, the
 * GameConstants flags and the dialog's texts. A completion moves GameConstants::levelNo on at
 * once, before a button is pressed, and much of what the buttons do depends on that.
 * ResultAdvertTest adds a loaded interstitial to the same stage.
 */
#include "tests/game/gameplay/GamePlayFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/MainMenuScript.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "packages/ads/Ads.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class GameOverScriptTest : public GamePlayTest {
protected:
    // The saved values are written before Play, so the scene starts with them in place. The
    // reference belongs to the scene just played; a test that runs SetUp again has to fetch a new
    // one.
    GameOverScript& Results(int levelNo, int cash = 1000, int unlocked = 1) {
        PlayerPrefs::SetInt(SavedKeys::kCash, cash);
        PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, unlocked);
        Play(levelNo);
        return *scene.results;
    }
    engine::RectTransform* Rect(GameObject* go) const { return go->GetComponent<engine::RectTransform>(); }
    // Restart takes over the anchors and position of the hidden Next button, whose rectangle can
    // still be read while it is inactive. The size is not compared.
    void ExpectRestartInPlaceOfNext() const {
        auto* next = Rect(scene.results->next_Button);
        auto* restart = Rect(scene.results->restart_Button);
        EXPECT_FALSE(scene.results->next_Button->activeSelf());
        EXPECT_EQ(restart->anchorMin, next->anchorMin);
        EXPECT_EQ(restart->anchorMax, next->anchorMax);
        EXPECT_EQ(restart->anchoredPosition, next->anchoredPosition);
    }
};

// Level 1 asks for 30. A count of 29 fails and 30 is enough, so the target itself is included, and
// going over it does no harm. Both outcomes end the game, but only a completion moves the level
// number from 1 to 2.
TEST_F(GameOverScriptTest, CountReachingTheTargetExactlyCompletes) {
    struct Case {
        int count;
        bool completes;
    };
    for (const Case& c : std::vector<Case>{{29, false}, {30, true}, {45, true}, {0, false}}) {
        SetUp();
        GameOverScript& results = Results(1);
        scene.gp->exerciseCounterValue = c.count;
        results.CountCheck();
        EXPECT_EQ(GameConstants::levelComplete, c.completes) << c.count;
        EXPECT_TRUE(GameConstants::isGameOver);
        EXPECT_EQ(GameConstants::levelNo, c.completes ? 2 : 1);
    }
}

TEST_F(GameOverScriptTest, CompletionPaysTheRewardAndUnlocksTheNextLevel) {
    GameOverScript& results = Results(4, 700, 4);
    // Set by hand so that the completion has something to clear.
    GameConstants::isGameStarted = true;
    results.LevelComplete();
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(GameConstants::levelNo, 5);
    // The saved 700 plus the 2000 that level 4 pays. The dialog shows the reward and the new total
    // separately.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 2700);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 5);
    EXPECT_EQ(results.missionReward_Text->text, "2000");
    EXPECT_EQ(results.TotalMissionReward_Text->text, "2700");
    EXPECT_EQ(results.gameOverTitle_text->text, "Level COMPLETE");
    EXPECT_TRUE(results.gameOver_Dialog->activeSelf());
    EXPECT_FALSE(results.gamePlay_UI->activeSelf());
    EXPECT_FALSE(scene.gp->canvas_UI->gameObject()->activeSelf());
    EXPECT_TRUE(results.next_Button->activeSelf());
    EXPECT_TRUE(scene.sounds->GameoverAudioSource_Component->isPlaying());
    EXPECT_EQ(scene.sounds->GameoverAudioSource_Component->clip, scene.sounds->levelComplete_Clip);
}

// Completing level 3 would unlock level 4, but 7 is already stored and the higher number wins.
TEST_F(GameOverScriptTest, ReplayingAnEarlierLevelNeverLowersTheUnlockedLevel) {
    GameOverScript& results = Results(3, 0, 7);
    results.LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 7);
}

TEST_F(GameOverScriptTest, CompletingTheLastLevelPutsRestartInPlaceOfNextAndReplaysIt) {
    GameOverScript& results = Results(10, 0, 10);
    results.LevelComplete();
    // The number runs one past the ten levels, and the unlocked level follows it. There is nothing
    // for Next to play, which is why Restart takes its place.
    EXPECT_EQ(GameConstants::levelNo, 11);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 11);
    ExpectRestartInPlaceOfNext();

    results.RestartButton_OnClick();
    // Restart steps back from 11 to the level just completed.
    EXPECT_EQ(GameConstants::levelNo, 10);
    EXPECT_TRUE(results.loading_Image->activeSelf());
    Seconds(2.1f);
    EXPECT_TRUE(Reloaded());
}

// Two completions on one screen push the level number to 12. Table lookups must stay on the last
// level, so the second result pays level 10's 5000 again and the cash goes from 0 to 10000.
TEST_F(GameOverScriptTest, ASecondResultAfterTheLastLevelStaysInsideTheTables) {
    GameOverScript& results = Results(10, 0, 10);
    results.LevelComplete();
    scene.gp->exerciseCounterValue = 40;
    results.CountCheck();
    EXPECT_EQ(GameConstants::levelNo, 12);
    EXPECT_EQ(results.missionReward_Text->text, "5000");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::kCash), 10000);
}

// A failure leaves the level number, cash and unlocked level alone. The dialog therefore shows a
// reward of 0 beside the unchanged total of 1234, and Next is hidden since nothing new was earned.
TEST_F(GameOverScriptTest, FailureShowsNoRewardKeepsTheCashAndOffersOnlyRestart) {
    GameOverScript& results = Results(6, 1234, 6);
    results.LevelFailed();
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_EQ(GameConstants::levelNo, 6);
    EXPECT_EQ(results.gameOverTitle_text->text, "Level Failed");
    EXPECT_EQ(results.missionReward_Text->text, "0");
    EXPECT_EQ(results.TotalMissionReward_Text->text, "1234");
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 6);
    EXPECT_FALSE(results.rateUs_Dialog->activeSelf());
    ExpectRestartInPlaceOfNext();
    EXPECT_EQ(scene.sounds->GameoverAudioSource_Component->clip, scene.sounds->levelFailed_Clip);
}

// A completion has already raised the level from 3 to 4 and a failure has not, so Restart may step
// back only in the first case. Stepping back after both would replay level 2 after a failure. The
// result flags are cleared as well, so the replay does not begin as a finished game.
TEST_F(GameOverScriptTest, RestartAfterACompletionOrAFailureReplaysTheSameLevel) {
    for (bool complete : {true, false}) {
        SetUp();
        GameOverScript& results = Results(3);
        if (complete) results.LevelComplete();
        else results.LevelFailed();
        results.RestartButton_OnClick();
        EXPECT_EQ(GameConstants::levelNo, 3) << complete;
        EXPECT_FALSE(GameConstants::levelComplete);
        EXPECT_FALSE(GameConstants::isGameOver);
    }
}

TEST_F(GameOverScriptTest, NextPlaysTheAdvancedLevel) {
    GameOverScript& results = Results(2);
    results.LevelComplete();
    // Stopped beforehand, to show that Next sets time running again itself.
    engine::Time::timeScale = 0.0f;
    results.NextButton_OnClick();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
    EXPECT_FALSE(GameConstants::isGameOver);
    // The reload comes 2 s after the press, so it is looked for just before and just after that
    // moment.
    Seconds(1.9f);
    EXPECT_FALSE(Reloaded());
    Seconds(0.2f);
    EXPECT_TRUE(Reloaded());
}

TEST_F(GameOverScriptTest, MainMenuForgetsTheLevelAndCar) {
    GameOverScript& results = Results(2);
    results.LevelComplete();
    // These values are moved away from what the menu button should leave, so that each reset can
    // be seen.
    GameConstants::carNo = 4;
    GameConstants::goingToLevelSelection = true;
    game::CrossSceneFlags::needToShow = false;
    results.MainMenuButton_OnClick();
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_TRUE(GameConstants::isSound);
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_TRUE(game::CrossSceneFlags::needToShow);
    Seconds(2.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(GameOverScriptTest, RateUsPromptComesBackEverySecondCompletionAfterANo) {
    // The stored value before a completion, whether the prompt shows, the value after it.
    struct Case {
        std::optional<int> stored;
        bool prompt;
        int after;
    };
    // The prompt shows when the stored number is 2, and a missing number counts as 2. Showing it
    // leaves the number at 2 until the player answers; otherwise the completion adds one. A No
    // stores 1, so the next completion only raises it to 2 and the one after prompts. A Yes stores
    // 3, which counts on upwards and does not come back to 2.
    const std::vector<Case> cases{{std::nullopt, true, 2}, {2, true, 2}, {1, false, 2},
                                  {3, false, 4},           {0, false, 1}, {-5, false, -4}};
    for (const Case& c : cases) {
        SetUp();
        if (c.stored) PlayerPrefs::SetInt(SavedKeys::kRateUs, *c.stored);
        Results(1).LevelComplete();
        EXPECT_EQ(scene.results->rateUs_Dialog->activeSelf(), c.prompt) << c.stored.value_or(-100);
        // The default of 2 lets the missing case pass whether or not the completion wrote the
        // number.
        EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kRateUs, 2), c.after) << c.stored.value_or(-100);
    }
}

TEST_F(GameOverScriptTest, RateUsAnswers) {
    GameOverScript& results = Results(1);
    results.LevelComplete();
    results.RateUs_No();
    EXPECT_FALSE(results.rateUs_Dialog->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kRateUs), 1);
    EXPECT_TRUE(engine::Application::openedUrls().empty());

    // The No has closed the dialog, so it is opened again by hand for the other answer.
    results.rateUs_Dialog->SetActive(true);
    results.RateUs_Yes();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kRateUs), 3);
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_NE(engine::Application::openedUrls()[0].find("/store/apps/details?id=com.quillmere.trevanto&hl=en"),
              std::string::npos);
}

// Level 10 pays 5000 and only 100 is left below the largest int. Adding without a check would
// overflow, which is undefined for signed numbers, so the total stops at the maximum, in the saved
// cash and in the text alike.
TEST_F(GameOverScriptTest, CashSaturatesInsteadOfWrappingRound) {
    const int max = std::numeric_limits<int>::max();
    GameOverScript& results = Results(10, max - 100);
    results.LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), max);
    EXPECT_EQ(results.TotalMissionReward_Text->text, std::to_string(max));
}

TEST_F(GameOverScriptTest, RateUsCountSaturatesToo) {
    const int max = std::numeric_limits<int>::max();
    // Results does not write this key, so it can be set beforehand. The largest int is not 2, so
    // the completion takes the counting path and has to stop there instead of adding one.
    PlayerPrefs::SetInt(SavedKeys::kRateUs, max);
    Results(1).LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kRateUs), max);
}

TEST_F(GameOverScriptTest, FailCheckerWithoutReviveFailsAsTimeUp) {
    GameOverScript& results = Results(1);
    // IsLoaded decides between the two ways out of time: false fails the level at once, true makes
    // the revive offer.
    results.IsLoaded = false;
    results.FailChecker();
    EXPECT_TRUE(GameConstants::timeup);
    EXPECT_EQ(results.gameOverTitle_text->text, "Level Failed");
}

TEST_F(GameOverScriptTest, UnansweredReviveOfferFreezesTheGameAfterTwoSeconds) {
    GameOverScript& results = Results(1);
    results.IsLoaded = true;
    results.FailChecker();
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_TRUE(results.revive_Dialog->activeSelf());
    // The offer stops the game on a 2 s delay, checked here at 1.9 s and 2.1 s. Until then game
    // time still runs, although isGameStarted is already false.
    Seconds(1.9f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    results.Revive_No();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(results.gameOverTitle_text->text, "Level Failed") << "time-up alone does not change the title";
}

TEST_F(GameOverScriptTest, AnsweredReviveOfferNeverFreezesTheGameLater) {
    for (bool yes : {true, false}) {
        SetUp();
        GameOverScript& results = Results(1);
        results.IsLoaded = true;
        results.FailChecker();
        // The answer comes before the 2 s are up, and the wait that follows reaches 3.5 s. Had the
        // answer not called off the pending freeze, time would stand still by then, behind a
        // dialog that is already closed.
        Seconds(0.5f);
        if (yes) results.Revive_Yes();
        else results.Revive_No();
        EXPECT_FALSE(results.revive_Dialog->activeSelf());
        Seconds(3.0f);
        EXPECT_EQ(engine::Time::timeScale, 1.0f) << (yes ? "yes" : "no");
        if (!yes) {
            results.RestartButton_OnClick();
            Seconds(2.1f);
            EXPECT_TRUE(Reloaded());
        }
    }
}

TEST_F(GameOverScriptTest, ReviveYesWithoutAVideoClosesTheOfferAndExtraTimeRestartsTheClock) {
    GameOverScript& results = Results(1);
    results.IsLoaded = true;
    results.FailChecker();
    // Here the freeze has already struck, so Yes has to undo it, where the earlier answer only had
    // to prevent it.
    Seconds(2.5f);
    results.Revive_Yes();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(results.revive_Dialog->activeSelf());
    // With no video to watch, Yes alone does not resume play. GetMoreTime is what starts the game
    // again, with 60 s on the clock.
    EXPECT_FALSE(GameConstants::isGameStarted);
    results.GetMoreTime();
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_EQ(scene.clock->timeLeft, 60.0f);
    EXPECT_FALSE(scene.clock->stop);
}

// The time-up title needs both the timeup flag and a completion. A failure with the flag set still
// reads "Level Failed", as the revive tests show.
TEST_F(GameOverScriptTest, TimeUpTitleNeedsACompletionAsWell) {
    GameOverScript& results = Results(1);
    GameConstants::timeup = true;
    results.LevelComplete();
    EXPECT_EQ(results.gameOverTitle_text->text, "TIME's UP");
}

// An interstitial loaded and waiting, the cap out of the way: what the results do with it shows.
class ResultAdvertTest : public GameOverScriptTest {
protected:
    // The base set-up runs first, then the settings that take away the gap between adverts and the
    // load delay. The two frames are separate steps: one lets initialisation finish, the other the
    // load. The closing assertion keeps a missing advert from being mistaken for one held back.
    void SetUp() override {
        GameOverScriptTest::SetUp();
        engine::Settings::Set("ads.interstitialMinSeconds", "0");
        engine::Settings::Set("ads.loadDelaySeconds", "0");
        pkg::Ads::Init("3f07ae261");
        Frames(1);
        pkg::Ads::LoadInterstitial();
        Frames(1);
        ASSERT_TRUE(pkg::Ads::IsInterstitialReady());
    }
    // Settings outlast a test, so they go back to their defaults before the base tear-down.
    void TearDown() override {
        engine::Settings::ResetToDefaults();
        GameOverScriptTest::TearDown();
    }
};

// The win is on screen for a few seconds before the advert covers it, whether won or lost.
TEST_F(ResultAdvertTest, TheResultIsSeenBeforeItsAdvert) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "failed");
        SetUp();
        GameOverScript& results = Results(1);
        if (complete) results.LevelComplete();
        else results.LevelFailed();
        EXPECT_FALSE(pkg::Ads::isAdvertShowing());
        // No advert at 2.5 s but one at 3.1 s puts the delay between them, while the results
        // dialog stays visible underneath.
        Seconds(2.5);
        EXPECT_TRUE(results.gameOver_Dialog->activeInHierarchy());
        EXPECT_FALSE(pkg::Ads::isAdvertShowing());
        Seconds(0.6);
        EXPECT_TRUE(pkg::Ads::isAdvertShowing());
        // Each pass sets up and tears down its own stage, so the second outcome gets a fresh
        // advert and starts with none showing.
        TearDown();
    }
}

// Leaving the results before then brings the advert at the leave, so no result goes without it.
TEST_F(ResultAdvertTest, LeavingTheResultsEarlyShowsTheAdvertThen) {
    // The three ways out are taken as member function pointers and get the same check. All leave
    // after 1 s, well before the delayed advert.
    for (auto leave : {&GameOverScript::NextButton_OnClick, &GameOverScript::RestartButton_OnClick,
                       &GameOverScript::MainMenuButton_OnClick}) {
        SetUp();
        GameOverScript& results = Results(1);
        results.LevelComplete();
        Seconds(1.0);
        EXPECT_FALSE(pkg::Ads::isAdvertShowing());
        (results.*leave)();
        // No frame runs between the press and this check: the advert is shown within the button's
        // own call, before the 2 s wait for the next scene.
        EXPECT_TRUE(pkg::Ads::isAdvertShowing());
        TearDown();
    }
}

// However many results one screen gets, it shows one advert at most, even with another ready.
TEST_F(ResultAdvertTest, OneResultsScreenShowsOneAdvertAtMost) {
    GameOverScript& results = Results(1);
    results.LevelFailed();
    Seconds(3.5);
    ASSERT_TRUE(pkg::Ads::isAdvertShowing());
    pkg::Ads::CloseAdvert();
    Frames(1);
    pkg::Ads::LoadInterstitial();
    Frames(1);
    // Without a second advert ready, the final check would pass for the wrong reason.
    ASSERT_TRUE(pkg::Ads::IsInterstitialReady());
    results.LevelFailed();
    // Both routes are tried for the second result, the delayed advert by waiting and the one on
    // leaving by pressing Restart.
    Seconds(3.5);
    results.RestartButton_OnClick();
    EXPECT_FALSE(pkg::Ads::isAdvertShowing());
}

}  // namespace
}  // namespace game::test
