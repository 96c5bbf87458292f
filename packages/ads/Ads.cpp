/*
 * Simulates an ad network as a state machine that Tick advances once a frame. A load sets a due
 * time on its slot, a later Tick fills the slot or fails it, and Show uses the waiting advert up
 * and puts it on screen. The advert's callback, or a Tick that finds the advert gone, ends the
 * showing. All of this shares the single State behind S(), and outcomes are queued there as
 * closures that Tick runs last, so handlers are not entered from inside the call that caused them.
 */
#include "packages/ads/Ads.h"

#include "packages/ads/HouseAdvert.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/system/Settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace pkg {
namespace {

using engine::Debug;

// The house adverts the simulated network rotates through.
struct Creative {
    const char* title;
    const char* tagline;
};
constexpr Creative kCreatives[] = {
    {"Harbour Tycoon", "Build the busiest port on the coast."},
    {"Puzzle Garden", "Grow flowers one clever move at a time."},
    {"Rally Ridge", "Mountain roads, no brakes, pure speed."},
    {"Sky Chef", "Cook for the clouds in a floating kitchen."},
};

// One kind of advert: its load in flight or the advert waiting to be shown.
struct Slot {
    explicit Slot(const char* unitName) : unit(unitName) {}
    const char* unit;
    bool loading = false;
    double due = 0.0;  // real time the load completes
    bool ready = false;
    AdInfo waiting;
    int creative = 0;  // index into kCreatives of the waiting advert
    int loads = 0;  // load attempts so far, for the fill rules
};

// The defaults double as fallbacks: ReadSimulation starts from a fresh one and leaves a field
// alone when its setting cannot be used.
struct Simulation {
    double fillRate = 1.0;
    double loadDelaySeconds = 1.0;
    int failEveryNth = 0;
    double interstitialMinSeconds = 120.0;
};

struct State {
    bool initRequested = false;
    bool initialized = false;
    bool pauseGame = false;
    bool applicationPaused = false;
    Slot interstitial = Slot("interstitial");
    Slot rewarded = Slot("rewarded_video");
    // Real time the last interstitial went on screen, for the frequency cap.
    bool interstitialShown = false;
    // Means something only once interstitialShown is set; without that flag the initial 0 would
    // read as an advert shown at time 0 and cap the first minutes of a run.
    double interstitialShownAt = 0.0;

    // Weak because the advert's object can be destroyed from elsewhere; Tick takes an empty
    // reference during a showing as its end.
    engine::WeakRef<HouseAdvert> advert;
    bool showing = false;
    // Goes up with every showing, so an ending reported for an earlier advert cannot close the
    // current one.
    uint64_t showId = 0;
    HouseAdvert::Kind showingKind = HouseAdvert::Kind::Interstitial;
    AdInfo showingInfo;
    bool pausedTime = false;
    // The last nonzero time scale seen by HoldTime or ReleaseTime, given back when the hold ends.
    float restoreTimeScale = 1.0f;

