/*
 * Runs the splash as one coroutine; an object without an audio source skips the sound, yet the
 * waits and the menu load still follow.
 */
#include "game/menus/SplashSceen.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"

namespace game {

void SplashSceen::Start() { StartCoroutine(GoToMainMenu()); }

engine::Coroutine SplashSceen::GoToMainMenu() {
    co_await engine::WaitForSeconds{0.2f};
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    co_await engine::WaitForSeconds{3.0f};
    engine::SceneManager::LoadSceneAsync("MainMenu");
}

}  // namespace game
