/*
 * Builds the main menu scene as a single named object without adding components.
 */
#include "engine/core/GameObject.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildMainMenu() { engine::GameObject::Create("MainMenu_Objects"); }

}  // namespace scenes
