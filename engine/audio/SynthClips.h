// SynthClips: every sound the game plays, synthesised once at start-up (we ship no audio files).
// Short effects are mono; the two music loops are stereo and loop without a seam. The same build
// always makes the same samples.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

struct SynthClips {
    std::shared_ptr<AudioClip> click;            // button press
    std::shared_ptr<AudioClip> cameraShutter;    // selfie
    std::shared_ptr<AudioClip> timerBeep;        // last seconds of the level clock
    std::shared_ptr<AudioClip> levelComplete;    // rising jingle
    std::shared_ptr<AudioClip> levelFailed;      // falling jingle
    std::shared_ptr<AudioClip> horn;             // car horn, steady enough to hold
    std::shared_ptr<AudioClip> purchase;         // car bought
    std::shared_ptr<AudioClip> splash;           // the opening screen's swell
    std::shared_ptr<AudioClip> menuLoop;         // calm menu music
    std::shared_ptr<AudioClip> gameplayLoop;     // the gym's background beat
    std::shared_ptr<AudioClip> doorOpen;
    std::shared_ptr<AudioClip> doorClose;
    std::shared_ptr<AudioClip> engineHum;        // idling engine, loops
    std::shared_ptr<AudioClip> lightSwitch;
    std::shared_ptr<AudioClip> selection;        // a choice made in a menu
    std::shared_ptr<AudioClip> xpUp;             // a repetition counted
    std::shared_ptr<AudioClip> xpDown;
    std::shared_ptr<AudioClip> seatBelt;
    std::shared_ptr<AudioClip> parkingComplete;
    std::shared_ptr<AudioClip> robotToCar;       // folding into a car: whine up, ticks, a clunk
    std::shared_ptr<AudioClip> carToRobot;       // the reverse: a clunk, ticks, whine down
    std::shared_ptr<AudioClip> blast;
    std::shared_ptr<AudioClip> punch;            // a fist on the punching bag: thud and slap
    std::shared_ptr<AudioClip> stickManPunch;    // a lighter hit

    // A fresh set at `frequency` samples a second.
    static SynthClips Make(int frequency = 44100);
    // The set the game plays, made on first use (the platform asks for it at start-up).
    static const SynthClips& Shared();
};

}  // namespace engine
