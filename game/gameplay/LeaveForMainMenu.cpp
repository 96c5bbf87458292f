/*
 * Resets the level's statics and raises the menu's flags while the loading picture shows; loading
 * the scene stays with the caller.
 */
#include "game/gameplay/LeaveForMainMenu.h"

#include "engine/core/GameObject.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"

namespace game {

void LeaveForMainMenu(engine::GameObject* loadingPicture) {
    GameConstants::ResetAllStatic();
    GameConstants::goingToLevelSelection = false;
    loadingPicture->SetActive(true);
    CrossSceneFlags::needToShow = true;
}

}  // namespace game
