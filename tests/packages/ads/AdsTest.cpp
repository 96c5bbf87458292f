/*
 * Tests of the advert package from start-up through loading, showing and closing, for
 * interstitials and rewarded videos. The fixture subscribes to the package's events and appends
 * each as text to one list, so a test can compare both the outcomes and their order. Time moves
 * only when a test runs frames, in steps of 0.1 s, and the settings for load delay, fill rate,
 * forced failures and the gap between interstitials steer what happens. Other tests cover pausing
 * the game's time, the safety timeout and the script command that closes an advert.
 */
#include "packages/ads/Ads.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/system/Settings.h"
#include "engine/ui/EventSystem.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Runtime;
using engine::Settings;
using engine::Time;
using pkg::Ads;

namespace {

class AdsTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        // A short fixed delay: five frames complete a load, which is why the tests wait 0.5 s
        // before showing.
        Settings::Set("ads.loadDelaySeconds", "0.5");
        Record();
    }
    // Frames of 0.1 s: the adverts' delays are whole tenths.
    static void Seconds(double s) { support::Seconds(s, 0.1); }

    // Successful loads are not logged, so a list holding only "initialised" after a load means
    // that nothing failed. Error codes and reward amounts are part of the text, so comparing the
    // lists checks them too.
    void Record() {
        Ads::onSdkInitializationCompleted.Subscribe([this] { events.push_back("initialised"); });
        Ads::onInterstitialAdLoadFailed.Subscribe([this](const pkg::AdError& e) {
            events.push_back("interstitial load failed " + std::to_string(e.code));
        });
        Ads::onInterstitialAdShowFailed.Subscribe([this](const pkg::AdError& e, const pkg::AdInfo&) {
            events.push_back("interstitial show failed " + std::to_string(e.code));
        });
        Ads::onInterstitialAdClosed.Subscribe([this](const pkg::AdInfo&) { events.push_back("interstitial closed"); });
        Ads::onRewardedVideoAdClosed.Subscribe([this](const pkg::AdInfo&) { events.push_back("rewarded closed"); });
        Ads::onRewardedVideoAdUnavailable.Subscribe([this] { events.push_back("rewarded unavailable"); });
        Ads::onRewardedVideoAdShowFailed.Subscribe([this](const pkg::AdError& e, const pkg::AdInfo&) {
            events.push_back("rewarded show failed " + std::to_string(e.code));
        });
        Ads::onRewardedVideoAdRewarded.Subscribe([this](const pkg::AdPlacement& p, const pkg::AdInfo&) {
            events.push_back("rewarded " + std::to_string(p.rewardAmount));
        });
    }

    // Runs the frame on which initialisation completes, so logs that start here begin with
    // "initialised". Pausing the game during adverts is switched on as well; a test that wants it
    // off calls Init() itself.
    void StartSdk() {
        Ads::ValidateIntegration();
        Ads::SetPauseGame(true);
        Ads::Init("3f07ae261");
        Runtime::Frame(0.1);
    }

    std::vector<std::string> events;
};

TEST_F(AdsTest, InitialisationCompletesLaterOnTheFrame) {
    Ads::Init("3f07ae261");
    // Init() does not raise the event from within the call, so a caller can still subscribe
    // straight after it.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Ads::isInitialized());
    Runtime::Frame(0.1);
    EXPECT_TRUE(Ads::isInitialized());
    EXPECT_EQ(events, std::vector<std::string>{"initialised"});
}

TEST_F(AdsTest, EmptyKeyIsRefusedAndLoadsFail) {
    Ads::Init("");
    EXPECT_TRUE(engine::Debug::Contains("needs an application key"));
    Ads::LoadInterstitial();
    Ads::LoadRewardedVideo();
    Seconds(1);
    EXPECT_FALSE(Ads::isInitialized());
    // The two kinds report a failed load differently: an interstitial raises an event with a code,
    // a rewarded video only says that it is unavailable.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial load failed 508", "rewarded unavailable"}));
}

TEST_F(AdsTest, UnsubscribedHandlerHearsNothing) {
    int heard = 0;
    // The id returned by Subscribe() is the only handle for removing the handler. The lambda
    // refers to a local variable, so it must not stay subscribed beyond the test.
    const auto id = Ads::onSdkInitializationCompleted.Subscribe([&] { ++heard; });
    Ads::onSdkInitializationCompleted.Unsubscribe(id);
    StartSdk();
    EXPECT_EQ(heard, 0);
}

