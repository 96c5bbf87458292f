// SplashSceen: the first scene's only component. Plays the splash sound from the audio source on
// its own object, then opens the main menu: 3.2 seconds from the scene's start to the load.
// Depends on engine/core and engine/audio.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class SplashSceen : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Coroutine GoToMainMenu();
};

}  // namespace game
