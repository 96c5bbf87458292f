#include "LevelStart.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/state/GameConstants.h"
#include "packages/character/MovementInput.h"
#include "scenes/FrameSystems.h"
#include "scenes/kit/SceneBuilders.h"

namespace bench {

engine::GameObject* Find(const char* path) {
    for (engine::GameObject* g : engine::Runtime::AllObjects())
        if (g->MatchesPath(path)) return g;
    return nullptr;
}

game::GamePlayScript& StartLevel1(engine::RenderBackend& backend, bool screen) {
    engine::Runtime::Reset();
    engine::Debug::SetEchoToStderr(false);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    scenes::InstallFrameSystems();
    engine::AudioSystem::Reset();
    engine::SceneRenderer::SetScreenEnabled(screen);
    engine::RenderBackend::SetCurrent(&backend);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("PlayerInfo", 1);
    pkg::MovementInput::ClearInjected();
    game::GameConstants::ResetToAppStart();
    game::GameConstants::levelNo = 1;
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("GamePlay", scenes::BuildGamePlay);
    engine::SceneManager::LoadScene("GamePlay");
    Frames(1);
    auto& gp = *Find("gamePlayScript")->GetComponent<game::GamePlayScript>();
    gp.OkObjectiveButton_OnClick();
    return gp;
}

}  // namespace bench
