// SoundManagerScript: the one player of the game's named sounds. Callers name a sound and call
// PlayAudioClip; the name picks a clip, one of three sources and one of four actions (one-shot, set
// and play, set and stop, level end). Unknown names do nothing. Sound on or off is applied by the
// callers enabling or muting the sources, never here.
// Depends on engine/core and engine/audio.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManagerScript : public engine::Behaviour {
public:
    // The audio source on this component's own object, taken when the component starts.
    engine::AudioSource* audioSource_Component = nullptr;
    // The car horn of "hornStart" and "hornStop".
    engine::AudioSource* hornAudioSource_Component = nullptr;
    // The level complete and level failed jingles.
    engine::AudioSource* GameoverAudioSource_Component = nullptr;
    std::shared_ptr<engine::AudioClip> buttonClick_Clip;
    std::shared_ptr<engine::AudioClip> lightOnOff_Clip;
    std::shared_ptr<engine::AudioClip> selection_Clip;
    std::shared_ptr<engine::AudioClip> mainmenu_Clip;
    std::shared_ptr<engine::AudioClip> horn_Clip;
    std::shared_ptr<engine::AudioClip> seatBelt_Clip;
    std::shared_ptr<engine::AudioClip> parkingComplete_Clip;
    std::shared_ptr<engine::AudioClip> levelComplete_Clip;
    std::shared_ptr<engine::AudioClip> levelFailed_Clip;
    std::shared_ptr<engine::AudioClip> xpIncreament_Clip;
    std::shared_ptr<engine::AudioClip> xpDecreament_Clip;
    std::shared_ptr<engine::AudioClip> carPurchased_Clip;
    std::shared_ptr<engine::AudioClip> timerWarning_Clip;
    std::shared_ptr<engine::AudioClip> robotToCar_Clip;
    std::shared_ptr<engine::AudioClip> carToRobot_Clip;
    std::shared_ptr<engine::AudioClip> blast_Clip;
    std::shared_ptr<engine::AudioClip> punchSound;
    std::shared_ptr<engine::AudioClip> stickManPunchSound;
    std::shared_ptr<engine::AudioClip> cameraClick;
    // Plays the gameplay background track; switched off when a level ends.
    engine::GameObject* gamePlayTrack = nullptr;

    void Start() override;
    void PlayAudioClip(std::string_view currentClipName);
};

}  // namespace game
