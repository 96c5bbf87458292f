/*
 * Counts the level's time down every frame and writes it to the display on a slower beat. Start
 * arms the clock through startTimer; Update then derives minutes and seconds from timeLeft, and
 * updateCoroutine turns them into text until stop is set. Expiry and the warning are both decided
 * in Update.
 */
#include "game/gameplay/Countdown.h"

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/LevelIndex.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace game {

namespace {

// A clock started with no level chosen (a development start) runs this long.
constexpr float kNoLevelSeconds = 1000.0f;
constexpr float kDisplayRefreshSeconds = 0.2f;
constexpr float kBeepSeconds = 1.0f;
// The warning starts below this many seconds of the final minute and ends above it.
constexpr float kWarningSeconds = 11.0f;
// Keeps ClockText from rounding up to 60: 119.7 seconds left give 1 minute and 59.7 seconds, shown
// as 1:59 instead of 1:60.
constexpr float kMaxShownSeconds = 59.0f;
constexpr glm::vec4 kWarningColour{1.0f, 111.0f / 255.0f, 0.0f, 1.0f};
constexpr glm::vec4 kNormalColour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

std::string Countdown::ClockText(float minutes, float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", static_cast<int>(engine::RoundHalfAwayFromZero(minutes)),
                  static_cast<int>(engine::RoundHalfAwayFromZero(seconds)));
    return buffer;
}

void Countdown::Start() {
    if (GameConstants::levelNo <= 0) {
        startTimer(kNoLevelSeconds);
        return;
    }
    startTimer(static_cast<float>(LevelConstants::levelTime[LevelIndex(GameConstants::levelNo)]));
}

// stop must be lowered first, since both Update and the refresh loop end at once while it is set.
void Countdown::startTimer(float from) {
    stop = false;
    timeLeft = from;
    Update();
    StartCoroutine(updateCoroutine());
}

void Countdown::Update() {
    if (GameConstants::isGameOver || GameConstants::isGamePause || !GameConstants::isGameStarted || !stratCountDown ||
        stop)
        return;
    timeLeft -= engine::Time::deltaTime;
    minutes = std::floor(timeLeft / 60.0f);
    seconds = std::min(std::fmod(timeLeft, 60.0f), kMaxShownSeconds);

    // Exactly 0 seconds left still counts as minute 0; the first value below it, such as -0.01,
    // floors to minute -1 and ends the clock. levelCheck stays set when the clock is armed again,
    // so a second expiry asks for no second verdict.
    if (minutes < 0.0f) {
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
        if (!levelCheck) {
            levelCheck = true;
            gameOverScript->CountCheck();
        }
    }

    // timerWarning lets this branch run once per warning, so only one chain of beeps starts.
    // Arming the clock with 60 more seconds lifts seconds above 11 and clears the warning below.
    if (minutes == 0.0f && seconds < kWarningSeconds && !timerWarning) {
        text->color = kWarningColour;
        SetWarningPulse(true);
        timerWarning = true;
        StartCoroutine(TimerWarningSound());
    } else if (seconds > kWarningSeconds) {
        text->color = kNormalColour;
        SetWarningPulse(false);
        timerWarning = false;
    }
}

engine::Coroutine Countdown::updateCoroutine() {
    while (!stop) {
        text->text = ClockText(minutes, seconds);
        co_await engine::WaitForSeconds{kDisplayRefreshSeconds};
    }
}

// Each beep starts the next after a second. The check at the top ends the chain, so a cleared
// warning takes effect at the next beep.
engine::Coroutine Countdown::TimerWarningSound() {
    if (GameConstants::isGameOver || GameConstants::isGamePause || !timerWarning) co_return;
    soundManager_Script->PlayAudioClip("timerWarning");
    co_await engine::WaitForSeconds{kBeepSeconds};
    StartCoroutine(TimerWarningSound());
}

// Does nothing when the text has no parent or the first child carries no Animation.
void Countdown::SetWarningPulse(bool on) {
    engine::Transform* display = text->transform()->parent();
    if (!display || display->childCount() == 0) return;
    if (auto* pulse = display->GetChild(0)->gameObject()->GetComponent<engine::Animation>()) pulse->SetEnabled(on);
}

}  // namespace game
