// A small "GamePlay" scene for the gameplay components' tests: every field of the controller, the
// trainee, the clock, the results and the sound player wired to plain objects, with the trainee's
// animator knowing the exercise flags. Frames run the real loop (physics, animators, coroutines).
#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/system/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/MusicPlayer.h"
#include "game/media/ScreenRecorder.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/ads/Ads.h"
#include "packages/character/Joystick.h"
#include "packages/character/MovementInput.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

using engine::GameObject;

// The exercise flags of the fixture's trainee: the equipment tags the tests use.
inline const std::vector<std::string> kExerciseTags{"squat", "bicep", "punch"};

inline GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent->transform());
}

template <class T>
T* WithComponent(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    return go->AddComponent<T>();
}

struct GamePlayScene {
    GamePlayScript* gp = nullptr;
    PlayerScript* player = nullptr;
    Countdown* clock = nullptr;
    GameOverScript* results = nullptr;
    SoundManagerScript* sounds = nullptr;
    engine::AudioSource* effectsSource = nullptr;
    engine::AudioSource* backgroundTrack = nullptr;
    engine::AudioSource* songsSource = nullptr;
    engine::Animator* traineeAnimator = nullptr;
    engine::Animator* ownerAnimator = nullptr;
    engine::Rigidbody* traineeBody = nullptr;
    pkg::MovementInput* movement = nullptr;
    engine::Image* barFill = nullptr;
    engine::Animation* warningPulse = nullptr;
    std::vector<engine::InputField*> profileFields;
    GameObject* profileError = nullptr;

    // One-shots of `clip` started on the sound player's main source.
    int OneShots(const std::shared_ptr<engine::AudioClip>& clip) const {
        int count = 0;
        for (const auto& shot : engine::AudioSystem::ActiveOneShots())
            if (shot.source == effectsSource && shot.clip == clip) ++count;
        return count;
    }

    // Builds the scene for `levelNo`; components start on the first frame.
    void Build(int levelNo) {
        GameConstants::levelNo = levelNo;
        BuildSounds();
        BuildController();
        BuildTrainee();
        BuildClock();
        BuildResults();
        gp->countDown = clock;
        gp->gameOverScript = results;
    }

    // The trainee's animation states: an idle pose and one looping exercise per tag.
    static std::shared_ptr<engine::AnimatorController> TraineeController() {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const std::string& tag : kExerciseTags) c->AddBool(tag);
        c->AddBool("Water");
        c->AddBool("selfie");
        c->AddBool("headPhone");
        c->AddFloat("InputVertical");
        c->AddState("Idle", 1.0f);
        return c;
    }

