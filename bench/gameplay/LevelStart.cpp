/*
 * Brings the engine to level 1 with the objective answered and returns the level's script; the
 * order matters, as the engine is made fresh before anything is set on it.
 */
#include "LevelStart.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SceneRenderer.h"
#include "game/state/GameConstants.h"
#include "scenes/kit/SceneBuilders.h"
#include "tests/support/Engine.h"

namespace bench {

game::GamePlayScript& StartLevel1(engine::RenderBackend& backend, bool screen) {
    support::FreshEngine();
    engine::Debug::SetEchoToStderr(false);
    engine::SceneRenderer::SetScreenEnabled(screen);
    engine::RenderBackend::SetCurrent(&backend);
    engine::PlayerPrefs::DeleteAll();
    // Has to follow DeleteAll, which would wipe it.
    engine::PlayerPrefs::SetInt("PlayerInfo", 1);
    game::GameConstants::levelNo = 1;
    engine::SceneManager::Register("GamePlay", scenes::BuildGamePlay);
    engine::SceneManager::LoadScene("GamePlay");
    // One frame passes between asking for the scene and looking up its objects.
    Frames(1);
    auto& gp = *Find("gamePlayScript")->GetComponent<game::GamePlayScript>();
    gp.OkObjectiveButton_OnClick();
    return gp;
}

}  // namespace bench
