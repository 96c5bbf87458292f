/*
 * Plays the real scene and checks GamePlayScript from a level's start to leaving it: what is
 * switched on, how taps and held buttons become animation speed and bar progress, and the pause,
 * selfie and music panels. Play starts a level and leaves the wired components in scene. Timed
 * sequences are run with Seconds, while the speed and bar tests call FixedUpdate themselves so
 * that they can count single steps. Movement comes from values injected into MovementInput. Levels
 * are numbered from 1 but the tables from 0, hence the level - 1 in the lookups.
 */
#include "tests/game/gameplay/GamePlayFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/ScreenRecorder.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/MainMenuScript.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/character/MovementInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class GamePlayScriptTest : public GamePlayTest {};

// With no profile saved, the trainee is sent to the table first: its collider is on, the exercises
// are off and the objective panel is held back, although the game already counts as started and
// the HUD is up.
TEST_F(GamePlayScriptTest, FirstStartOfLevelOneSendsTheTraineeToTheTable) {
    Play(1);
    EXPECT_TRUE(scene.gp->LevelsObject[0]->activeSelf());
    EXPECT_FALSE(scene.gp->LevelsObject[1]->activeSelf());
    EXPECT_TRUE(scene.gp->tableCollider->activeSelf());
    EXPECT_FALSE(scene.gp->exercises[0]->activeSelf());
    EXPECT_FALSE(scene.gp->objective_UI->activeSelf());
    EXPECT_TRUE(scene.gp->canvas_UI->gameObject()->activeSelf());
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_EQ(scene.gp->pause_Text->text, LevelConstants::levelObjective[0]);
    // The objective is the player's name, a space and the level's text. No name is saved here, so
    // the line begins with the space.
    EXPECT_EQ(scene.gp->objective_Text->text, " " + LevelConstants::levelObjective[0]);
}

TEST_F(GamePlayScriptTest, SavedProfileShowsTheObjectiveAtOnceAndOtherLevelsHideTheHud) {
    PlayerPrefs::SetInt(SavedKeys::kPlayerInfo, 1);
    PlayerPrefs::SetString(SavedKeys::kPlayerName, "Mira");
    Play(5);
    EXPECT_FALSE(scene.gp->tableCollider->activeSelf());
    EXPECT_TRUE(scene.gp->exercises[0]->activeSelf());
    EXPECT_TRUE(scene.gp->objective_UI->activeSelf());
    // The HUD waits for the objective to be confirmed; the OK button below swaps the two.
    EXPECT_FALSE(scene.gp->canvas_UI->gameObject()->activeSelf());
    EXPECT_EQ(scene.gp->objective_Text->text, "Mira Make Fitness A Habit.  perform bicep workout sets 30 times ");

    scene.gp->OkObjectiveButton_OnClick();
    EXPECT_TRUE(scene.gp->canvas_UI->gameObject()->activeSelf());
    EXPECT_TRUE(scene.gp->selfieButton->activeSelf());
    EXPECT_TRUE(scene.gp->musicButton->activeSelf());
    EXPECT_FALSE(scene.gp->objective_UI->activeSelf());
    // Guidance leads to the first child of the level's own object, index 4 for level 5.
    EXPECT_EQ(scene.gp->playerIntelligentDistanceCalculator->targetDestination,
              scene.gp->LevelsObject[4]->transform()->GetChild(0));
}

TEST_F(GamePlayScriptTest, BarLevelsStartAtTheirSpawnPointWithoutGuidance) {
    for (int level : {2, 3}) {
        SetUp();
        Play(level);
        GameObject* spawn = scene.gp->LevelSpawnPoint[level - 1];
        EXPECT_EQ(scene.gp->currentPlayer->transform()->position(), spawn->transform()->position());
        EXPECT_FALSE(scene.gp->DestinationImage->activeSelf());
        // Both markers are switched on by hand to show that the script keeps putting them out
        // while these levels run, and does not just leave them off at the start.
        scene.gp->DestinationImage->SetActive(true);
        scene.gp->arrowImage->SetActive(true);
        Frames(3);
        EXPECT_FALSE(scene.gp->DestinationImage->activeSelf()) << "level " << level;
        EXPECT_FALSE(scene.gp->arrowImage->activeSelf()) << "level " << level;
    }
}

