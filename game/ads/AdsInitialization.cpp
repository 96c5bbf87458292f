/*
 * Holds one subscription to the SDK's ready event while enabled, starts the SDK in Start, and
 * answers the event by requesting the first adverts.
 */
#include "game/ads/AdsInitialization.h"

#include "packages/ads/Ads.h"

#include "engine/core/Debug.h"
#include "engine/system/Settings.h"

namespace game {

void AdsInitialization::OnEnable() {
    initialisationCompleted_ = pkg::Ads::onSdkInitializationCompleted.Subscribe([this] { SdkInitializationCompletedEvent(); });
}

void AdsInitialization::OnDisable() {
    pkg::Ads::onSdkInitializationCompleted.Unsubscribe(initialisationCompleted_);
    initialisationCompleted_ = 0;
}

// Init comes last, so the pause setting is already made when the SDK starts.
void AdsInitialization::Start() {
    pkg::Ads::ValidateIntegration();
    pkg::Ads::SetPauseGame(true);
    pkg::Ads::Init(engine::Settings::GetString("ads.appKey"));
}

void AdsInitialization::SdkInitializationCompletedEvent() {
    engine::Debug::Log("Ads: the SDK is ready; loading the first interstitial and rewarded video");
    pkg::Ads::LoadInterstitial();
    pkg::Ads::LoadRewardedVideo();
}

}  // namespace game