    // Shared by both slots, so the creatives rotate and the instance ids count across
    // interstitials and rewarded videos together.
    int instances = 0;
    std::vector<std::function<void()>> pending;
    std::set<std::string> warned;
};

State& S() {
    static State state;
    return state;
}

void Queue(std::function<void()> event) { S().pending.push_back(std::move(event)); }

// Remembers the key together with its current value: settings are read again and again, so a bad
// value warns once, but changing it to another bad value warns anew.
void WarnOnce(const std::string& key, const std::string& message) {
    if (S().warned.insert(key + "=" + engine::Settings::GetString(key)).second) Debug::LogWarning(message);
}

Simulation ReadSimulation() {
    Simulation sim;
    // NaN serves as the default so that an unusable setting can be told from every real number, 0
    // included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string fillText = engine::Settings::GetString("ads.fillRate");
    const double fill = engine::Settings::GetDouble("ads.fillRate", nan);
    if (std::isnan(fill)) {
        WarnOnce("ads.fillRate", "Ads: ads.fillRate \"" + fillText + "\" is not a number; every load fills");
    } else if (fill < 0.0 || fill > 1.0) {
        WarnOnce("ads.fillRate", "Ads: ads.fillRate " + fillText + " is outside 0..1; using the nearest end");
        sim.fillRate = std::clamp(fill, 0.0, 1.0);
    } else {
        sim.fillRate = fill;
    }

    const std::string delayText = engine::Settings::GetString("ads.loadDelaySeconds");
    const double delay = engine::Settings::GetDouble("ads.loadDelaySeconds", nan);
    if (std::isnan(delay) || delay < 0.0) {
        WarnOnce("ads.loadDelaySeconds",
                 "Ads: ads.loadDelaySeconds \"" + delayText + "\" is not a length of time; loads take 1 s");
    } else {
        sim.loadDelaySeconds = delay;
    }

    const std::string nthText = engine::Settings::GetString("ads.failEveryNth");
    const int nth = engine::Settings::GetInt("ads.failEveryNth", -1);
    if (nth < 0) {
        WarnOnce("ads.failEveryNth",
                 "Ads: ads.failEveryNth \"" + nthText + "\" is not a count of 0 or more; no load is failed on purpose");
    } else {
        sim.failEveryNth = nth;
    }

    const std::string capText = engine::Settings::GetString("ads.interstitialMinSeconds");
    const double cap = engine::Settings::GetDouble("ads.interstitialMinSeconds", nan);
    if (std::isnan(cap) || cap < 0.0) {
        WarnOnce("ads.interstitialMinSeconds", "Ads: ads.interstitialMinSeconds \"" + capText +
                                                   "\" is not a length of time; interstitials come 120 s apart");
    } else {
        sim.interstitialMinSeconds = cap;
    }
    return sim;
}

// The network's frequency cap: an interstitial waiting to be shown is held back until this long
// after the last one went on screen.
bool InterstitialCapped() {
    const State& s = S();
    // Settings are read on each call, so a changed cap applies at once. With 120 s, an advert
    // shown at 50 is capped at 169 and free at 170; the 1e-9 keeps rounding from holding it back
    // at exactly 170.
    return s.interstitialShown &&
           engine::Time::unscaledTime - s.interstitialShownAt + 1e-9 < ReadSimulation().interstitialMinSeconds;
}

// Whether the load numbered `n` (from 1) fills: every Nth fails, and of the rest a share of
// fillRate fills, spread evenly so the first load fills whenever the rate is above 0.
bool Fills(int n, const Simulation& sim) {
    if (sim.failEveryNth > 0 && n % sim.failEveryNth == 0) return false;
    // Total fills due among the first `count` loads; load n fills when that total steps up. At a
    // rate of 0.3 the totals for 1 to 7 are 1, 1, 1, 2, 2, 2, 3, so loads 1, 4 and 7 fill. The
    // 1e-9 stops a product a hair above a whole number from rounding up one load too early.
    const auto filledBy = [&](int count) { return std::ceil(count * sim.fillRate - 1e-9); };
    return filledBy(n) > filledBy(n - 1);
}

void FillSlot(Slot& slot) {
    State& s = S();
    // The index uses the count before the increment and the id the count after it: the first
    // advert is creative 0 and "house-1", the fifth wraps round to creative 0 as "house-5".
    slot.creative = s.instances % static_cast<int>(std::size(kCreatives));
    ++s.instances;
    slot.waiting = AdInfo{};
    slot.waiting.adUnit = slot.unit;
    slot.waiting.instanceId = "house-" + std::to_string(s.instances);
    slot.waiting.creative = kCreatives[slot.creative].title;
    slot.ready = true;
}

void LoadFailed(Slot& slot, const AdError& error) {
    Debug::Log(std::string("Ads: ") + slot.unit + " load failed (" + error.ToString() + ")");
    // The slot's address tells the kind, so callers must pass the slots inside State, not copies.
    // The rewarded event carries no error; its reason appears only in the log.
    if (&slot == &S().interstitial) {
        Queue([error] { Ads::onInterstitialAdLoadFailed.Invoke(error); });
    } else {
        Queue([] { Ads::onRewardedVideoAdUnavailable.Invoke(); });
    }
}

void StartLoad(Slot& slot) {
    // Init only records a request that the next Tick completes, so a load asked for straight after
    // Init fails here instead of waiting.
    if (!S().initialized) {
        LoadFailed(slot, {AdError::kNotInitialised, "the SDK is not initialised yet"});
        return;
    }
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    // Unscaled time lets a load finish while the time scale is held at 0.
    slot.due = engine::Time::unscaledTime + ReadSimulation().loadDelaySeconds;
}

void CompleteLoad(Slot& slot) {
    if (!slot.loading || engine::Time::unscaledTime + 1e-9 < slot.due) return;
    slot.loading = false;
    // Attempts are numbered from 1 as they complete. A failed one leaves the slot neither loading
    // nor ready, so the game may ask again; nothing here retries by itself.
    if (!Fills(++slot.loads, ReadSimulation())) {
        LoadFailed(slot, {AdError::kNoFill, "no advert to show right now"});
        return;
    }
    FillSlot(slot);
    Debug::Log(std::string("Ads: ") + slot.unit + " loaded (" + slot.waiting.ToString() + ")");
}

void HoldTime() {
    State& s = S();
    // Tick repeats the hold every frame, so 0 is usually the hold's own value and is not recorded.
    // If the game sets 0.5 during an advert, the next Tick stores 0.5 and stops time again.
    if (engine::Time::timeScale != 0.0f) s.restoreTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;
    s.pausedTime = true;
}

void ReleaseTime() {
    State& s = S();
    if (!s.pausedTime) return;
    s.pausedTime = false;
    // A value the game set since the last hold is the one it wants once the advert is gone.
    if (engine::Time::timeScale != 0.0f) s.restoreTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = s.restoreTimeScale;
}

void AdvertEnded(uint64_t showId, HouseAdvert::Ending ending) {
    State& s = S();
    // The callback and Tick can both report the same ending; the first one clears `showing` and
    // the second stops here, so events are queued once.
    if (!s.showing || s.showId != showId) return;
    s.showing = false;
    ReleaseTime();
    // Copied because the queued events run later, when another showing may have replaced
    // showingInfo.
    const AdInfo info = s.showingInfo;
    if (ending == HouseAdvert::Ending::TimedOut)
        Debug::LogWarning("Ads: advert closed by the safety timeout (" + info.ToString() + ")");
    if (s.showingKind == HouseAdvert::Kind::Interstitial) {
        Debug::Log("Ads: interstitial closed (" + info.ToString() + ")");
        Queue([info] { Ads::onInterstitialAdClosed.Invoke(info); });
        return;
    }
    if (ending == HouseAdvert::Ending::Rewarded) {
        const AdPlacement placement;
        Debug::Log("Ads: rewarded video earned its reward (" + placement.ToString() + ")");
        // Queued ahead of the closed event, so handlers learn of the reward before they hear that
        // the video is gone.
        Queue([placement, info] { Ads::onRewardedVideoAdRewarded.Invoke(placement, info); });
    }
    Debug::Log("Ads: rewarded video closed (" + info.ToString() + ")");
    Queue([info] { Ads::onRewardedVideoAdClosed.Invoke(info); });
}

void Show(Slot& slot, HouseAdvert::Kind kind) {
    State& s = S();
    const bool interstitial = kind == HouseAdvert::Kind::Interstitial;
    AdError error;
    // The first obstacle found is the one reported. A refusal leaves the slot untouched, so a
    // capped interstitial stays loaded for a later try.
    if (s.showing) {
        error = {AdError::kAlreadyShowing, "another advert is on screen"};
    } else if (!slot.ready) {
        error = {AdError::kNotReady, std::string("no ") + slot.unit + " is loaded"};
    } else if (interstitial && InterstitialCapped()) {
        error = {AdError::kFrequencyCapped, "the last interstitial was shown too recently"};
    }
    if (error.code != 0) {
        AdInfo info;
        info.adUnit = slot.unit;
        Debug::Log(std::string("Ads: ") + slot.unit + " show failed (" + error.ToString() + ")");
        if (interstitial) {
            Queue([error, info] { Ads::onInterstitialAdShowFailed.Invoke(error, info); });
        } else {
            Queue([error, info] { Ads::onRewardedVideoAdShowFailed.Invoke(error, info); });
        }
        return;
    }

    // Freed as the advert goes up, so the next one can load during the showing; that is why the
    // info is copied out of the slot below.
    slot.ready = false;
    if (interstitial) {
        s.interstitialShown = true;
        s.interstitialShownAt = engine::Time::unscaledTime;
    }
    s.showing = true;
    s.showingKind = kind;
    s.showingInfo = slot.waiting;
    const uint64_t showId = ++s.showId;
    const Creative& creative = kCreatives[slot.creative];
    Debug::Log(std::string("Ads: showing ") + slot.unit + " (" + s.showingInfo.ToString() + ")");
    HouseAdvert* advert = HouseAdvert::Show(kind, creative.title, creative.tagline,
                                            [showId](HouseAdvert::Ending ending) { AdvertEnded(showId, ending); });
    // An advert opened while the application is paused must start with its timers held, since
    // SetApplicationPaused reaches only one that already exists.
    advert->timersHeld = s.applicationPaused;
    s.advert = advert;
    if (s.pauseGame) HoldTime();
}

}  // namespace

