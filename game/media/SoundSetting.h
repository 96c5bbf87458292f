// SoundSetting: where the sound switch (GameConstants::isSound) reaches what the player hears, for
// every scene. Sound off silences every source through the listener's volume: effects and jingles,
// the background track, engines, doors and horns, and sources a scene builds after the switch was
// read. The music player's songs ignore the listener's volume (MusicPlayer sees to it) and keep
// their own rule: they play while its panel is open.
// Depends on engine/audio and game/state.
#pragma once

namespace game {

class SoundSetting {
public:
    // Puts GameConstants::isSound into effect; call when a scene starts and whenever it changes.
    static void Apply();
};

}  // namespace game
