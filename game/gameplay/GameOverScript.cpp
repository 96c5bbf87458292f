/*
 * Decides how a level ends, shows and pays the result, and leads on to the next scene. CountCheck
 * picks LevelComplete or LevelFailed, and both fill the same dialog, pay through PayReward and
 * schedule one advert. FailChecker may first offer a revive, whose answer either resumes time or
 * ends in LevelFailed. The static GameConstants carry the outcome between these steps and into the
 * next scene, while PlayerPrefs keeps cash, unlocked level and rating state.
 */
#include "game/gameplay/GameOverScript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/LeaveForMainMenu.h"
#include "game/gameplay/LevelIndex.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/GameUtilities.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SaturatingAdd.h"
#include "game/state/SavedKeys.h"
#include "game/state/SceneChange.h"
#include "packages/ads/Ads.h"

#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

// Game time runs on this long behind the revive dialog before TimeScaleDelay stops it.
constexpr float kReviveFreezeSeconds = 2.0f;
// Real seconds the result is on screen, the win seen and heard, before its advert may cover it.
constexpr float kResultSeenSeconds = 3.0f;
constexpr float kExtraTimeSeconds = 60.0f;

void ShowInterstitialIfReady() {
    if (pkg::Ads::IsInterstitialReady()) pkg::Ads::ShowInterstitial();
}

}  // namespace

// Reaching the target exactly is a win; only a smaller count fails.
void GameOverScript::CountCheck() {
    const auto target = LevelConstants::totalCount[LevelIndex(GameConstants::levelNo)];
    if (gamePlayScript->exerciseCounterValue < target) LevelFailed();
    else LevelComplete();
}

void GameOverScript::LevelComplete() {
    soundManager_Script->PlayAudioClip("levelComplete");
    GameConstants::isGameOver = true;
    GameConstants::isGameStarted = false;
    GameConstants::levelComplete = true;
    ShowResults("Level COMPLETE");

    // The reward has to be read before levelNo moves on below, or the player would be paid for the
    // following level.
    currentCash = LevelConstants::levelReward[LevelIndex(GameConstants::levelNo)];
    PayReward();

    // With nothing saved, the default equals the show-prompt value, so the first win opens the
    // rating dialog. Any other saved value grows by one per win instead.
    const int rateUs = PlayerPrefs::GetInt(SavedKeys::kRateUs, SavedKeys::kRateUsShowPrompt);
    if (rateUs == SavedKeys::kRateUsShowPrompt) {
        rateUs_Dialog->SetActive(true);
    } else {
        const int counted = PlayerPrefs::GetInt(SavedKeys::kRateUs, SavedKeys::kRateUsCountingDefault);
        PlayerPrefs::SetInt(SavedKeys::kRateUs, SaturatingAdd(counted, 1));
    }

    // From here levelNo names the next level: winning level 4 makes it 5, and 5 is saved only if
    // it exceeds the highest unlocked so far. After the last level it lies one past kLevelCount,
    // so Next is hidden.
    GameConstants::levelNo = GameConstants::levelNo + 1;
    if (GameConstants::levelNo > PlayerPrefs::GetInt(SavedKeys::kUnlockLevel))
        PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, GameConstants::levelNo);
    if (GameConstants::levelNo > LevelConstants::kLevelCount) {
        next_Button->SetActive(false);
        PutRestartInPlaceOfNext();
    }

    ChangeTitle();
    AdvertAfterTheResult();
}

// levelNo stays as it is, so a restart plays the same level. The zero reward still goes through
// PayReward, because that fills both cash texts.
void GameOverScript::LevelFailed() {
    soundManager_Script->PlayAudioClip("levelFailed");
    GameConstants::isGameOver = true;
    next_Button->SetActive(false);
    ShowResults("Level Failed");
    PutRestartInPlaceOfNext();

    currentCash = 0;
    PayReward();

    ChangeTitle();
    AdvertAfterTheResult();
}

// Must run after ShowResults, which writes the title this one may replace.
void GameOverScript::ChangeTitle() {
    if (GameConstants::levelComplete && GameConstants::timeup) gameOverTitle_text->text = "TIME's UP";
}

void GameOverScript::FailChecker() {
    if (!IsLoaded) {
        GameConstants::timeup = true;
        LevelFailed();
        return;
    }
    // Lowering isGameStarted holds the countdown while the offer is open.
    GameConstants::isGameStarted = false;
    revive_Dialog->SetActive(true);
    // Ends a freeze still pending from an earlier offer, so that reviveFreeze_ refers to the only
    // one running.
    StopCoroutine(reviveFreeze_);
    reviveFreeze_ = StartCoroutine(TimeScaleDelay(0));
}

// The level must be marked as started first: startTimer calls Update at once, and Update returns
// early without it.
void GameOverScript::GetMoreTime() {
    GameConstants::isGameStarted = true;
    timer->startTimer(kExtraTimeSeconds);
}

void GameOverScript::Revive_Yes() {
    soundManager_Script->PlayAudioClip("buttonClick");
    if (pkg::Ads::IsRewardedVideoAvailable()) pkg::Ads::ShowRewardedVideo();
    CloseReviveOffer();
    engine::Time::timeScale = 1.0f;
}

// timeup is set before LevelFailed, since ChangeTitle reads it there.
void GameOverScript::Revive_No() {
    soundManager_Script->PlayAudioClip("buttonClick");
    engine::Time::timeScale = 1.0f;
    GameConstants::timeup = true;
    CloseReviveOffer();
    LevelFailed();
}

