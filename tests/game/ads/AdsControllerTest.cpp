/*
 * Drives the advert start-up and its controller against the Ads package and checks what they leave
 * behind in three places: the state of Ads, the debug log and the unlocked level in PlayerPrefs.
 * StartAdvertising puts both components on one object, OpenLevelSelection supplies the screen a
 * reward is paid through, and Seconds then moves the clock past loads, retries and whole videos.
 * Ads and its event lists are static, so the number of handlers on them shows whether a controller
 * listens once, twice or not at all. The waits are chosen to end just after a delay runs out.
 */
#include "game/ads/AdsController.h"
#include "game/ads/AdsInitialization.h"

#include "game/menus/LevelSelectionScript.h"
#include "game/state/SavedKeys.h"

#include "packages/ads/Ads.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Settings;
using pkg::Ads;

using support::Frames;
using support::Seconds;

class AdsControllerTest : public support::EngineTest {
protected:
    // The base set-up comes first, then this suite's own state. The two scenes get empty builders,
    // so loading them by name brings in nothing that could disturb the counts. The load delay of
    // 0.5 s is the figure that the waits of 0.6, 3.5 and 3.6 s in the tests are built on.
    void SetUp() override {
        support::EngineTest::SetUp();
        engine::SceneManager::Register("MainMenu", [] {});
        engine::SceneManager::Register("GamePlay", [] {});
        Settings::Set("ads.loadDelaySeconds", "0.5");
        PlayerPrefs::DeleteAll();
    }
    // The saved values are cleared after the base tear-down, so an unlocked level written by one
    // test is not found by the next.
    void TearDown() override {
        support::EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }

    // The run's advertising object: start-up and controller, as the first scene holds them.
    static AdsController* StartAdvertising() {
        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<AdsInitialization>();
        auto* controller = ads->AddComponent<AdsController>();
        // One frame passes before the controller is handed back, so callers look at components
        // that have had their chance to start.
        Frames(1);
        return controller;
    }

    // A level selection on screen, as far as the reward needs it.
    static LevelSelectionScript* OpenLevelSelection() {
        GameObject* ui = GameObject::Create("levelSelection_UI");
        auto* screen = ui->AddComponent<LevelSelectionScript>();
        screen->levelSelection_UI = ui;
        screen->lockDialog = GameObject::Create("lockDialog");
        screen->prevLevel_Button = GameObject::Create("prevLevel_Button");
        screen->prevLevel_Button->AddComponent<engine::Image>();
        screen->cheatButtonText = GameObject::Create("cheatButtonText");
        screen->CheatDayButton = GameObject::Create("CheatDayButton");
        screen->cashText = GameObject::Create("cashText")->AddComponent<engine::Text>();
        Frames(1);
        return screen;
    }

    // Raises the reward event by hand, with no video loaded or shown, so a test can count payments
    // without waiting.
    static void Reward() { Ads::onRewardedVideoAdRewarded.Invoke(pkg::AdPlacement{}, pkg::AdInfo{}); }
};

TEST_F(AdsControllerTest, StartUpInitialisesWithTheKeyAndLoadsBothKinds) {
    StartAdvertising();
    EXPECT_TRUE(Ads::isInitialized());
    EXPECT_TRUE(engine::Debug::Contains("the SDK is ready; loading the first"));
    // Longer than the 0.5 s load delay, so both loads started at readiness have ended.
    Seconds(0.6);
    EXPECT_TRUE(Ads::IsInterstitialReady());
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable());
}

TEST_F(AdsControllerTest, EveryFailedInterstitialLoadIsRetriedThreeSecondsLater) {
    // A fill rate of 0 makes each load fail, which leaves the retry as the only thing that can
    // produce further failures.
    Settings::Set("ads.fillRate", "0");
    std::vector<double> failures;
    Ads::onInterstitialAdLoadFailed.Subscribe([&](const pkg::AdError&) { failures.push_back(engine::Time::time); });
    StartAdvertising();
    Seconds(0.6);
    ASSERT_EQ(failures.size(), 1u);
    // Each failure: 3 s of waiting, then a load that takes 0.5 s and fails again.
    Seconds(3 * 3.5 + 1.0);
    // Failures fall at about 0.5, 4, 7.5 and 11 s. The two waits end at 12.1 s, before a fifth at
    // 14.5 s.
    ASSERT_EQ(failures.size(), 4u);
    // The tolerance allows for failures being noticed on a frame rather than at the exact moment.
    for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], 3.5, 0.02) << i;
}

