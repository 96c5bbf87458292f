// AdsInitialization: starts the ad SDK with the game's application key (setting "ads.appKey") and
// loads the first interstitial and rewarded video once the SDK reports it is ready. It listens for
// that report from the moment it is enabled, before it starts the SDK, so the report cannot be missed.
// Depends on engine/core, engine/system (settings) and the ad package.
#pragma once

#include "packages/ads/AdEvent.h"

#include "engine/core/GameObject.h"

namespace game {

class AdsInitialization : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SdkInitializationCompletedEvent();

private:
    pkg::AdEvent<>::Subscription initialisationCompleted_ = 0;
};

}  // namespace game
