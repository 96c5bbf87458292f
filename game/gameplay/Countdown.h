// Countdown: the level clock. Armed with the level's limit on the first frame, it runs only while
// the trainee works at equipment (stratCountDown) and the level is started, not over and not paused,
// in game time. It shows minutes and seconds, turns orange and beeps every second in the last
// seconds of the final minute, and asks the results for their verdict once when the time is gone.
// Depends on engine/core, engine/ui, engine/animation, game/state, and through its .cpp on the
// results and the sound player.
#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class GameOverScript;
class SoundManagerScript;

class Countdown : public engine::Behaviour {
public:
    GameOverScript* gameOverScript = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    float timeLeft = 300.0f;
    // Not yet armed, or expired.
    bool stop = true;

private:
    float minutes = 0.0f;
    // Within the minute, never above 59.
    float seconds = 0.0f;

public:
    // The display; the warning pulse is the Animation on the first child of its parent.
    engine::Text* text = nullptr;

private:
    bool timerWarning = false;

public:
    // The clock may run; raised by the trainee's equipment trigger.
    bool stratCountDown = false;
    // The verdict has been asked for; never lowered within the scene.
    bool levelCheck = false;

    void Start() override;
    void Update() override;
    // Sets the time left to `from`, updates at once and starts a display refresh.
    void startTimer(float from);
    engine::Coroutine updateCoroutine();
    engine::Coroutine TimerWarningSound();

    // The display's text: minutes with at least one digit, seconds with two, each rounded to the
    // nearest whole number.
    static std::string ClockText(float minutes, float seconds);

private:
    void SetWarningPulse(bool on);
};

}  // namespace game