void GameOverScript::RateUs_Yes() {
    soundManager_Script->PlayAudioClip("buttonClick");
    GameUtilities::rateUsLink();
    rateUs_Dialog->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::kRateUs, SavedKeys::kRateUsAnsweredYes);
}

void GameOverScript::RateUs_No() {
    soundManager_Script->PlayAudioClip("buttonClick");
    rateUs_Dialog->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::kRateUs, SavedKeys::kRateUsAnsweredNo);
}

// The advert is asked for before leaving, in case the player presses before its wait is over.
// goingToLevelSelection is raised after the reset so that the reset cannot undo it.
void GameOverScript::NextButton_OnClick() {
    ShowResultAdvert();
    engine::Time::timeScale = 1.0f;
    soundManager_Script->PlayAudioClip("buttonClick");
    GameConstants::ResetAllStatic2();
    GameConstants::goingToLevelSelection = true;
    loading_Image->SetActive(true);
    StartCoroutine(NextDelay(kLoadingSeconds));
}

void GameOverScript::RestartButton_OnClick() {
    ShowResultAdvert();
    soundManager_Script->PlayAudioClip("buttonClick");
    // Takes back the step LevelComplete made: after winning level 4, levelNo is 5 and returns to
    // 4. levelComplete has to be read before the reset.
    if (GameConstants::levelComplete) GameConstants::levelNo = GameConstants::levelNo - 1;
    GameConstants::ResetAllStatic2();
    loading_Image->SetActive(true);
    StartCoroutine(RestartDelay(kLoadingSeconds));
}

void GameOverScript::MainMenuButton_OnClick() {
    ShowResultAdvert();
    engine::Time::timeScale = 1.0f;
    soundManager_Script->PlayAudioClip("buttonClick");
    LeaveForMainMenu(loading_Image);
    StartCoroutine(MainMenuDelay(kLoadingSeconds));
}

engine::Coroutine GameOverScript::NextDelay(float delayTime) { return LoadSceneAfter(delayTime, "GamePlay"); }

engine::Coroutine GameOverScript::RestartDelay(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    engine::Time::timeScale = 1.0f;
    engine::SceneManager::LoadSceneAsync("GamePlay");
}

engine::Coroutine GameOverScript::MainMenuDelay(float delayTime) { return LoadSceneAfter(delayTime, "MainMenu"); }

engine::Coroutine GameOverScript::TimeScaleDelay(int timeScale) {
    co_await engine::WaitForSeconds{kReviveFreezeSeconds};
    engine::Time::timeScale = static_cast<float>(timeScale);
}

// resultAdvertDue_ means an advert is waiting, resultAdvertAsked_ that its turn has passed; either
// one blocks another, so a result reached twice brings one advert.
void GameOverScript::AdvertAfterTheResult() {
    if (resultAdvertDue_ || resultAdvertAsked_) return;
    resultAdvertDue_ = true;
    resultAdvert_ = StartCoroutine(ResultAdvertDelay());
}

engine::Coroutine GameOverScript::ResultAdvertDelay() {
    co_await engine::WaitForSecondsRealtime{kResultSeenSeconds};
    // Cleared first so that ShowResultAdvert does not try to stop the coroutine it is being called
    // from.
    resultAdvert_ = 0;
    ShowResultAdvert();
}

// Reached from the wait and from the three leaving buttons; whichever comes first uses up the turn
// and cancels the wait. The turn is spent even when no interstitial is ready.
void GameOverScript::ShowResultAdvert() {
    if (!resultAdvertDue_) return;
    resultAdvertDue_ = false;
    resultAdvertAsked_ = true;
    StopCoroutine(resultAdvert_);
    resultAdvert_ = 0;
    ShowInterstitialIfReady();
}

void GameOverScript::ShowResults(const char* title) {
    gamePlay_UI->SetActive(false);
    gamePlayScript->canvas_UI->gameObject()->SetActive(false);
    gameOver_Dialog->SetActive(true);
    gameOverTitle_text->text = title;
}

// Every call adds currentCash to the savings, so it must run once per result. SaturatingAdd keeps
// a very large balance from overflowing.
void GameOverScript::PayReward() {
    missionReward_Text->text = std::to_string(currentCash);
    const int cash = PlayerPrefs::GetInt(SavedKeys::kCash);
    PlayerPrefs::SetInt(SavedKeys::kCash, SaturatingAdd(cash, currentCash));
    TotalMissionReward_Text->text = std::to_string(PlayerPrefs::GetInt(SavedKeys::kCash));
}

// anchoredPosition is relative to the anchors, so all three values are needed to land on the same
// spot.
void GameOverScript::PutRestartInPlaceOfNext() {
    auto* next = next_Button->GetComponent<engine::RectTransform>();
    auto* restart = restart_Button->GetComponent<engine::RectTransform>();
    restart->anchorMax = next->anchorMax;
    restart->anchorMin = next->anchorMin;
    restart->anchoredPosition = next->anchoredPosition;
}

// Without stopping the freeze, an answer given within its two seconds would be followed by time
// standing still.
void GameOverScript::CloseReviveOffer() {
    StopCoroutine(reviveFreeze_);
    reviveFreeze_ = 0;
    revive_Dialog->SetActive(false);
}

}  // namespace game
