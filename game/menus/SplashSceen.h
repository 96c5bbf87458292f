// SplashSceen: the first scene's only component. Plays the splash sound, then opens the main menu.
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
