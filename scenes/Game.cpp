#include "scenes/Game.h"

#include "engine/automation/StateDump.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/state/GameConstants.h"
#include "packages/ads/Ads.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/automation/MoveCommand.h"
#include "scenes/automation/WalkToCommand.h"
#include "scenes/gameplay/MusicFolder.h"

namespace scenes {

bool InstallGame(const GameStart& start, std::string& firstScene, std::string& error) {
    engine::SceneManager::Register("Splash", BuildSplash);
    engine::SceneManager::Register("MainMenu", BuildMainMenu);
    engine::SceneManager::Register("GamePlay", BuildGamePlay);

    engine::StateDump::SetFlagProvider([] { return game::GameConstants::Members(); });
    // A gamepad's buttons for the keys the game reads: Y boards and leaves like F, Start and B are
    // the phone's back key (pause in play, the exit dialog on the menu), the left stick pressed in
    // runs, Back changes the driving camera and X takes the selfie while the phone's camera is up.
    engine::Input::BindKey("gamepad y", "f");
    engine::Input::BindKey("gamepad start", "escape");
    engine::Input::BindKey("gamepad b", "escape");
    engine::Input::BindKey("gamepad left stick", "left shift");
    engine::Input::BindKey("gamepad back", "c");
    engine::Input::BindKey("gamepad x", "k");
    RegisterMoveCommand();
    RegisterWalkToCommand();
    pkg::Ads::RegisterAutomation();

    firstScene = "Splash";
    if (!start.scene.empty()) {
        if (!engine::SceneManager::IsRegistered(start.scene)) {
            error = "no scene named \"" + start.scene + "\" (scenes: Splash, MainMenu, GamePlay)";
            return false;
        }
        firstScene = start.scene;
    }
    if (start.level) game::GameConstants::levelNo = *start.level;
    SetMusicFolder(start.musicFolder);
    return true;
}

}  // namespace scenes
