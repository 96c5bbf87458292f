// LeaveForMainMenu: what the pause panel's and the results' main menu buttons share once the click
// has sounded (and the pause panel has offered its advert): the level's statics start afresh, the
// menu opens on its start panel rather than the level selection, and the loading picture shows.
// The button then waits its MainMenuDelay and loads "MainMenu".
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void LeaveForMainMenu(engine::GameObject* loadingPicture);

}  // namespace game
