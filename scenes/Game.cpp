#include "scenes/Game.h"

#include "engine/automation/StateDump.h"
#include "engine/core/SceneManager.h"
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
