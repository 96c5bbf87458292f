// BotHands: the autoplay bot's hands. They run one automation command at a time (click, press,
// release, move, type, walkto, ad close) exactly as a script line runs it, so the bot reaches the
// game through the event paths a player's taps and thumb take. After each act they rest for a
// player's reaction time, in real seconds, so that adverts and pauses cannot rush them.
// Depends on engine/automation, engine/input, engine/ui and the character package.
#pragma once

#include "engine/automation/ScriptRunner.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenes::autoplay {

class BotHands {
public:
    // A glance and a tap: the rest after an act on a menu or a dialog.
    static constexpr double kReactionSeconds = 0.35;

    // A command under way, or resting after one.
    bool Busy() const;
    // Starts `words` (a script line's words) now and rests `restSeconds` once it is over. Call only
    // while not Busy.
    void Do(std::vector<std::string> words, double restSeconds = kReactionSeconds);
    // Runs the command under way a frame further; call before every frame.
    void Step();
    // Rests without acting (a player looking at a new screen).
    void Rest(double seconds);
    // The last command that failed and why, once; nothing when all went well since the last call.
    std::optional<std::string> TakeFailure();
    // Commands that failed since the last one that went well.
    int failuresInARow() const { return failuresInARow_; }
    // Lets go of all that is held and stops what is under way: the movement input, a pressed pointer
    // even where its control has since gone from the screen, a walk, a rest.
    void LetGo();
    // What the hands do or did last, for messages.
    const std::string& lastCommand() const { return lastCommand_; }

private:
    void Advance();

    std::unique_ptr<engine::CommandCall> current_;
    double rest_ = 0;
    double restUntil_ = 0;
    std::optional<std::string> failure_;
    int failuresInARow_ = 0;
    std::string lastCommand_;
    std::optional<glm::vec2> pressedAt_;
};

}  // namespace scenes::autoplay
