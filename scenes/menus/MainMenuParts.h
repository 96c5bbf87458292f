// MainMenuParts: what the pieces of the "MainMenu" scene share while it is built. BuildMainMenu
// raises the studio with its camera and the sound, then the figures, the menu's screens, the level
// selection and the car shop, each wiring what it builds into the menu's controller (`menu`).
//
// The studio: the camera looks north at the stage from 4.6 m south; the trainee figures stand on the
// stage at the left third of the picture, leaving the right of the screen to the menu's panels.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class MainMenuScript;
class SoundManagerScript;
}  // namespace game

namespace scenes {

struct MainMenuParts {
    game::MainMenuScript* menu = nullptr;
    // The "soundmanager"-tagged sound player; its own source plays the menu music.
    game::SoundManagerScript* soundManager = nullptr;
    // The root canvas of the menu's screens.
    engine::Transform* canvas = nullptr;
    // Where a figure stands on the stage, feet on the floor.
    glm::vec3 figureSpot{0.0f};
};

// The parts in the order BuildMainMenu calls them.
void BuildTraineeFigures(MainMenuParts& parts);
void BuildMenuScreens(MainMenuParts& parts);
void BuildLevelSelection(MainMenuParts& parts);
void BuildCarSelection(MainMenuParts& parts);

// A trainee of the menu's figures: jointed like the gameplay trainee, with `girth` widening the
// body (1 is the trainee's own build) and `muscle` adding shoulders and arms (0 for none).
engine::GameObject* BuildMenuTrainee(const char* name, engine::Transform* parent, glm::vec3 feet, float girth,
                                     float muscle, glm::vec4 top, glm::vec4 legs);

}  // namespace scenes
