/*
 * One coroutine delays a scene load, keeping its own copy of the name meanwhile.
 */
#include "game/state/SceneChange.h"

#include "engine/core/SceneManager.h"

namespace game {

engine::Coroutine LoadSceneAfter(float delaySeconds, std::string scene) {
    co_await engine::WaitForSeconds{delaySeconds};
    engine::SceneManager::LoadSceneAsync(scene);
}

}  // namespace game