TEST_F(AdsControllerTest, AWatchedRewardedVideoPaysTheLevelSelectionOnceAndReloads) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 2);
    StartAdvertising();
    OpenLevelSelection();
    Seconds(0.6);
    ASSERT_TRUE(Ads::IsRewardedVideoAvailable());
    Ads::ShowRewardedVideo();
    Seconds(5.5);  // the video plays to its end, then closes
    EXPECT_FALSE(Ads::isAdvertShowing());
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 3);
    // The video that was shown is used up, and its replacement is not asked for until 3 s after
    // the close.
    EXPECT_FALSE(Ads::IsRewardedVideoAvailable());
    Seconds(3.6);  // reloaded 3 s after the close, loaded 0.5 s later
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable());
    // Read again after the reload: the level went from 2 to 3 for the video watched, and loading
    // the next one must not pay a second time.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 3);
}

TEST_F(AdsControllerTest, ASecondControllerRemovesItselfSoARewardPaysOnce) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 1);
    AdsController* first = StartAdvertising();
    // The menu scene loaded again and again, each time with a controller of its own.
    for (int load = 0; load < 3; ++load) {
        engine::SceneManager::LoadScene("MainMenu");
        GameObject::Create("Ads copy")->AddComponent<AdsController>();
        Frames(1);
    }
    EXPECT_EQ(AdsController::live(), first);
    // The surplus controller removes only its own component. The object that held it is still
    // found by name, so whatever else sits on such an object would survive.
    EXPECT_EQ(GameObject::Find("Ads copy")->GetComponent<AdsController>(), nullptr);
    EXPECT_EQ(Ads::onRewardedVideoAdRewarded.handlerCount(), 1);
    OpenLevelSelection();
    Reward();
    // One handler takes the level from 1 to 2; a leftover handler from one of the three copies
    // would pay again.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 2);
}

TEST_F(AdsControllerTest, TheControllerOutlivesSceneLoads) {
    AdsController* controller = StartAdvertising();
    // A weak reference gives null once its target is destroyed, so a controller lost in a scene
    // load fails the comparison instead of being read through a dangling pointer.
    engine::WeakRef<AdsController> ref(controller);
    engine::SceneManager::LoadScene("GamePlay");
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(ref.get(), controller);
}

TEST_F(AdsControllerTest, ARewardWithoutALevelSelectionPaysNothingButTheCloseStillReloads) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 5);
    StartAdvertising();
    // The level selection is opened first and then lost to the scene load, so the controller meets
    // a screen that has gone, not merely one that never existed.
    OpenLevelSelection();
    engine::SceneManager::LoadScene("GamePlay");  // the revive offer's video
    Seconds(0.6);
    ASSERT_TRUE(Ads::IsRewardedVideoAvailable());
    Ads::ShowRewardedVideo();
    Seconds(5.5);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 5);
    EXPECT_TRUE(engine::Debug::Contains("rewarded video rewarded"));
    Seconds(3.6);
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable());
}

TEST_F(AdsControllerTest, EnabledAgainItHandlesEachEventOnce) {
    AdsController* controller = StartAdvertising();
    controller->SetEnabled(false);
    // The handlers follow the enabled state: disabling takes them off and enabling puts them back.
    // If disabling left them in place, the count after enabling would be 2 and a reward would pay
    // twice.
    EXPECT_EQ(Ads::onRewardedVideoAdRewarded.handlerCount(), 0);
    controller->SetEnabled(true);
    EXPECT_EQ(Ads::onRewardedVideoAdRewarded.handlerCount(), 1);
    EXPECT_EQ(Ads::onInterstitialAdClosed.handlerCount(), 1);
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 1);
    OpenLevelSelection();
    Reward();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 2);
}

TEST_F(AdsControllerTest, PauseAndResumeAreLoggedAndPassedToTheSdk) {
    StartAdvertising();
    engine::Runtime::SendApplicationPause(true);
    EXPECT_TRUE(Ads::isApplicationPaused());
    EXPECT_TRUE(engine::Debug::Contains("application paused: true"));
    engine::Runtime::SendApplicationPause(false);
    EXPECT_FALSE(Ads::isApplicationPaused());
    EXPECT_TRUE(engine::Debug::Contains("application paused: false"));
}

TEST_F(AdsControllerTest, AStartUpDisabledBeforeTheSdkIsReadyLoadsNothing) {
    GameObject* ads = GameObject::Create("Ads");
    auto* start = ads->AddComponent<AdsInitialization>();
    // Initialisation is begun here directly and the component is disabled before a frame has run,
    // so readiness arrives while it is off.
    Ads::Init("3f07ae261");
    start->SetEnabled(false);
    // Twice the load delay, so a load started by mistake would have finished and would show as a
    // ready interstitial.
    Seconds(1.0);
    EXPECT_TRUE(Ads::isInitialized());
    EXPECT_FALSE(engine::Debug::Contains("the SDK is ready; loading the first"));
    EXPECT_FALSE(Ads::IsInterstitialReady());
}

}  // namespace
}  // namespace game
