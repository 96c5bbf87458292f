// AdsController: listens to the ad SDK's advert events for the whole run. Every used-up or failed
// advert is reloaded three seconds later (each event its own wait, no limit), the rewarded video's
// reward unlocks a level through the level selection while that screen exists, and the app's pause
// state is passed on to the SDK.
//
// One controller per run: it keeps its object across scene loads, and a second copy (a scene
// holding one loaded again) removes itself before it subscribes, so no advert event is handled
// twice and no reward paid twice. Its subscriptions last while it is enabled.
// Depends on engine/core and the ad package; game/menus for the level selection.
#pragma once

#include "packages/ads/AdDescriptions.h"
#include "packages/ads/AdEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

#include <cstdint>

namespace game {

class AdsController : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;

    void RewardedVideoOnAdClosedEvent(const pkg::AdInfo& adInfo);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(const pkg::AdError& error, const pkg::AdInfo& adInfo);
    void RewardedVideoOnAdRewardedEvent(const pkg::AdPlacement& placement, const pkg::AdInfo& adInfo);
    void InterstitialOnAdLoadFailed(const pkg::AdError& error);
    void InterstitialOnAdShowFailedEvent(const pkg::AdError& error, const pkg::AdInfo& adInfo);
    void InterstitialOnAdClosedEvent(const pkg::AdInfo& adInfo);

    engine::Coroutine RewardedAdLoadDelay();
    engine::Coroutine InterstitialAdDelay();

    // The run's controller, or null before the first one started or after it ended.
    static AdsController* live() { return live_.get(); }

private:
    void Unsubscribe();

    static inline engine::WeakRef<AdsController> live_;
    bool duplicate_ = false;
    // The subscriptions while enabled; 0 for none.
    std::uint64_t rewardedClosed_ = 0;
    std::uint64_t rewardedUnavailable_ = 0;
    std::uint64_t rewardedShowFailed_ = 0;
    std::uint64_t rewarded_ = 0;
    std::uint64_t interstitialLoadFailed_ = 0;
    std::uint64_t interstitialShowFailed_ = 0;
    std::uint64_t interstitialClosed_ = 0;
};

}  // namespace game
