/*
 * Builds the gameplay scene as a single named object without adding components.
 */
#include "engine/core/GameObject.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildGamePlay() { engine::GameObject::Create("GamePlay"); }

}  // namespace scenes