TEST_F(AdsTest, InterstitialLoadsShowsAndIsUsedUp) {
    StartSdk();
    Ads::LoadInterstitial();
    // 0.3 s is short of the 0.5 s load delay and 0.6 s is past it.
    Seconds(0.3);
    EXPECT_FALSE(Ads::IsInterstitialReady());
    Seconds(0.3);
    ASSERT_TRUE(Ads::IsInterstitialReady());

    Ads::ShowInterstitial();
    EXPECT_TRUE(Ads::isAdvertShowing());
    // Showing uses up the loaded advert at once, not when it closes, so every further show needs a
    // new load.
    EXPECT_FALSE(Ads::IsInterstitialReady());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Seconds(1);
    EXPECT_NE(engine::GameObject::Find("HouseAdvert"), nullptr);

    // Nothing is loaded either at this point, yet the code is 521 and not the 520 of a missing
    // load: an advert already on screen is reported first.
    Ads::ShowInterstitial();  // one is on screen already
    Runtime::Frame(0.1);
    EXPECT_TRUE(Ads::CloseAdvert());
    Runtime::Frame(0.1);
    EXPECT_FALSE(Ads::isAdvertShowing());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(engine::GameObject::Find("HouseAdvert"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "interstitial show failed 521", "interstitial closed"}));
}

TEST_F(AdsTest, ShowWithoutLoadFailsAndKeepsTime) {
    StartSdk();
    Ads::ShowInterstitial();
    Ads::ShowRewardedVideo();
    // Checked before any frame runs: a refused show must not stop the game's time even briefly, as
    // no close would follow to restore it.
    EXPECT_EQ(Time::timeScale, 1.0f);
    Runtime::Frame(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "interstitial show failed 520",
                                                "rewarded show failed 520"}));
}

TEST_F(AdsTest, CloseButtonAppearsAfterTwoSecondsAndCloses) {
    StartSdk();
    Ads::LoadInterstitial();
    Seconds(0.5);
    Ads::ShowInterstitial();
    // The button arrives at two seconds: Find() gets nothing at 1.5 s and the button at 2.1 s.
    Seconds(1.5);
    engine::GameObject* close = engine::GameObject::Find("AdvertCloseButton");
    EXPECT_EQ(close, nullptr);  // not active yet
    Seconds(0.6);
    close = engine::GameObject::Find("AdvertCloseButton");
    ASSERT_NE(close, nullptr);
    const auto centre = engine::EventSystem::ScreenCenterOf(close);
    ASSERT_TRUE(centre.has_value());
    // Press and release are both fed before the same frame and have to count as one click.
    engine::Input::FeedPointer(*centre, true);
    engine::Input::FeedPointer(*centre, false);
    Runtime::Frame(0.1);
    EXPECT_FALSE(Ads::isAdvertShowing());
    EXPECT_EQ(events.back(), "interstitial closed");
}

TEST_F(AdsTest, RewardedVideoCountsDownThenRewardsThenCloses) {
    StartSdk();
    Ads::LoadRewardedVideo();
    Seconds(0.5);
    ASSERT_TRUE(Ads::IsRewardedVideoAvailable());
    Ads::ShowRewardedVideo();
    EXPECT_FALSE(Ads::IsRewardedVideoAvailable());
    // The video runs for five seconds. At 4.5 s it is still on screen and no reward has been
    // logged; at 5.1 s it has ended by itself.
    Seconds(4.5);
    EXPECT_TRUE(Ads::isAdvertShowing());
    EXPECT_EQ(events, std::vector<std::string>{"initialised"});
    Seconds(0.6);
    EXPECT_FALSE(Ads::isAdvertShowing());
    // The reward comes before the close, so a game that acts on the close already knows whether a
    // reward was earned.
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "rewarded 1", "rewarded closed"}));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsTest, RewardedVideoClosedEarlyEarnsNothing) {
    StartSdk();
    Ads::LoadRewardedVideo();
    Seconds(0.5);
    Ads::ShowRewardedVideo();
    Seconds(2);
    // Closed after two of the five seconds: the close is still reported, but no reward event
    // precedes it.
    Ads::CloseAdvert();
    Runtime::Frame(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "rewarded closed"}));
}

