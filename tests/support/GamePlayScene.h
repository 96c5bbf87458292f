// GamePlayScene: the real "GamePlay" scene, built headless in a fresh app for every test, and the
// handles its tests reach for. GamePlaySceneTest starts from the one engine fixture with an empty
// in-memory preference store, a data folder of the test's own (selfies land in its "screenshots",
// the music player looks in its "music") and the shared flags at their start values; Play loads the
// scene at a level and runs its first frame. The handles are read off the scene's controller, so a
// test sees the objects the scene wired and nothing wired for the test.
#pragma once

#include "engine/core/WeakRef.h"
#include "tests/support/Engine.h"
#include "tests/support/SceneObjects.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class InputField;
class Rigidbody;
}  // namespace engine

namespace game {
class Countdown;
class GameOverScript;
class GamePlayScript;
class PlayerScript;
class SoundManagerScript;
}  // namespace game

namespace pkg {
class MovementInput;
}  // namespace pkg

namespace support {

// The scene's controller, the hub every gameplay component reads and writes.
game::GamePlayScript& Controller();

// A profile on record: the reception story is over and the level's objective comes first.
void SaveProfile();

// What the tests of the gameplay components hold on to, found through the controller's references.
struct GamePlayScene {
    game::GamePlayScript* gp = nullptr;
    game::PlayerScript* player = nullptr;
    game::Countdown* clock = nullptr;
    game::GameOverScript* results = nullptr;
    game::SoundManagerScript* sounds = nullptr;
    // The sound player's own source (the effects), its background track and the player's songs.
    engine::AudioSource* effectsSource = nullptr;
    engine::AudioSource* backgroundTrack = nullptr;
    engine::AudioSource* songsSource = nullptr;
    engine::Animator* traineeAnimator = nullptr;
    engine::Animator* ownerAnimator = nullptr;
    engine::Rigidbody* traineeBody = nullptr;
    pkg::MovementInput* movement = nullptr;
    // The exercise bar's fill and the clock's warning pulse.
    engine::Image* barFill = nullptr;
    engine::Animation* warningPulse = nullptr;
    // The profile panel's name and three numbers, and its error message.
    std::vector<engine::InputField*> profileFields;
    engine::GameObject* profileError = nullptr;

    static GamePlayScene Of(game::GamePlayScript& controller);

    // One-shots of `clip` started on the sound player's own source and still listed.
    int OneShots(const std::shared_ptr<engine::AudioClip>& clip) const;
};

class GamePlaySceneTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "GamePlay" at `levelNo`, runs its first frame and returns its handles.
    GamePlayScene& Play(int levelNo);
    // "GamePlay" was loaded afresh since Play: the controller Play found is gone, another is up.
    bool Reloaded() const;

    GamePlayScene scene;
    std::filesystem::path dataDir;

private:
    engine::WeakRef<engine::GameObject> played_;
};

}  // namespace support
