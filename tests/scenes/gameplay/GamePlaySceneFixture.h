// The real "GamePlay" scene, built headless in a fresh app for every test: the engine services of a
// headless run, an empty in-memory preference store, the shared flags at their start values.
#pragma once

#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "packages/ads/Ads.h"
#include "packages/character/MovementInput.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/FrameSystems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace scenes::test {

// The first live object at this "name" or "parent/child" path, active or not.
inline engine::GameObject* Find(const std::string& path) {
    for (engine::GameObject* g : engine::Runtime::AllObjects())
        if (g->MatchesPath(path)) return g;
    return nullptr;
}

inline game::GamePlayScript& Controller() { return *Find("gamePlayScript")->GetComponent<game::GamePlayScript>(); }

inline void SaveProfile() { engine::PlayerPrefs::SetInt("PlayerInfo", 1); }

class GamePlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::ClearLines();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        scenes::InstallFrameSystems();
        engine::AudioSystem::Reset();
        engine::PlayerPrefs::DeleteAll();
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("trevanto-scene-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        pkg::Ads::Reset();
        pkg::MovementInput::ClearInjected();
        game::GameConstants::ResetToAppStart();
        engine::Time::timeScale = 1.0f;
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("GamePlay", BuildGamePlay);
        engine::SceneManager::Register("MainMenu", [] {});
    }

    void TearDown() override {
        engine::Runtime::Reset();
        pkg::MovementInput::ClearInjected();
        engine::PlayerPrefs::DeleteAll();
        game::GameConstants::ResetToAppStart();
        engine::Time::timeScale = 1.0f;
        engine::SceneManager::ClearRegistry();
        std::filesystem::remove_all(dataDir);
    }

    // Loads "GamePlay" at `levelNo` and runs its first frame.
    void Play(int levelNo) {
        game::GameConstants::levelNo = levelNo;
        engine::SceneManager::LoadScene("GamePlay");
        Frames(1);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Frame(1.0 / 60.0);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::filesystem::path dataDir;
};

}  // namespace scenes::test