// Start-up comes before the loads and delivery comes last, so whatever these steps queue goes out
// in the same frame.
void Ads::Tick() {
    State& s = S();
    if (s.initRequested && !s.initialized) {
        s.initialized = true;
        Debug::Log("Ads: SDK initialisation completed");
        Queue([] { Ads::onSdkInitializationCompleted.Invoke(); });
    }
    CompleteLoad(s.interstitial);
    CompleteLoad(s.rewarded);
    if (s.showing && !s.advert.get()) {
        // Its canvas ended with everything else (the run is shutting down or being reset).
        AdvertEnded(s.showId, HouseAdvert::Ending::Closed);
    }
    if (s.showing && s.pauseGame) HoldTime();

    std::vector<std::function<void()>> events;
    // Handlers may queue more events, for instance by asking for a load that fails. The swap sends
    // those to an empty list for the next Tick and keeps this loop's vector unchanged.
    events.swap(s.pending);
    for (auto& event : events) event();
}

namespace {

bool IsHexKey(const std::string& key) {
    return key.size() == 9 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void Ads::ValidateIntegration() {
    // Reading the settings also logs the warnings; the line below then shows the values in force
    // after fallbacks and clamping.
    const Simulation sim = ReadSimulation();
    std::ostringstream line;
    line << "Ads: integration check: house adverts on the engine UI; fill rate " << sim.fillRate << ", load delay "
         << sim.loadDelaySeconds << " s, interstitials at least " << sim.interstitialMinSeconds << " s apart, ";
    if (sim.failEveryNth > 0) {
        line << "every " << sim.failEveryNth << "th load fails";
    } else {
        line << "no load fails on purpose";
    }
    Debug::Log(line.str());
}

void Ads::SetPauseGame(bool pause) {
    State& s = S();
    s.pauseGame = pause;
    // With no advert up only the option is stored, and Show applies it; otherwise the hold begins
    // or ends at once.
    if (!s.showing) return;
    if (pause) {
        HoldTime();
    } else {
        ReleaseTime();
    }
}

void Ads::Init(const std::string& appKey) {
    State& s = S();
    if (appKey.empty()) {
        Debug::LogError("Ads: Init needs an application key; the SDK stays off");
        return;
    }
    if (s.initRequested) {
        Debug::LogWarning("Ads: Init called again; the SDK is already started");
        return;
    }
    if (!IsHexKey(appKey))
        Debug::LogWarning("Ads: application key \"" + appKey + "\" is not 9 lowercase hex digits; using it anyway");
    s.initRequested = true;
    Debug::Log("Ads: initialising with application key " + appKey);
}

bool Ads::isInitialized() { return S().initialized; }

void Ads::LoadInterstitial() { StartLoad(S().interstitial); }
bool Ads::IsInterstitialReady() { return S().interstitial.ready && !InterstitialCapped(); }
void Ads::ShowInterstitial() { Show(S().interstitial, HouseAdvert::Kind::Interstitial); }

void Ads::LoadRewardedVideo() { StartLoad(S().rewarded); }
bool Ads::IsRewardedVideoAvailable() { return S().rewarded.ready; }
void Ads::ShowRewardedVideo() { Show(S().rewarded, HouseAdvert::Kind::RewardedVideo); }

void Ads::SetApplicationPaused(bool paused) {
    State& s = S();
    s.applicationPaused = paused;
    Debug::Log(std::string("Ads: application paused: ") + (paused ? "true" : "false"));
    if (HouseAdvert* advert = s.advert.get()) advert->timersHeld = paused;
}

bool Ads::isApplicationPaused() { return S().applicationPaused; }

bool Ads::isAdvertShowing() { return S().showing; }

bool Ads::CloseAdvert() {
    State& s = S();
    HouseAdvert* advert = s.advert.get();
    if (!s.showing || !advert) return false;
    advert->Close();
    return true;
}

void Ads::Reset() {
    State& s = S();
    // Must precede the new State, which drops the only reference kept here to the advert.
    if (HouseAdvert* advert = s.advert.get()) engine::Object::Destroy(advert->gameObject());
    s = State{};
    // The handler lists are static members of Ads, outside State, so each has to be cleared by
    // hand; a new event needs its line here.
    onSdkInitializationCompleted.Clear();
    onInterstitialAdLoadFailed.Clear();
    onInterstitialAdShowFailed.Clear();
    onInterstitialAdClosed.Clear();
    onRewardedVideoAdClosed.Clear();
    onRewardedVideoAdUnavailable.Clear();
    onRewardedVideoAdShowFailed.Clear();
    onRewardedVideoAdRewarded.Clear();
}

}  // namespace pkg
