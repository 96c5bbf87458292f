// SceneChange: how the menus, the pause panel and the results leave for another scene. The button
// shows its loading picture at once and the scene loads once the picture has stood for
// kLoadingSeconds of game time.
#pragma once

#include "engine/core/Coroutine.h"

#include <string>

namespace game {

inline constexpr float kLoadingSeconds = 2.0f;

// Waits `delaySeconds` of game time, then loads `scene` asynchronously. Start it on the component
// that leaves: StartCoroutine(LoadSceneAfter(kLoadingSeconds, "MainMenu")).
engine::Coroutine LoadSceneAfter(float delaySeconds, std::string scene);

}  // namespace game
