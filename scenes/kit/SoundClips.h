// SoundClips: hands a scene's sound player the game's synthesised clips, one for each of its named
// sounds, so every scene that makes sound plays the same ones.
#pragma once

namespace game {
class SoundManagerScript;
}  // namespace game

namespace scenes {

void AssignSoundClips(game::SoundManagerScript& player);

}  // namespace scenes
