/*
 * Builds the gameplay scene for a test and gathers pointers to the parts tests inspect. SetUp
 * resets the engine, then gives it empty preferences, a fresh data folder and the scene builders;
 * Play sets the level, loads the scene, runs a frame and reads the handles off the controller. The
 * handles are plain pointers into that scene, while a weak reference to the controller's object
 * lets a test notice that the scene was replaced.
 */
#include "tests/support/GamePlayScene.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/MusicPlayer.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/SavedKeys.h"
#include "packages/character/MovementInput.h"
#include "scenes/gameplay/MusicFolder.h"
#include "scenes/kit/SceneBuilders.h"

namespace support {

using engine::GameObject;

namespace {

// The profile panel's children: the name, the three numbers, then the error message.
constexpr int kProfileFields = 4;

}  // namespace

// Needs a loaded scene that holds this object, since the result of Find is dereferenced at once.
game::GamePlayScript& Controller() { return *Find("gamePlayScript")->GetComponent<game::GamePlayScript>(); }

void SaveProfile() { engine::PlayerPrefs::SetInt(game::SavedKeys::kPlayerInfo, 1); }

// Follows the controller's own references, so it can run only once those are set; Play therefore
// calls it after the first frame. The pointers are not refreshed when the scene loads again: take
// a new set from the new controller.
GamePlayScene GamePlayScene::Of(game::GamePlayScript& controller) {
    GamePlayScene s;
    s.gp = &controller;
    GameObject* trainee = controller.currentPlayer;
    s.player = trainee->GetComponent<game::PlayerScript>();
    s.traineeAnimator = trainee->GetComponent<engine::Animator>();
    s.traineeBody = trainee->GetComponent<engine::Rigidbody>();
    s.movement = trainee->GetComponent<pkg::MovementInput>();
    s.ownerAnimator = controller.gymOwner->GetComponent<engine::Animator>();
    s.clock = controller.countDown;
    s.results = controller.gameOverScript;
    s.sounds = controller.soundManager_Script;
    s.effectsSource = s.sounds->gameObject()->GetComponent<engine::AudioSource>();
    s.backgroundTrack = s.sounds->gamePlayTrack->GetComponent<engine::AudioSource>();
    s.songsSource = controller.musicPlayerScript->songAudioSource;
    s.barFill = controller.exericesFilBar->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    // The clock's display holds the warning halo as its first child (Countdown::SetWarningPulse).
    s.warningPulse =
        s.clock->text->transform()->parent()->GetChild(0)->gameObject()->GetComponent<engine::Animation>();
    // The panel's children are read by position: 0 to 3 are the input fields and 4 is the error
    // message, so reordering them in the scene breaks these handles.
    engine::Transform* panel = controller.userInputPannel->transform();
    for (int i = 0; i < kProfileFields; ++i)
        s.profileFields.push_back(panel->GetChild(i)->gameObject()->GetComponent<engine::InputField>());
    s.profileError = panel->GetChild(kProfileFields)->gameObject();
    return s;
}

// Matches both source and clip: the same clip on another source is left out, and a clip started
// twice on this source counts as 2 while both are listed.
int GamePlayScene::OneShots(const std::shared_ptr<engine::AudioClip>& clip) const {
    int count = 0;
    for (const auto& shot : engine::AudioSystem::ActiveOneShots())
        if (shot.source == effectsSource && shot.clip == clip) ++count;
    return count;
}

void GamePlaySceneTest::SetUp() {
    scene = GamePlayScene{};
    // The engine reset inside this call comes before the settings below, so they are made on the
    // fresh engine rather than ahead of its reset.
    EngineTest::SetUp();
    engine::Debug::SetEchoToStderr(false);
    engine::PlayerPrefs::DeleteAll();
    dataDir = TempFolder();
    engine::Application::SetPersistentDataPath(dataDir);
    std::filesystem::create_directories(dataDir / "music");
    scenes::SetMusicFolder(dataDir / "music");
    engine::SceneManager::Register("GamePlay", scenes::BuildGamePlay);
    // An empty scene under this name lets a load of "MainMenu" find something registered without
    // building the real menu.
    engine::SceneManager::Register("MainMenu", [] {});
}

void GamePlaySceneTest::TearDown() {
    // The runtime is reset first, so preferences written while objects end would be deleted as
    // well.
    EngineTest::TearDown();
    engine::PlayerPrefs::DeleteAll();
}

GamePlayScene& GamePlaySceneTest::Play(int levelNo) {
    // Set before the load, so code that runs while the scene is built already sees the requested
    // level.
    game::GameConstants::levelNo = levelNo;
    engine::SceneManager::LoadScene("GamePlay");
    Frames(1);
    scene = GamePlayScene::Of(Controller());
    played_ = scene.gp->gameObject();
    return scene;
}

// The weak reference turns false once the old controller's object is gone. The name and the lookup
// then tell a reload from a change to another scene or a load that has not produced its controller
// yet.
bool GamePlaySceneTest::Reloaded() const {
    return !played_ && engine::SceneManager::GetActiveScene().name == "GamePlay" && Find("gamePlayScript");
}

}  // namespace support