TEST_F(AdsTest, PauseRestoresTheTimeScaleTheGameLastSet) {
    StartSdk();
    Ads::LoadInterstitial();
    Seconds(0.5);
    // The scale is 0.5 when the advert opens and the game sets 1 while it is showing. The next
    // frame forces it back to 0, and closing restores 1, the later value, not the 0.5 found at the
    // start.
    Time::timeScale = 0.5f;
    Ads::ShowInterstitial();
    Time::timeScale = 1.0f;  // a screen that shows the advert and then resumes its own time
    Runtime::Frame(0.1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    const double gameTime = Time::time;
    Seconds(1);
    // The frames still advance the advert, but the game clock must not move at all.
    EXPECT_EQ(Time::time, gameTime);
    Ads::CloseAdvert();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsTest, WithoutThePauseOptionTimeRuns) {
    // StartSdk() is bypassed because it asks for the pause; without that request the game's time
    // is left alone.
    Ads::Init("3f07ae261");
    Runtime::Frame(0.1);
    Ads::LoadInterstitial();
    Seconds(0.5);
    Ads::ShowInterstitial();
    Runtime::Frame(0.1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Ads::isAdvertShowing());
}

TEST_F(AdsTest, SafetyTimeoutClosesAForgottenAdvert) {
    StartSdk();
    Ads::LoadInterstitial();
    Seconds(0.5);
    Ads::ShowInterstitial();
    // An interstitial has no countdown that ends it, so only the timeout can have closed it. It
    // runs although the game's time scale is 0, and closing this way restores the scale and raises
    // the usual event.
    Seconds(31);
    EXPECT_FALSE(Ads::isAdvertShowing());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(events.back(), "interstitial closed");
    EXPECT_TRUE(engine::Debug::Contains("safety timeout"));
}

TEST_F(AdsTest, ApplicationPauseHoldsTheAdvert) {
    StartSdk();
    Ads::LoadRewardedVideo();
    Seconds(0.5);
    Ads::ShowRewardedVideo();
    Ads::SetApplicationPaused(true);
    EXPECT_TRUE(Ads::isApplicationPaused());
    // Twice the video's length passes while paused, and none of it counts.
    Seconds(10);
    EXPECT_TRUE(Ads::isAdvertShowing());
    Ads::SetApplicationPaused(false);
    // Nothing had played before the pause, so the full five seconds are still to run.
    Seconds(5.1);
    EXPECT_FALSE(Ads::isAdvertShowing());
    EXPECT_TRUE(engine::Debug::Contains("application paused: true"));
    EXPECT_TRUE(engine::Debug::Contains("application paused: false"));
}

TEST_F(AdsTest, FailEveryNthFailsThoseLoads) {
    Settings::Set("ads.failEveryNth", "2");
    // Without this the third load would succeed but be held back by the default gap between
    // interstitials, and would look like a failure.
    Settings::Set("ads.interstitialMinSeconds", "0");
    StartSdk();
    std::vector<bool> ready;
    for (int i = 0; i < 4; ++i) {
        Ads::LoadInterstitial();
        Seconds(0.5);
        ready.push_back(Ads::IsInterstitialReady());
        if (Ads::IsInterstitialReady()) {
            Ads::ShowInterstitial();
            // The advert is shown and closed so that the next pass starts a real load; loading
            // while one is already loaded does nothing.
            Ads::CloseAdvert();
        }
    }
    // Loads are counted from one, so with 2 the second and fourth fail.
    EXPECT_EQ(ready, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial load failed 509"), 2);
}

TEST_F(AdsTest, FillRateSpreadsFillsEvenly) {
    // Half of the loads fill, in a fixed alternation starting with a fill, so the result can be
    // compared exactly. Rewarded videos are used because the interstitial gap does not apply to
    // them.
    Settings::Set("ads.fillRate", "0.5");
    StartSdk();
    std::vector<bool> available;
    for (int i = 0; i < 4; ++i) {
        Ads::LoadRewardedVideo();
        Seconds(0.5);
        available.push_back(Ads::IsRewardedVideoAvailable());
        if (Ads::IsRewardedVideoAvailable()) {
            Ads::ShowRewardedVideo();
            Ads::CloseAdvert();
        }
    }
    EXPECT_EQ(available, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded unavailable"), 2);
}

TEST_F(AdsTest, BadSettingsAreReportedAndReplaced) {
    Settings::Set("ads.fillRate", "lots");
    // This also overrides the 0.5 s from SetUp(), so the replacement delay of 1 s applies and the
    // load below needs a full second.
    Settings::Set("ads.loadDelaySeconds", "-3");
    Settings::Set("ads.failEveryNth", "x");
    Settings::Set("ads.interstitialMinSeconds", "-5");
    StartSdk();
    EXPECT_TRUE(engine::Debug::Contains("ads.fillRate \"lots\" is not a number"));
    EXPECT_TRUE(engine::Debug::Contains("ads.loadDelaySeconds \"-3\""));
    EXPECT_TRUE(engine::Debug::Contains("ads.failEveryNth \"x\""));
    EXPECT_TRUE(engine::Debug::Contains("ads.interstitialMinSeconds \"-5\""));
    EXPECT_TRUE(engine::Debug::Contains(
        "fill rate 1, load delay 1 s, interstitials at least 120 s apart, no load fails on purpose"));
    Ads::LoadInterstitial();
    Seconds(1);
    EXPECT_TRUE(Ads::IsInterstitialReady());
}

// The frequency cap: a loaded interstitial waits until the set time has passed since the last one
// went on screen (real time, the game paused or not); rewarded videos are not capped.
TEST_F(AdsTest, TheFrequencyCapHoldsInterstitialsApart) {
    Settings::Set("ads.interstitialMinSeconds", "10");
    StartSdk();
    Ads::LoadInterstitial();
    Seconds(0.5);
    ASSERT_TRUE(Ads::IsInterstitialReady());  // the first one of the run is never held back
    Ads::ShowInterstitial();
    Seconds(2);
    Ads::CloseAdvert();
    Ads::LoadInterstitial();
    Ads::LoadRewardedVideo();
    // Three seconds after the show both loads have had time to finish, so only the cap can explain
    // why the interstitial is not ready.
    Seconds(1);
    EXPECT_FALSE(Ads::IsInterstitialReady());
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable());
    Ads::ShowInterstitial();  // shown anyway: refused as capped, and still waiting afterwards
    Seconds(0.1);
    EXPECT_EQ(events.back(), "interstitial show failed 522");
    EXPECT_FALSE(Ads::isAdvertShowing());

    engine::Time::timeScale = 0.0f;  // the cap runs on real time
    Seconds(6.8);  // 9.9 s after the show
    EXPECT_FALSE(Ads::IsInterstitialReady());
    // 10.1 s after the show the same advert becomes ready without another load: the refused
    // attempt above did not use it up.
    Seconds(0.2);
    EXPECT_TRUE(Ads::IsInterstitialReady());
    engine::Time::timeScale = 1.0f;
    Ads::ShowInterstitial();
    EXPECT_TRUE(Ads::isAdvertShowing());
    Ads::CloseAdvert();

    // Set to 0, interstitials may follow each other at once.
    Settings::Set("ads.interstitialMinSeconds", "0");
    // The changed setting is picked up while running, without a second Init().
    Seconds(0.1);
    Ads::LoadInterstitial();
    Seconds(0.5);
    EXPECT_TRUE(Ads::IsInterstitialReady());
}

TEST_F(AdsTest, SecondLoadWhileLoadedIsANoOp) {
    StartSdk();
    Ads::LoadInterstitial();
    // One repeat while the load is still under way and one after it has finished: neither raises
    // an event nor loses the advert.
    Ads::LoadInterstitial();
    Seconds(0.5);
    Ads::LoadInterstitial();
    Seconds(1);
    EXPECT_TRUE(Ads::IsInterstitialReady());
    EXPECT_EQ(events, std::vector<std::string>{"initialised"});
}

TEST_F(AdsTest, ScriptCommandClosesTheAdvert) {
    // Registers the "ad" command that the script below uses.
    Ads::RegisterAutomation();
    StartSdk();
    Ads::LoadInterstitial();
    Seconds(0.5);
    Ads::ShowInterstitial();
    engine::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load("ad close\nad close\n", error)) << error;
    // Each call runs one command: the first closes the advert, the second finds none and still
    // succeeds, and the third reaches the end of the script and reports Passed.
    EXPECT_EQ(runner.BeforeFrame(), engine::ScriptRunner::Outcome::Running);
    EXPECT_FALSE(Ads::isAdvertShowing());
    Runtime::Frame(0.1);
    runner.BeforeFrame();  // none on screen any more: still fine
    Runtime::Frame(0.1);
    EXPECT_EQ(runner.BeforeFrame(), engine::ScriptRunner::Outcome::Passed);
    EXPECT_EQ(events.back(), "interstitial closed");

    engine::ScriptRunner wrong;
    // Loading accepts the line; the unknown word after "ad" is only rejected when the command
    // runs.
    ASSERT_TRUE(wrong.Load("ad open\n", error));
    EXPECT_EQ(wrong.BeforeFrame(), engine::ScriptRunner::Outcome::ScriptError);
}

}  // namespace
