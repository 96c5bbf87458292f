/*
 * Runs one command at a time: Do starts it, Step carries it on each frame, and both go through
 * Advance, which notes the outcome and begins the rest. LetGo cuts across this and drops the
 * command without recording a result.
 */
#include "scenes/autoplay/BotHands.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "packages/character/MovementInput.h"
#include "scenes/autoplay/BotEyes.h"

namespace scenes::autoplay {

bool BotHands::Busy() const { return current_ || engine::Time::unscaledTime < restUntil_; }

void BotHands::Do(std::vector<std::string> words, double restSeconds) {
    if (words.size() == 2 && words[0] == "press") {
        // Remembered now because the control may be gone by the time LetGo has to lift the
        // pointer.
        if (engine::GameObject* control = Seen(words[1])) pressedAt_ = engine::EventSystem::ScreenCenterOf(control);
    } else if (words.size() == 2 && words[0] == "release") {
        pressedAt_.reset();
    }
    current_ = std::make_unique<engine::CommandCall>(std::move(words));
    lastCommand_ = current_->text();
    rest_ = restSeconds;
    // The first step runs at once, so a command that needs one step is over before Do returns.
    Advance();
}

void BotHands::Step() {
    if (current_) Advance();
}

// The later end wins, so a short rest never cuts a longer one.
void BotHands::Rest(double seconds) { restUntil_ = std::max(restUntil_, engine::Time::unscaledTime + seconds); }

void BotHands::Advance() {
    engine::CommandResult result = current_->Step();
    if (result.kind == engine::CommandResult::Kind::Again) return;
    if (result.kind == engine::CommandResult::Kind::Fail || result.kind == engine::CommandResult::Kind::Error) {
        failure_ = current_->text() + ": " + result.message;
        ++failuresInARow_;
    } else {
        failuresInARow_ = 0;
    }
    current_.reset();
    Rest(rest_);
}

std::optional<std::string> BotHands::TakeFailure() {
    std::optional<std::string> failure = std::move(failure_);
    failure_.reset();
    return failure;
}

void BotHands::LetGo() {
    current_.reset();
    // Set directly, since Rest can only lengthen a rest.
    restUntil_ = engine::Time::unscaledTime;
    pkg::MovementInput::ClearInjected();
    if (pressedAt_) engine::Input::FeedPointer(*pressedAt_, false);
    pressedAt_.reset();
}

}  // namespace scenes::autoplay
