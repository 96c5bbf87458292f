/*
 * Copies clips from the one shared synthesised set into the fields of a sound player, replacing
 * whatever they held; it plays nothing itself.
 */
#include "scenes/kit/SoundClips.h"

#include "engine/audio/SynthClips.h"
#include "game/media/SoundManagerScript.h"

namespace scenes {

void AssignSoundClips(game::SoundManagerScript& player) {
    const engine::SynthClips& clips = engine::SynthClips::Shared();
    player.buttonClick_Clip = clips.click;
    player.lightOnOff_Clip = clips.lightSwitch;
    // Field and clip names do not always match (mainmenu_Clip takes menuLoop, timerWarning_Clip
    // takes timerBeep), so the pairs are written out by hand and a new sound needs its own line.
    player.selection_Clip = clips.selection;
    player.mainmenu_Clip = clips.menuLoop;
    player.horn_Clip = clips.horn;
    player.seatBelt_Clip = clips.seatBelt;
    player.parkingComplete_Clip = clips.parkingComplete;
    player.levelComplete_Clip = clips.levelComplete;
    player.levelFailed_Clip = clips.levelFailed;
    player.xpIncreament_Clip = clips.xpUp;
    player.xpDecreament_Clip = clips.xpDown;
    player.carPurchased_Clip = clips.purchase;
    player.timerWarning_Clip = clips.timerBeep;
    player.robotToCar_Clip = clips.robotToCar;
    player.carToRobot_Clip = clips.carToRobot;
    player.blast_Clip = clips.blast;
    player.punchSound = clips.punch;
    player.stickManPunchSound = clips.stickManPunch;
    player.cameraClick = clips.cameraShutter;
}

}  // namespace scenes