// Numbers below 1 become 1 and numbers above 10 become 10, and the corrected number is written
// back to GameConstants. The log names the number that came in, so 250 is reported although level
// 10 is played.
TEST_F(GamePlayScriptTest, LevelNumbersOutsideTheTablesPlayTheNearestLevel) {
    struct Case {
        int entering;
        int played;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {-3, 1}, {11, 10}, {250, 10}}) {
        SetUp();
        Play(c.entering);
        EXPECT_EQ(GameConstants::levelNo, c.played) << c.entering;
        EXPECT_TRUE(scene.gp->LevelsObject[c.played - 1]->activeSelf()) << c.entering;
        EXPECT_EQ(scene.gp->pause_Text->text, LevelConstants::levelObjective[c.played - 1]);
        EXPECT_TRUE(engine::Debug::Contains("GamePlay has no level " + std::to_string(c.entering)));
    }
}

TEST_F(GamePlayScriptTest, SoundSwitchedOffAtStartSilencesEverySourceButTheSongs) {
    GameConstants::isSound = false;
    Play(1);
    // Sound off works through the listener's volume, which silences sources in general. The songs
    // ignore that volume, so the player's own music can still be heard.
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(scene.songsSource->ignoreListenerVolume);
    EXPECT_FALSE(scene.effectsSource->ignoreListenerVolume);
}

// One physics step of the controller; the trainee stands at no equipment.
std::vector<float> SpeedsAfterTap(GamePlayScene& scene, int tap, int steps) {
    // The steps are called directly with no frames between them, so each recorded speed belongs to
    // exactly one step after the tap.
    scene.gp->counterIncrementRight(tap);
    std::vector<float> speeds;
    for (int i = 0; i < steps; ++i) {
        scene.gp->FixedUpdate();
        speeds.push_back(scene.traineeAnimator->speed);
    }
    return speeds;
}

TEST_F(GamePlayScriptTest, TapOfOneGivesFourFastestStepsOneFastTwoNormalOneWindDown) {
    Play(1);
    // A starting speed that is not among the expected values, so a step that wrote nothing would
    // show up.
    scene.traineeAnimator->speed = 0.2f;
    // The tap sets a check time of 1 that runs down step by step, and the speed follows it down:
    // 2.5 four times, 2 once, 1 twice. Then comes a single step at 0.5, after which the speed
    // settles at 1. That dip happens once, when the time runs out, and must not repeat on later
    // steps.
    const std::vector<float> expected{2.5f, 2.5f, 2.5f, 2.5f, 2.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(SpeedsAfterTap(scene, 1, 12), expected);
    EXPECT_LT(scene.gp->exerciseSpeedCheckTime, 0.0f);
    EXPECT_TRUE(engine::Debug::Contains("speed"));
}

// A tap worth 0 leaves no check time to run down, so the first step already gives the normal speed
// and replaces the 0.2.
TEST_F(GamePlayScriptTest, TapOfZeroGivesNoFasterStep) {
    Play(1);
    scene.traineeAnimator->speed = 0.2f;
    EXPECT_EQ(SpeedsAfterTap(scene, 0, 3), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_LT(scene.gp->exerciseSpeedCheckTime, 0.0f);
}

// Each press locks its own button and frees the other, so one side cannot be tapped twice in a
// row. The tap's value becomes the check time.
TEST_F(GamePlayScriptTest, TapButtonsMustAlternate) {
    Play(1);
    scene.gp->counterIncrementRight(1);
    EXPECT_FALSE(scene.gp->IncrementTextButtonRight->interactable);
    EXPECT_TRUE(scene.gp->IncrementTextButtonLeft->interactable);
    EXPECT_FLOAT_EQ(scene.gp->exerciseSpeedCheckTime, 1.0f);
    scene.gp->counterIncrementLeft(1);
    EXPECT_TRUE(scene.gp->IncrementTextButtonRight->interactable);
    EXPECT_FALSE(scene.gp->IncrementTextButtonLeft->interactable);
}

TEST_F(GamePlayScriptTest, JoggingBarIsFullAfter1429StepsAndCompletesTheLevelOnce) {
    Play(2);
    PlayerPrefs::SetInt(SavedKeys::kCash, 100);
    scene.gp->exericesBarCheck = true;
    // A step adds 0.0007, so 1428 steps reach 0.9996 and one more passes 1, where the bar is held.
    // That last step completes level 2 and pays 1000 on top of the 100.
    for (int step = 1; step <= 1428; ++step) scene.gp->FixedUpdate();
    EXPECT_LT(scene.barFill->fillAmount(), 1.0f);
    EXPECT_FALSE(GameConstants::levelComplete);

    scene.gp->FixedUpdate();
    EXPECT_EQ(scene.barFill->fillAmount(), 1.0f);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 1100);

    // The bar stays full while steps go on. If fullness alone triggered the completion, each of
    // these steps would pay again and move the level on.
    for (int step = 0; step < 100; ++step) scene.gp->FixedUpdate();
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 1100);
}

