// Ads: the ad mediation SDK's agent — start-up, interstitials, rewarded videos and their events.
//
// The network behind it is simulated: it serves house adverts drawn with the engine's UI (see
// HouseAdvert.h). Loads complete after `ads.loadDelaySeconds` of real time; whether one fills is
// decided by `ads.fillRate` (the share of loads that fill, spread evenly: 0.5 fills the 1st, 3rd,
// 5th ... load) and `ads.failEveryNth` (every Nth load of a kind fails; 0 never), all read from
// engine Settings at each load. Like a real network it caps how often interstitials come: until
// `ads.interstitialMinSeconds` of real time (120 by default) have passed since the last one went on
// screen, a loaded interstitial reports not ready (and showing it fails). Nothing is random, so a
// headless run is the same run every time.
//
// Every event reaches its handlers later on the main thread, at the end of a frame, in the order
// it happened; never inside the call that caused it. Showing an advert that is not ready raises
// the kind's show-failed event. With SetPauseGame(true) the time scale is 0 while an advert is on
// screen and gets back the value the game last gave it once the advert is gone.
//
//   Ads::onSdkInitializationCompleted.Subscribe([] { Ads::LoadInterstitial(); });
//   Ads::Init(Settings::GetString("ads.appKey"));
//   if (Ads::IsInterstitialReady()) Ads::ShowInterstitial();
//
// Depends on engine/core, engine/ui, engine/system (settings) and engine/automation (`ad close`).
#pragma once

#include "packages/ads/AdDescriptions.h"
#include "packages/ads/AdEvent.h"

#include <string>

namespace pkg {

class Ads {
public:
    // --- Start-up --------------------------------------------------------------------------
    // Logs what the integration is set up with and every setting it cannot use as given.
    static void ValidateIntegration();
    // Whether the time scale is held at 0 while an advert shows.
    static void SetPauseGame(bool pause);
    // Starts the SDK with the application key; onSdkInitializationCompleted follows. An empty key
    // is refused with an error line; a second call is ignored with a warning.
    static void Init(const std::string& appKey);
    static bool isInitialized();

    // --- Interstitials ---------------------------------------------------------------------
    // Loads one advert; a load already under way or an advert already waiting makes it a no-op.
    static void LoadInterstitial();
    // Loaded, and not held back by the frequency cap.
    static bool IsInterstitialReady();
    // Shows the loaded advert, which is used up by it.
    static void ShowInterstitial();

    // --- Rewarded videos -------------------------------------------------------------------
    static void LoadRewardedVideo();
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    // --- Application state -----------------------------------------------------------------
    // The app went to the background (true) or came back (false); an advert on screen stands
    // still meanwhile.
    static void SetApplicationPaused(bool paused);
    static bool isApplicationPaused();

    // --- The advert on screen ---------------------------------------------------------------
    static bool isAdvertShowing();
    // Closes the advert on screen as the player's close does: a rewarded video closed before its
    // end earns nothing. False when none is showing.
    static bool CloseAdvert();

    // --- Events ----------------------------------------------------------------------------
    static inline AdEvent<> onSdkInitializationCompleted;
    static inline AdEvent<const AdError&> onInterstitialAdLoadFailed;
    static inline AdEvent<const AdError&, const AdInfo&> onInterstitialAdShowFailed;
    static inline AdEvent<const AdInfo&> onInterstitialAdClosed;
    static inline AdEvent<const AdInfo&> onRewardedVideoAdClosed;
    static inline AdEvent<> onRewardedVideoAdUnavailable;
    static inline AdEvent<const AdError&, const AdInfo&> onRewardedVideoAdShowFailed;
    static inline AdEvent<const AdPlacement&, const AdInfo&> onRewardedVideoAdRewarded;

    // --- Engine hooks ----------------------------------------------------------------------
    // The end-of-frame step (the frame's advert system): the SDK's work that completes later,
    // then the events of this frame.
    static void Tick();
    // Registers the script command `ad close` (close the advert on screen, if one is).
    static void RegisterAutomation();
    // Forgets every advert, subscription, option and pending event (tests).
    static void Reset();
};

}  // namespace pkg
