// HouseAdvert: the advert the simulated network shows, drawn with the engine's UI on a canvas above
// everything else. An interstitial is a full-screen card whose close button appears after a short
// wait; a rewarded video counts down and then ends by itself, its reward earned. Either one closes
// by itself after a safety timeout, so an advert never holds the game for good.
//
// Its timers run on real time (the game is usually paused underneath). The view knows nothing of
// the SDK: it reports how it ended through `onEnded`, once, and then removes itself.
//
// Depends on engine/core and engine/ui.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pkg {

class HouseAdvert : public engine::Behaviour {
public:
    enum class Kind { Interstitial, RewardedVideo };
    enum class Ending { Closed, Rewarded, TimedOut };

    static constexpr float kCloseButtonDelaySeconds = 2.0f;
    static constexpr float kRewardedVideoSeconds = 5.0f;
    static constexpr float kSafetyTimeoutSeconds = 30.0f;
    static constexpr int kSortingOrder = 30000;

    // Puts an advert on screen, on its own canvas that survives scene loads.
    static HouseAdvert* Show(Kind kind, const std::string& title, const std::string& tagline,
                             std::function<void(Ending)> onEnded);

    Kind kind() const { return kind_; }
    bool closeButtonShown() const;
    // Whole seconds left on a rewarded video's countdown.
    int secondsLeft() const;

    // Ends the advert as the player's close does (before a rewarded video's end: no reward).
    void Close();

    // Set while the application is in the background: the advert's time stands still.
    bool timersHeld = false;

    void Update() override;

private:
    void Build(const std::string& title, const std::string& tagline);
    void End(Ending ending);
    bool Passed(float seconds) const { return elapsed_ + 1e-6 >= seconds; }

    Kind kind_ = Kind::Interstitial;
    std::function<void(Ending)> onEnded_;
    double elapsed_ = 0.0;  // real seconds on screen
    bool ended_ = false;
    engine::GameObject* closeButton_ = nullptr;
    engine::Text* countdown_ = nullptr;
};

}  // namespace pkg
