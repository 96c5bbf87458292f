// MenuRun: the autoplay bot on the "MainMenu" scene: from the main menu to the level selection, the
// wanted level chosen and started; any panel in the way (settings, exit question) closed as a
// player would close it.
// Depends on the bot's eyes and hands.
#pragma once

#include <optional>
#include <string>

namespace scenes::autoplay {

class BotHands;

class MenuRun {
public:
    explicit MenuRun(int level) : level_(level) {}

    // One look at the screen and at most one act.
    void Act(BotHands& hands);
    // Why the way to the level is closed (the level is locked); nothing while all goes well.
    const std::optional<std::string>& blocked() const { return blocked_; }
    // What the bot does here, for messages.
    const char* doing() const { return doing_; }

private:
    int level_;
    bool chosen_ = false;
    bool started_ = false;
    std::optional<std::string> blocked_;
    const char* doing_ = "looking at the main menu";
};

}  // namespace scenes::autoplay
