/*
 * Maps the sound switch to full or zero listener volume; repeating it changes nothing.
 */
#include "game/media/SoundSetting.h"

#include "game/state/GameConstants.h"

#include "engine/audio/AudioListener.h"

namespace game {

void SoundSetting::Apply() { engine::AudioListener::volume = GameConstants::isSound ? 1.0f : 0.0f; }

}  // namespace game