private:
    // A second of silence: one-shots stay in flight while the audio service is not installed.
    static std::shared_ptr<engine::AudioClip> Clip() {
        return engine::AudioClip::Create("clip", std::vector<float>(8000), 1, 8000);
    }

    void BuildSounds() {
        GameObject* go = GameObject::Create("SoundManager");
        effectsSource = go->AddComponent<engine::AudioSource>();
        sounds = go->AddComponent<SoundManagerScript>();
        GameObject* track = Child(go, "GamePlayTrack");
        backgroundTrack = track->AddComponent<engine::AudioSource>();
        sounds->gamePlayTrack = track;
        sounds->hornAudioSource_Component = WithComponent<engine::AudioSource>("Horn");
        sounds->GameoverAudioSource_Component = WithComponent<engine::AudioSource>("Jingles");
        for (auto* clip : {&sounds->buttonClick_Clip, &sounds->lightOnOff_Clip, &sounds->selection_Clip,
                           &sounds->mainmenu_Clip, &sounds->horn_Clip, &sounds->levelComplete_Clip,
                           &sounds->levelFailed_Clip, &sounds->timerWarning_Clip, &sounds->cameraClick})
            *clip = Clip();
    }

    void BuildController() {
        gp = WithComponent<GamePlayScript>("GamePlayScript");
        gp->soundManager_Script = sounds;
        gp->loadingImages = Hidden("loadingImages");
        gp->joyStick = WithComponent<pkg::Joystick>("joyStick");
        gp->playerIntelligentDistanceCalculator =
            WithComponent<IntelligentDistanceCalculator>("playerIntelligentDistanceCalculator");
        gp->musicPlayerScript = WithComponent<MusicPlayer>("musicPlayerScript");
        songsSource = gp->musicPlayerScript->gameObject()->AddComponent<engine::AudioSource>();
        gp->musicPlayerScript->songAudioSource = songsSource;
        songsSource->SetEnabled(false);
        gp->musicPlayerScript->musicFolder = engine::Application::persistentDataPath() + "/music";
        gp->screenRecorder = WithComponent<ScreenRecorder>("screenRecorder");
        gp->screenRecorder->gameObject()->AddComponent<engine::Camera>();
        gp->screenRecorder->captureWidth = 8;
        gp->screenRecorder->captureHeight = 8;
        gp->objective_UI = Hidden("objective_UI");
        gp->objective_Text = WithComponent<engine::Text>("objective_Text", gp->objective_UI);
        gp->pauseDialog_UI = Hidden("pauseDialog_UI");
        gp->pause_Text = WithComponent<engine::Text>("pause_Text", gp->pauseDialog_UI);
        for (int level = 1; level <= 10; ++level) {
            GameObject* content = Hidden("Level" + std::to_string(level));
            Child(content, "Destination")->transform()->SetPosition({float(level), 0, 10});
            gp->LevelsObject.push_back(content);
            GameObject* spawn = GameObject::Create("Spawn" + std::to_string(level));
            spawn->transform()->SetPosition({-5.0f * level, 0, 3});
            spawn->transform()->SetEulerAngles({0, 90, 0});
            gp->LevelSpawnPoint.push_back(spawn);
        }
        gp->canvas_UI = WithComponent<engine::Canvas>("canvas_UI");
        gp->exerciseObjective = Hidden("exerciseObjective");
        WithComponent<engine::Text>("Message", gp->exerciseObjective);
        gp->CounterIncrementText = WithComponent<engine::Text>("CounterIncrementText");
        gp->IncrementTextButtonRight = WithComponent<engine::Button>("counterIncrementRight(1)");
        gp->IncrementTextButtonLeft = WithComponent<engine::Button>("counterIncrementLeft(1)");
        gp->Player_UI = GameObject::Create("Player_UI");
        gp->userInputPannel = Hidden("userInputPannel");
        for (const char* name : {"NameInput", "DetailInput1", "DetailInput2", "DetailInput3"})
            profileFields.push_back(WithComponent<engine::InputField>(name, gp->userInputPannel));
        profileError = Child(gp->userInputPannel, "Error");
        profileError->SetActive(false);
        gp->gymOwner = GameObject::Create("GymOwner");
        ownerAnimator = gp->gymOwner->AddComponent<engine::Animator>();
        auto owner = std::make_shared<engine::AnimatorController>();
        owner->AddBool("idle");
        owner->AddState("Stand", 1.0f);
        ownerAnimator->controller = owner;
        gp->story_Dailoug = Hidden("story_Dailoug");
        gp->storyText = WithComponent<engine::Text>("storyText", gp->story_Dailoug);
        gp->StartExerciseDailoug = Hidden("StartExerciseDailoug");
        gp->startSquatRod = Hidden("startSquatRod");
        gp->OverHeadSquatRod = Hidden("OverHeadSquatRod");
        gp->bicepRight = Hidden("bicepRight");
        gp->bicepLeft = Hidden("bicepLeft");
        gp->tableCollider = GameObject::Create("tableCollider");
        gp->exercises.push_back(GameObject::Create("Exercises"));
        gp->selfieImage = Hidden("selfieImage");
        gp->selfieCamera = Hidden("selfieCamera");
        gp->selfieButton = Hidden("selfieButton");
        gp->DestinationImage = GameObject::Create("DestinationImage");
        gp->arrowImage = GameObject::Create("arrowImage");
        gp->sprintButton = Hidden("sprintButton");
        gp->musicButton = Hidden("musicButton");
        gp->musicOffButton = Hidden("musicOffButton");
        gp->musicPlayer = Hidden("musicPlayer");
        gp->exericesFilBar = Hidden("exericesFilBar");
        barFill = WithComponent<engine::Image>("Fill", gp->exericesFilBar);
        barFill->SetFillAmount(0.0f);
    }

    void BuildTrainee() {
        GameObject* trainee = GameObject::Create("Trainee");
        gp->currentPlayer = trainee;
        traineeBody = trainee->AddComponent<engine::Rigidbody>();
        traineeBody->useGravity = false;
        trainee->AddComponent<engine::CapsuleCollider>();
        movement = trainee->AddComponent<pkg::MovementInput>();
        movement->useKeyboard = false;
        traineeAnimator = trainee->AddComponent<engine::Animator>();
        traineeAnimator->controller = TraineeController();
        player = trainee->AddComponent<PlayerScript>();
        player->gamePlayScript = gp;
        player->startSquatRodOrignal = GameObject::Create("startSquatRodOrignal");
        player->punchingBagAnimation = WithComponent<engine::Animation>("PunchingBag");
        player->phone = Hidden("phone");
        player->pointLight = Hidden("pointLight");
        player->poolCollider = GameObject::Create("poolCollider");
        player->IdlePoolParticle = Hidden("IdlePoolParticle");
        player->MovePoolParticle = Hidden("MovePoolParticle");
        player->poolPostion = GameObject::Create("poolPostion");
        player->poolPostion->transform()->SetPosition({40, 0, 40});
    }

    void BuildClock() {
        GameObject* display = GameObject::Create("Clock");
        warningPulse = WithComponent<engine::Animation>("WarningPulse", display);
        warningPulse->SetEnabled(false);
        clock = display->AddComponent<Countdown>();
        clock->text = WithComponent<engine::Text>("Time", display);
        clock->soundManager_Script = sounds;
    }

    void BuildResults() {
        results = WithComponent<GameOverScript>("GameOverScript");
        results->gamePlayScript = gp;
        results->soundManager_Script = sounds;
        results->loading_Image = Hidden("loading_Image");
        results->gamePlay_UI = GameObject::Create("gamePlay_UI");
        results->gameOver_Dialog = Hidden("gameOver_Dialog");
        results->rateUs_Dialog = Hidden("rateUs_Dialog");
        results->revive_Dialog = Hidden("revive_Dialog");
        results->next_Button = engine::RectTransform::CreateObject("next_Button", results->gameOver_Dialog->transform());
        auto* next = results->next_Button->GetComponent<engine::RectTransform>();
        next->anchorMin = next->anchorMax = {0.7f, 0.2f};
        next->anchoredPosition = {40, 10};
        results->restart_Button =
            engine::RectTransform::CreateObject("restart_Button", results->gameOver_Dialog->transform());
        auto* restart = results->restart_Button->GetComponent<engine::RectTransform>();
        restart->anchorMin = restart->anchorMax = {0.5f, 0.2f};
        results->gameOverTitle_text = WithComponent<engine::Text>("gameOverTitle_text", results->gameOver_Dialog);
        results->missionReward_Text = WithComponent<engine::Text>("missionReward_Text", results->gameOver_Dialog);
        results->TotalMissionReward_Text =
            WithComponent<engine::Text>("TotalMissionReward_Text", results->gameOver_Dialog);
        results->timer = clock;
        clock->gameOverScript = results;
    }

    static GameObject* Hidden(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

// A fresh app for every test: engine loop and services, shared flags, an empty in-memory store.
using support::Frames;
using support::Seconds;

class GamePlayTest : public support::EngineTest {
protected:
    void SetUp() override {
        scene = GamePlayScene{};
        support::EngineTest::SetUp();
        engine::Debug::SetEchoToStderr(false);
        // Sound stands still, so every one-shot played stays listed and a test can count them.
        engine::Runtime::RemoveSystem(engine::Runtime::Phase::Animate, "audio");
        engine::PlayerPrefs::DeleteAll();
        dataDir = support::TempFolder();
        std::filesystem::create_directories(dataDir / "music");
        engine::Application::SetPersistentDataPath(dataDir);
        engine::SceneManager::Register("Test", [] {});
        engine::SceneManager::Register("GamePlay", [] {});
        engine::SceneManager::Register("MainMenu", [] {});
        engine::SceneManager::LoadScene("Test");
    }
    void TearDown() override {
        support::EngineTest::TearDown();
        engine::PlayerPrefs::DeleteAll();
    }

    // Builds the scene and runs its first frame (every component's Start).
    GamePlayScene& Play(int levelNo) {
        scene.Build(levelNo);
        Frames(1);
        return scene;
    }

    GamePlayScene scene;
    // The persistent data folder of the test: selfies land in its "screenshots".
    std::filesystem::path dataDir;
};

}  // namespace game::test
