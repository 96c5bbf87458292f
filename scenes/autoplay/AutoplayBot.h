// AutoplayBot: `trevanto --autoplay [LEVELS]`. A bot that plays the game from the splash through the
// menus and levels 1 to LEVELS only through the automation's input, as a player would: taps at
// controls, a thumb on the joystick, typed text. It reads the screen before every frame and does
// what a player does there (MenuRun on the menus, LevelRun in a level), closes adverts when their
// close button shows, and prints one line a level to stdout. After the game's last level it
// presses restart and checks that the level plays again.
//
// It ends the run with 0 when every level was completed, and with 1 and a message on stderr when a
// level failed or the bot could not go on (stuck on a screen, a level not the one expected).
// Depends on the scenes' automation commands, the ad package and game/state.
#pragma once

#include "scenes/autoplay/BotHands.h"
#include "scenes/autoplay/LevelRun.h"
#include "scenes/autoplay/MenuRun.h"

#include "engine/core/WeakRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {
class GamePlayScript;
}  // namespace game

namespace scenes::autoplay {

class AutoplayBot {
public:
    explicit AutoplayBot(int levels);

    // Reads the screen and acts, before a frame; an exit code once the run is over.
    std::optional<int> BeforeFrame();

    // The game loop's before-frame hook running a bot for levels 1..`levels`.
    static std::function<std::optional<int>()> Hook(int levels);

private:
    std::optional<int> OnGamePlay();
    std::optional<int> OnMainMenu();
    std::optional<int> CheckLevelResult();
    // A new visit of the "GamePlay" scene: the level the game started.
    std::optional<int> BeginLevel(game::GamePlayScript* controller);
    void CloseAdvert();
    std::optional<int> Fail(const std::string& message);
    std::optional<int> Succeed();

    int levels_;
    // The first level played (0 until one starts) and the one the bot expects next.
    int firstLevel_ = 0;
    int nextLevel_ = 1;
    BotHands hands_;
    MenuRun menu_;
    std::unique_ptr<LevelRun> run_;
    engine::WeakRef<game::GamePlayScript> controller_;
    bool reported_ = false;
    bool replaying_ = false;
    int rateUsAnswers_ = 0;
    double runStartTime_ = 0;
    double advertSince_ = -1;
    double sceneSince_ = 0;
    std::string scene_;
};

}  // namespace scenes::autoplay
