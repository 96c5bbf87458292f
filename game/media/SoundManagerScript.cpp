/*
 * Finds the requested name in one constant table and carries out that row's action on the clip and
 * source the row points to. A new sound therefore needs a row, a matching array size and perhaps a
 * clip field, but no new branch unless it behaves differently. Start must run before a name is
 * played, because it fills in the source most rows use and level ends stop.
 */
#include "game/media/SoundManagerScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <array>

namespace game {

namespace {

enum class Action {
    OneShot,     // mixed over what the source plays; its own clip stays
    SetAndPlay,  // replaces the source's clip and starts it from the beginning
    SetAndStop,
    LevelEnd,    // the main source stops, the jingle plays, the background track goes off
};

// Holds pointers to members, not to objects, so the table can be constexpr and serve every
// instance. They are resolved against `this` at each call, so a clip or source assigned later is
// picked up.
struct NamedSound {
    std::string_view name;
    std::shared_ptr<engine::AudioClip> SoundManagerScript::*clip;
    engine::AudioSource* SoundManagerScript::*source;
    Action action;
};

using S = SoundManagerScript;

// The game's whole sound vocabulary. Names match exactly: no trimming, no case folding.
constexpr std::array<NamedSound, 18> kSounds{{
    {"buttonClick", &S::buttonClick_Clip, &S::audioSource_Component, Action::OneShot},
    {"lightOnOff", &S::lightOnOff_Clip, &S::audioSource_Component, Action::OneShot},
    {"selection", &S::selection_Clip, &S::audioSource_Component, Action::SetAndPlay},
    {"mainmenu", &S::mainmenu_Clip, &S::audioSource_Component, Action::SetAndPlay},
    {"trafficHorn", &S::horn_Clip, &S::audioSource_Component, Action::OneShot},
    {"hornStart", &S::horn_Clip, &S::hornAudioSource_Component, Action::SetAndPlay},
    {"hornStop", &S::horn_Clip, &S::hornAudioSource_Component, Action::SetAndStop},
    {"hitCount", &S::xpIncreament_Clip, &S::audioSource_Component, Action::OneShot},
    {"successfullyPurchased", &S::carPurchased_Clip, &S::audioSource_Component, Action::OneShot},
    {"timerWarning", &S::timerWarning_Clip, &S::audioSource_Component, Action::OneShot},
    {"robotToCar", &S::robotToCar_Clip, &S::audioSource_Component, Action::OneShot},
    {"carToRobot", &S::carToRobot_Clip, &S::audioSource_Component, Action::OneShot},
    {"blast", &S::blast_Clip, &S::audioSource_Component, Action::OneShot},
    {"punchSound", &S::punchSound, &S::audioSource_Component, Action::OneShot},
    {"stickManPunchSound", &S::stickManPunchSound, &S::audioSource_Component, Action::OneShot},
    {"cameraClick", &S::cameraClick, &S::audioSource_Component, Action::OneShot},
    {"levelComplete", &S::levelComplete_Clip, &S::GameoverAudioSource_Component, Action::LevelEnd},
    {"levelFailed", &S::levelFailed_Clip, &S::GameoverAudioSource_Component, Action::LevelEnd},
}};

}  // namespace

void SoundManagerScript::Start() { audioSource_Component = GetComponent<engine::AudioSource>(); }

void SoundManagerScript::PlayAudioClip(std::string_view currentClipName) {
    for (const NamedSound& sound : kSounds) {
        if (sound.name != currentClipName) continue;
        const std::shared_ptr<engine::AudioClip>& clip = this->*sound.clip;
        engine::AudioSource* source = this->*sound.source;
        switch (sound.action) {
            case Action::OneShot:
                source->PlayOneShot(clip);
                break;
            // Sounds sharing a source replace each other here: "selection" takes the place of a
            // playing "mainmenu".
            case Action::SetAndPlay:
                source->clip = clip;
                source->Play();
                break;
            case Action::SetAndStop:
                source->clip = clip;
                source->Stop();
                break;
            // For "levelComplete", audioSource_Component stops first, then
            // GameoverAudioSource_Component starts levelComplete_Clip, and gamePlayTrack is
            // switched off. Nothing in this class switches the track on again, so that is left to
            // whoever starts the next level.
            case Action::LevelEnd:
                audioSource_Component->Stop();
                source->clip = clip;
                source->Play();
                gamePlayTrack->SetActive(false);
                break;
        }
        // The first match ends the search, so a second row with the same name would not be
        // reached.
        return;
    }
}

}  // namespace game
