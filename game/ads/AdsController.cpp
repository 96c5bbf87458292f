/*
 * Turns advert events into delayed reload requests. Awake settles which instance is the run's
 * controller, and the later callbacks check its duplicate_ mark before they touch the SDK.
 * OnEnable ties seven SDK events to the handlers and keeps the subscription numbers that
 * Unsubscribe needs to end them. Six handlers log and start one of two waiting coroutines; the
 * reward handler passes the reward on and leaves the reload to the other events.
 */
#include "game/ads/AdsController.h"

#include "game/menus/LevelSelectionScript.h"

#include "packages/ads/Ads.h"

#include "engine/core/Debug.h"

#include <string>

namespace game {

namespace {

using pkg::Ads;
using engine::Debug;

constexpr float kReloadDelaySeconds = 3.0f;

}  // namespace

// live_ is a weak reference, so a controller that has ended reads as null and the next one to wake
// takes its place. A copy returns before the assignment, which leaves live_ on the first
// controller.
void AdsController::Awake() {
    if (AdsController* first = live_.get(); first && first != this) {
        Debug::LogWarning("Ads: an advert controller is already running; the copy in \"" + gameObject()->name +
                          "\" removes itself");
        duplicate_ = true;
        engine::Object::Destroy(this);
        return;
    }
    live_ = this;
}

// A duplicate must stop here, or it would answer events until its removal. The lambdas capture
// this, so the subscriptions must not outlive the controller; OnDisable ends them.
void AdsController::OnEnable() {
    if (duplicate_) return;
    rewardedClosed_ = Ads::onRewardedVideoAdClosed.Subscribe(
        [this](const pkg::AdInfo& info) { RewardedVideoOnAdClosedEvent(info); });
    rewardedUnavailable_ = Ads::onRewardedVideoAdUnavailable.Subscribe([this] { RewardedVideoOnAdUnavailable(); });
    rewardedShowFailed_ = Ads::onRewardedVideoAdShowFailed.Subscribe(
        [this](const pkg::AdError& error, const pkg::AdInfo& info) { RewardedVideoOnAdShowFailedEvent(error, info); });
    rewarded_ = Ads::onRewardedVideoAdRewarded.Subscribe(
        [this](const pkg::AdPlacement& placement, const pkg::AdInfo& info) {
            RewardedVideoOnAdRewardedEvent(placement, info);
        });
    interstitialLoadFailed_ = Ads::onInterstitialAdLoadFailed.Subscribe(
        [this](const pkg::AdError& error) { InterstitialOnAdLoadFailed(error); });
    interstitialShowFailed_ = Ads::onInterstitialAdShowFailed.Subscribe(
        [this](const pkg::AdError& error, const pkg::AdInfo& info) { InterstitialOnAdShowFailedEvent(error, info); });
    interstitialClosed_ = Ads::onInterstitialAdClosed.Subscribe(
        [this](const pkg::AdInfo& info) { InterstitialOnAdClosedEvent(info); });
}

// Enabled again later, the controller subscribes afresh; keeping the old subscriptions too would
// handle every event twice.
void AdsController::OnDisable() { Unsubscribe(); }

// Only the run's controller keeps its object across scene loads; a duplicate must not keep a
// second object alive.
void AdsController::Start() {
    if (!duplicate_) engine::Object::DontDestroyOnLoad(gameObject());
}

// A duplicate stays silent so that the SDK hears of each pause from one controller.
void AdsController::OnApplicationPause(bool pauseStatus) {
    if (duplicate_) return;
    Debug::Log(std::string("Ads: application paused: ") + (pauseStatus ? "true" : "false"));
    Ads::SetApplicationPaused(pauseStatus);
}

void AdsController::RewardedVideoOnAdClosedEvent(const pkg::AdInfo& adInfo) {
    Debug::Log("Ads: rewarded video closed: " + adInfo.ToString());
    StartCoroutine(RewardedAdLoadDelay());
}

// Asks for a video after the same wait as a closed one, so the controller keeps trying without a
// player's action.
void AdsController::RewardedVideoOnAdUnavailable() {
    Debug::Log("Ads: rewarded video unavailable");
    StartCoroutine(RewardedAdLoadDelay());
}

void AdsController::RewardedVideoOnAdShowFailedEvent(const pkg::AdError& error, const pkg::AdInfo& adInfo) {
    Debug::Log("Ads: rewarded video failed to show: " + error.ToString() + ", " + adInfo.ToString());
    StartCoroutine(RewardedAdLoadDelay());
}

// Starts no reload, because the closing event of the same video does that; a second one here would
// request two videos for one watched.
void AdsController::RewardedVideoOnAdRewardedEvent(const pkg::AdPlacement& placement, const pkg::AdInfo& adInfo) {
    Debug::Log("Ads: rewarded video rewarded: " + placement.ToString() + ", " + adInfo.ToString());
    // Only the level selection pays a reward; a video watched elsewhere (the revive offer) pays
    // at its own button instead.
    if (LevelSelectionScript* levelSelection = LevelSelectionScript::_instance.get()) levelSelection->VideoReward();
}

// While loading keeps failing, each failure event leads to one more attempt three seconds later,
// so the retries are spaced out rather than immediate.
void AdsController::InterstitialOnAdLoadFailed(const pkg::AdError& error) {
    Debug::Log("Ads: interstitial failed to load: " + error.ToString());
    StartCoroutine(InterstitialAdDelay());
}

void AdsController::InterstitialOnAdShowFailedEvent(const pkg::AdError& error, const pkg::AdInfo& adInfo) {
    Debug::Log("Ads: interstitial failed to show: " + error.ToString() + ", " + adInfo.ToString());
    StartCoroutine(InterstitialAdDelay());
}

void AdsController::InterstitialOnAdClosedEvent(const pkg::AdInfo& adInfo) {
    Debug::Log("Ads: interstitial closed: " + adInfo.ToString());
    StartCoroutine(InterstitialAdDelay());
}

// Each call is a wait of its own: two events one second apart give two load requests, also one
// second apart.
engine::Coroutine AdsController::RewardedAdLoadDelay() {
    co_await engine::WaitForSeconds{kReloadDelaySeconds};
    Ads::LoadRewardedVideo();
}

engine::Coroutine AdsController::InterstitialAdDelay() {
    co_await engine::WaitForSeconds{kReloadDelaySeconds};
    Ads::LoadInterstitial();
}

// Zeroing the numbers afterwards keeps a second call from passing on subscriptions that have
// already ended. A duplicate, which never subscribed, passes zeros. An event added to OnEnable
// needs its line here too.
void AdsController::Unsubscribe() {
    Ads::onRewardedVideoAdClosed.Unsubscribe(rewardedClosed_);
    Ads::onRewardedVideoAdUnavailable.Unsubscribe(rewardedUnavailable_);
    Ads::onRewardedVideoAdShowFailed.Unsubscribe(rewardedShowFailed_);
    Ads::onRewardedVideoAdRewarded.Unsubscribe(rewarded_);
    Ads::onInterstitialAdLoadFailed.Unsubscribe(interstitialLoadFailed_);
    Ads::onInterstitialAdShowFailed.Unsubscribe(interstitialShowFailed_);
    Ads::onInterstitialAdClosed.Unsubscribe(interstitialClosed_);
    rewardedClosed_ = rewardedUnavailable_ = rewardedShowFailed_ = rewarded_ = 0;
    interstitialLoadFailed_ = interstitialShowFailed_ = interstitialClosed_ = 0;
}

}  // namespace game
