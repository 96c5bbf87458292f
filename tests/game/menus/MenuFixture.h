// A clean headless run for the menu screens: input, UI, audio service and tweens installed, an
// empty in-memory preference store, the shared flags and settings at their start values, the ad
// SDK forgotten, and the menu's sound player ("soundmanager"-tagged) and "Audio Source22" in place.
// Screens are built from bare objects: the tests wire only what the component under test reads.
#pragma once

#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"

#include "packages/ads/Ads.h"
#include "packages/tween/Tween.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using support::Frames;
using support::Seconds;

class MenuFixture : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        // A scene's start shows the loaded scene's name here, nothing else.
        for (const char* scene : {"MainMenu", "GamePlay"})
            engine::SceneManager::Register(scene, [] {});

        soundObject = engine::GameObject::Create("SoundManager");
        soundObject->tag = "soundmanager";
        menuMusic = soundObject->AddComponent<engine::AudioSource>();
        menuMusic->playOnAwake = false;
        soundManager = soundObject->AddComponent<SoundManagerScript>();
        soundManager->buttonClick_Clip = Clip("click");
        soundManager->mainmenu_Clip = Clip("menu music");
        soundManager->carPurchased_Clip = Clip("purchase");
        ambience = engine::GameObject::Create("Audio Source22")->AddComponent<engine::AudioSource>();
        ambience->playOnAwake = false;
    }

    void TearDown() override {
        support::EngineTest::TearDown();
        engine::PlayerPrefs::DeleteAll();
    }

    static std::shared_ptr<engine::AudioClip> Clip(std::string name) {
        return engine::AudioClip::Create(std::move(name), std::vector<float>(4410, 0.1f), 1, 44100);
    }


    static engine::GameObject* Object(std::string name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->SetActive(active);
        return go;
    }
    static engine::Text* Label(std::string name) { return engine::GameObject::Create(std::move(name))->AddComponent<engine::Text>(); }
    // An object carrying an Image, as the page and car arrows do.
    static engine::GameObject* Arrow(std::string name) {
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->AddComponent<engine::Image>();
        return go;
    }
    static glm::vec4 ColourOf(engine::GameObject* withImage) { return withImage->GetComponent<engine::Image>()->color; }

    // How many button clicks the sound player has sounded and are still ringing.
    static int ClicksPlaying() {
        int clicks = 0;
        for (const auto& shot : engine::AudioSystem::ActiveOneShots())
            if (shot.clip && shot.clip->name == "click") ++clicks;
        return clicks;
    }

    static constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    engine::GameObject* soundObject = nullptr;
    engine::AudioSource* menuMusic = nullptr;
    SoundManagerScript* soundManager = nullptr;
    engine::AudioSource* ambience = nullptr;
};

}  // namespace game::testing
