// The "GamePlay" scene: the controller and its fellow components, then the scene's parts in order
// (GamePlayParts.h), then a check that every reference the components rely on was wired.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Debug.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/SavedKeys.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/kit/SoundClips.h"
#include "scenes/gameplay/GamePlayParts.h"
#include "scenes/gameplay/GamePlayWiring.h"

#include <memory>

namespace scenes {

using engine::GameObject;

namespace {

constexpr float kBackgroundTrackVolume = 0.35f;

engine::AudioSource* Source(GameObject* on) {
    auto* source = on->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

// The sound player's own source plays the effects; its first child the gym's background beat, the
// next the driver's horn.
game::SoundManagerScript* BuildSoundManager() {
    GameObject* object = GameObject::Create("soundManager_Script");
    Source(object);
    auto* sounds = object->AddComponent<game::SoundManagerScript>();

    GameObject* track = GameObject::Create("gamePlayTrack", object->transform());
    auto* beat = track->AddComponent<engine::AudioSource>();
    beat->clip = engine::SynthClips::Shared().gameplayLoop;
    beat->loop = true;
    beat->volume = kBackgroundTrackVolume;
    sounds->gamePlayTrack = track;
    sounds->hornAudioSource_Component = Source(GameObject::Create("hornAudioSource_Component", object->transform()));
    sounds->hornAudioSource_Component->loop = true;  // the horn holds while its key or button does
    sounds->GameoverAudioSource_Component =
        Source(GameObject::Create("GameoverAudioSource_Component", object->transform()));

    AssignSoundClips(*sounds);
    return sounds;
}

// A new trainee's first walk is to the gym owner at the reception table: the guidance points there
// until the objective names the level's own destination. (Not at the table's trigger: touching it
// destroys it.)
void GuideNewTraineeToTheTable(GamePlayParts& parts) {
    game::GamePlayScript& gp = *parts.gamePlay;
    if (engine::PlayerPrefs::GetInt(game::SavedKeys::kPlayerInfo, game::SavedKeys::kPlayerInfoDefault) != 0) return;
    gp.playerIntelligentDistanceCalculator->targetDestination = gp.gymOwner->transform();
}

void WireSoundsAndVerdict(GamePlayParts& parts) {
    game::GamePlayScript& gp = *parts.gamePlay;
    gp.soundManager_Script = parts.soundManager;
    gp.gameOverScript->soundManager_Script = parts.soundManager;
    gp.countDown->soundManager_Script = parts.soundManager;
    gp.countDown->gameOverScript = gp.gameOverScript;
}

}  // namespace

void BuildGamePlay() {
    GamePlayParts parts;
    parts.gamePlay = GameObject::Create("gamePlayScript")->AddComponent<game::GamePlayScript>();
    parts.gamePlay->gameOverScript = GameObject::Create("gameOverScript")->AddComponent<game::GameOverScript>();
    parts.soundManager = BuildSoundManager();

    BuildTrainee(parts);
    BuildGym(parts);
    BuildHud(parts);
    BuildPanels(parts);
    WireSoundsAndVerdict(parts);
    BuildTown(parts);
    BuildMedia(parts);
    GuideNewTraineeToTheTable(parts);

    for (const std::string& field : UnwiredGamePlayFields(*parts.gamePlay))
        engine::Debug::LogWarning("GamePlay scene: " + field + " is not wired");
}

}  // namespace scenes