TEST_F(GamePlayScriptTest, SprintCountsOnlyWhenPressedWhileMovingAndStopsOnRelease) {
    Play(2);
    scene.gp->SprintButtonDown();
    EXPECT_FALSE(scene.gp->exericesBarCheck);

    // Movement is looked at only at the moment of pressing. Once the sprint counts, the bar fills
    // until the release even if the trainee stops, here ten steps of 0.0007 with no input.
    pkg::MovementInput::SetInjected({0.5f, 0.5f});
    scene.gp->SprintButtonDown();
    EXPECT_TRUE(scene.gp->exericesBarCheck);
    pkg::MovementInput::ClearInjected();
    for (int step = 0; step < 10; ++step) scene.gp->FixedUpdate();
    EXPECT_NEAR(scene.barFill->fillAmount(), 0.007f, 1e-6f) << "a held sprint keeps filling after a stop";

    scene.gp->SprintButtonUp();
    for (int step = 0; step < 10; ++step) scene.gp->FixedUpdate();
    EXPECT_NEAR(scene.barFill->fillAmount(), 0.007f, 1e-6f);
}

// Unlike the sprint, swimming looks at the input in each step. With the bar allowed to fill but no
// input, nothing is added and the water effect stays off.
TEST_F(GamePlayScriptTest, SwimmingBarAndWaterEffectFollowSidewaysInput) {
    Play(3);
    scene.gp->exericesBarCheck = true;
    scene.gp->FixedUpdate();
    EXPECT_EQ(scene.barFill->fillAmount(), 0.0f);
    EXPECT_FALSE(scene.player->MovePoolParticle->activeSelf());

    // Left is negative, so this also shows that the direction does not matter: two steps give
    // 0.0014.
    pkg::MovementInput::SetInjected({-1.0f, 0.0f});
    scene.gp->FixedUpdate();
    scene.gp->FixedUpdate();
    EXPECT_NEAR(scene.barFill->fillAmount(), 0.0014f, 1e-6f);
    EXPECT_TRUE(scene.player->MovePoolParticle->activeSelf());

    pkg::MovementInput::SetInjected({0.0f, 1.0f});
    scene.gp->FixedUpdate();
    EXPECT_NEAR(scene.barFill->fillAmount(), 0.0014f, 1e-6f) << "forward alone does not swim";
    EXPECT_FALSE(scene.player->MovePoolParticle->activeSelf());
}

