// The builders of the game's scenes: each creates its scene's objects and wires their fields.
#pragma once

namespace scenes {

void BuildSplash();
void BuildMainMenu();
void BuildGamePlay();

}  // namespace scenes
