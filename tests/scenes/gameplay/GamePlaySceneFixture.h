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
#include "tests/support/Engine.h"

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

// A press and release at the centre of a control, as a finger would, and the frame that hears it.
inline void Tap(engine::GameObject* control) {
    const auto at = engine::EventSystem::ScreenCenterOf(control);
    ASSERT_TRUE(at.has_value()) << control->name;
    engine::Input::FeedPointer(*at, true);
    engine::Input::FeedPointer(*at, false);
    engine::Runtime::Frame(1.0 / 60.0);
}

using support::Frames;
using support::Seconds;

class GamePlaySceneTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        engine::Debug::SetEchoToStderr(false);
        engine::PlayerPrefs::DeleteAll();
        dataDir = support::TempFolder();
        engine::Application::SetPersistentDataPath(dataDir);
        engine::SceneManager::Register("GamePlay", BuildGamePlay);
        engine::SceneManager::Register("MainMenu", [] {});
    }

    void TearDown() override {
        support::EngineTest::TearDown();
        engine::PlayerPrefs::DeleteAll();
    }

    // Loads "GamePlay" at `levelNo` and runs its first frame.
    void Play(int levelNo) {
        game::GameConstants::levelNo = levelNo;
        engine::SceneManager::LoadScene("GamePlay");
        Frames(1);
    }

    std::filesystem::path dataDir;
};

}  // namespace scenes::test
