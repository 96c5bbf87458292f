/*
 * Builds the splash scene as one object and gives it a SplashSceen component.
 */
#include "engine/core/GameObject.h"
#include "game/menus/SplashSceen.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildSplash() {
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->AddComponent<game::SplashSceen>();
}

}  // namespace scenes