TEST_F(GamePlayScriptTest, PauseFreezesTimeAndResumeRestoresIt) {
    Play(1);
    scene.gp->PauseButton_OnClick();
    EXPECT_TRUE(scene.gp->pauseDialog_UI->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(GameConstants::isGamePause);
    // The pause button stops time without setting this flag, so it is set by hand to show that
    // resuming clears it.
    GameConstants::isGamePause = true;
    scene.gp->ResumeButton_OnClick();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(scene.gp->pauseDialog_UI->activeSelf());
}

TEST_F(GamePlayScriptTest, RestartKeepsTheLevelAndReloadsAfterTwoSeconds) {
    Play(4);
    GameConstants::isGameOver = true;
    // Restarting from the pause dialog has to bring time back from 0, and the level number stays
    // at 4 because nothing was completed.
    scene.gp->PauseButton_OnClick();
    scene.gp->RestartButton_OnClick();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(scene.gp->loadingImages->activeSelf());
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_EQ(GameConstants::levelNo, 4);
    Seconds(1.9f);
    EXPECT_FALSE(Reloaded());
    Seconds(0.2f);
    EXPECT_TRUE(Reloaded());
}

TEST_F(GamePlayScriptTest, MainMenuForgetsTheVisitAndOpensTheMainMenu) {
    Play(4);
    // Values left over from a visit, each different from what leaving for the menu should put in
    // its place.
    GameConstants::goingToLevelSelection = true;
    GameConstants::carNo = 3;
    game::CrossSceneFlags::needToShow = false;
    scene.gp->MainMenuButton_OnClick();
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_TRUE(game::CrossSceneFlags::needToShow);
    Seconds(2.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(GamePlayScriptTest, SelfieRunsItsSequenceOnceAndIgnoresPressesUntilSavedOrDeleted) {
    Play(1);
    // The scene keeps its selfies as JPEG pictures of the recorder's capture size.
    const std::string firstPicture = (dataDir / "screenshots" /
                                      ("screen_" + std::to_string(scene.gp->screenRecorder->captureWidth) + "x" +
                                       std::to_string(scene.gp->screenRecorder->captureHeight) + "_0.jpg"))
                                         .string();
    scene.gp->SelfieButtonOnClick();
    EXPECT_TRUE(scene.traineeAnimator->GetBool("selfie"));
    EXPECT_TRUE(scene.player->phone->activeSelf());
    // By 2.4 s the pose has ended and the picture is taken with one click of the camera. The
    // picture appears on screen about a second later, when the camera and the phone are put away.
    Seconds(2.4f);
    EXPECT_FALSE(scene.traineeAnimator->GetBool("selfie"));
    EXPECT_EQ(scene.gp->screenRecorder->currentFilename(), firstPicture);
    EXPECT_EQ(scene.OneShots(scene.sounds->cameraClick), 1);
    EXPECT_FALSE(scene.player->pointLight->activeSelf()) << "the flash lasts a tenth of a second";
    // Pressed in the middle of the sequence, and again below with the picture on screen. Neither
    // may start another capture, and the 4 s that follow would be long enough for one to show in
    // the file name.
    scene.gp->SelfieButtonOnClick();
    Seconds(1.1f);
    EXPECT_TRUE(scene.gp->selfieImage->activeSelf());
    EXPECT_FALSE(scene.gp->selfieCamera->activeSelf());
    EXPECT_FALSE(scene.player->phone->activeSelf());
    scene.gp->SelfieButtonOnClick();
    Seconds(4.0f);
    EXPECT_EQ(scene.gp->screenRecorder->currentFilename(), firstPicture) << "no second capture";

    scene.gp->DeleteSelfieButton();
    EXPECT_FALSE(scene.gp->selfieImage->activeSelf());
    EXPECT_FALSE(scene.gp->selfieCheck);
    // Deleting removes the file as well as closing the picture, and frees the button for the next
    // selfie.
    EXPECT_FALSE(std::filesystem::exists(firstPicture));
    scene.gp->SelfieButtonOnClick();
    EXPECT_TRUE(scene.gp->selfieCheck);
}

// Saving closes the picture and frees the button just as deleting does; the difference is that the
// file remains.
TEST_F(GamePlayScriptTest, SavedSelfieStaysOnDisk) {
    Play(1);
    scene.gp->SelfieButtonOnClick();
    Seconds(3.5f);
    scene.gp->SaveSelfieButton();
    EXPECT_FALSE(scene.gp->selfieImage->activeSelf());
    EXPECT_FALSE(scene.gp->selfieCheck);
    scene.gp->screenRecorder->GetAllImage();  // waits for the picture to be written
    EXPECT_TRUE(std::filesystem::exists(scene.gp->screenRecorder->currentFilename()));
}

TEST_F(GamePlayScriptTest, MusicPanelSwapsTheBackgroundTrackForSongs) {
    Play(2);
    scene.gp->MusicButtonOnClick();
    EXPECT_TRUE(scene.gp->musicPlayer->activeSelf());
    EXPECT_TRUE(scene.gp->musicOffButton->activeSelf());
    EXPECT_FALSE(scene.gp->musicButton->activeSelf());
    EXPECT_TRUE(scene.gp->exericesFilBar->activeSelf());
    EXPECT_TRUE(scene.backgroundTrack->mute);
    EXPECT_TRUE(scene.songsSource->enabled());
    EXPECT_TRUE(scene.traineeAnimator->GetBool("headPhone"));
    // The headphone gesture lasts about a second, and the sprint button comes up once it is over.
    Seconds(1.1f);
    EXPECT_TRUE(scene.gp->sprintButton->activeSelf());
    EXPECT_FALSE(scene.traineeAnimator->GetBool("headPhone"));

    scene.gp->MusicButtonOffClick();
    EXPECT_FALSE(scene.gp->musicPlayer->activeSelf());
    EXPECT_FALSE(scene.songsSource->enabled());
    EXPECT_FALSE(scene.backgroundTrack->mute);
    // Closing the player undoes the sound changes but not the level 2 controls, which the trainee
    // still needs for the bar.
    EXPECT_TRUE(scene.gp->exericesFilBar->activeSelf()) << "the bar and the sprint button stay";
}

TEST_F(GamePlayScriptTest, MusicOffWithSoundSwitchedOffLeavesTheTrackMuted) {
    GameConstants::isSound = false;
    Play(1);
    scene.gp->MusicButtonOnClick();
    scene.gp->MusicButtonOffClick();
    // Closing the player unmutes the track only if sound is switched on; otherwise it would bring
    // back music the player had turned off.
    EXPECT_TRUE(scene.backgroundTrack->mute);
    EXPECT_FALSE(scene.gp->exericesFilBar->activeSelf()) << "only the jogging level shows the bar";
}

TEST_F(GamePlayScriptTest, EncouragementShowsOnceAtTwentyAndGoesTenSecondsLater) {
    PlayerPrefs::SetString(SavedKeys::kPlayerName, "Ana");
    Play(6);
    GameObject* panel = scene.gp->exerciseObjective;
    // The panel is destroyed in the end, not just hidden, so its fate is read through a weak
    // reference, where the plain pointer would dangle.
    engine::WeakRef<GameObject> panelRef(panel);
    for (int i = 0; i < 19; ++i) scene.gp->ExerciseCounterValueMethod();
    EXPECT_FALSE(panel->activeSelf());
    // The twentieth count arrives as a message to the trainee and must reach the same counter as
    // the direct calls.
    scene.gp->currentPlayer->SendMessage("exerciseCounterValueEvent");
    EXPECT_EQ(scene.gp->exerciseCounterValue, 20);
    EXPECT_EQ(scene.gp->CounterIncrementText->text, "20");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text,
              "Ana Give up or get up! Hit punching bag harder.");
    // Counting on to 40 neither brings up another panel nor puts off the removal, which falls
    // between 9.8 and 10.2 s after the twentieth count.
    for (int i = 0; i < 20; ++i) scene.gp->ExerciseCounterValueMethod();
    EXPECT_EQ(scene.gp->CounterIncrementText->text, "40");
    Seconds(9.8f);
    EXPECT_NE(panelRef.get(), nullptr);
    Seconds(0.4f);
    EXPECT_EQ(panelRef.get(), nullptr);
}

}  // namespace
}  // namespace game::test
