/*
 * Sends sound names to a SoundManagerScript and checks which audio source reacts and with which
 * clip. The fixture builds the script with a main source on its own object, separate sources for
 * the horn and the jingles, and a track object, then starts menu music on the main source. The
 * tests cover the ways a name can act: as a one-shot mixed over the main source, as a new clip on
 * a source, as a stop, or not at all. Time in the audio system moves only when a test updates it,
 * so sounds stay in flight between checks.
 */
#include "game/media/SoundManagerScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

// 10 * 8000 zero samples on one channel at 8000 per second: ten seconds of silence, long enough
// not to run out during the two seconds a test lets pass.
std::shared_ptr<AudioClip> TenSeconds(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(10 * 8000), 1, 8000);
}

class SoundManagerScriptTest : public ::testing::Test {
protected:
    // The scene and the audio system are shared by the whole process, so both are reset before
    // anything is created. The main source is added before the script, on the same object, where
    // the script is expected to find it.
    void SetUp() override {
        engine::Runtime::Reset();
        AudioSystem::Reset();
        GameObject* go = GameObject::Create("SoundManager");
        main = go->AddComponent<AudioSource>();
        sounds = go->AddComponent<SoundManagerScript>();
        track = GameObject::Create("GamePlayTrack", go->transform());
        track->AddComponent<AudioSource>();
        sounds->gamePlayTrack = track;
        horn = sounds->hornAudioSource_Component = GameObject::Create("Horn")->AddComponent<AudioSource>();
        jingles = sounds->GameoverAudioSource_Component = GameObject::Create("Jingles")->AddComponent<AudioSource>();
        int n = 0;
        // Each field gets a clip of its own, clip0 to clip18, so a check that compares clips
        // cannot pass with the wrong one.
        for (auto* clip : AllClips()) *clip = TenSeconds("clip" + std::to_string(n++));
        // One frame runs before the music is set, so whatever the script does as it starts is over
        // and cannot disturb the state the tests begin from.
        engine::Runtime::Frame(1.0 / 60.0);
        menuMusic = TenSeconds("menu music");
        main->clip = menuMusic;
        main->Play();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        AudioSystem::Reset();
    }

    // Returns the addresses of the script's fields, not their values, so that SetUp can assign
    // through them. They are valid only while the script exists.
    std::vector<std::shared_ptr<AudioClip>*> AllClips() {
        SoundManagerScript& s = *sounds;
        return {&s.buttonClick_Clip,  &s.lightOnOff_Clip,    &s.selection_Clip,       &s.mainmenu_Clip,
                &s.horn_Clip,         &s.seatBelt_Clip,      &s.parkingComplete_Clip, &s.levelComplete_Clip,
                &s.levelFailed_Clip,  &s.xpIncreament_Clip,  &s.xpDecreament_Clip,    &s.carPurchased_Clip,
                &s.timerWarning_Clip, &s.robotToCar_Clip,    &s.carToRobot_Clip,      &s.blast_Clip,
                &s.punchSound,        &s.stickManPunchSound, &s.cameraClick};
    }

    // The one-shots in flight on `source`, by clip.
    static std::vector<std::shared_ptr<AudioClip>> OneShotsOn(const AudioSource* source) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        // The audio system keeps the one-shots of all sources in one list; comparing the source
        // separates those on the main source from those on the horn.
        for (const auto& shot : AudioSystem::ActiveOneShots())
            if (shot.source == source) clips.push_back(shot.clip);
        return clips;
    }

    SoundManagerScript* sounds = nullptr;
    AudioSource* main = nullptr;
    AudioSource* horn = nullptr;
    AudioSource* jingles = nullptr;
    GameObject* track = nullptr;
    std::shared_ptr<AudioClip> menuMusic;
};

TEST_F(SoundManagerScriptTest, TakesTheSourceOnItsOwnObject) { EXPECT_EQ(sounds->audioSource_Component, main); }

TEST_F(SoundManagerScriptTest, OneShotsMixOverTheMainSourceAndLeaveItsClip) {
    // The clip is a pointer to member because the table names fields, while the clips themselves
    // belong to the script that SetUp creates. The sound names do not always resemble the fields:
    // hitCount plays xpIncreament_Clip.
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> SoundManagerScript::*clip;
    };
    const std::vector<Case> cases{
        {"buttonClick", &SoundManagerScript::buttonClick_Clip},
        {"lightOnOff", &SoundManagerScript::lightOnOff_Clip},
        {"trafficHorn", &SoundManagerScript::horn_Clip},
        {"hitCount", &SoundManagerScript::xpIncreament_Clip},
        {"successfullyPurchased", &SoundManagerScript::carPurchased_Clip},
        {"timerWarning", &SoundManagerScript::timerWarning_Clip},
        {"robotToCar", &SoundManagerScript::robotToCar_Clip},
        {"carToRobot", &SoundManagerScript::carToRobot_Clip},
        {"blast", &SoundManagerScript::blast_Clip},
        {"punchSound", &SoundManagerScript::punchSound},
        {"stickManPunchSound", &SoundManagerScript::stickManPunchSound},
        {"cameraClick", &SoundManagerScript::cameraClick},
    };
    for (const Case& c : cases) {
        // Stopping ends the one-shot of the previous case, which would otherwise make the count
        // two, and playing again puts the music back so that the check on isPlaying has something
        // to prove.
        main->Stop();
        main->Play();
        sounds->PlayAudioClip(c.name);
        const auto shots = OneShotsOn(main);
        ASSERT_EQ(shots.size(), 1u) << c.name;
        EXPECT_EQ(shots[0], sounds->*c.clip) << c.name;
        EXPECT_EQ(main->clip, menuMusic) << c.name;
        EXPECT_TRUE(main->isPlaying()) << c.name;
        // This matters for trafficHorn, which plays the horn's clip but on the main source.
        EXPECT_FALSE(horn->isPlaying()) << c.name;
        EXPECT_TRUE(OneShotsOn(horn).empty()) << c.name;
    }
}

TEST_F(SoundManagerScriptTest, SelectionAndMainMenuReplaceTheMainSourcesClipAndRestartIt) {
    sounds->PlayAudioClip("selection");
    EXPECT_EQ(main->clip, sounds->selection_Clip);
    EXPECT_TRUE(main->isPlaying());
    sounds->PlayAudioClip("mainmenu");
    AudioSystem::Update(2.0f);
    // Makes sure that the position has really moved on; without it the check for 0 below would
    // also pass if the clip had never advanced.
    ASSERT_GT(main->time(), 1.0f);
    sounds->PlayAudioClip("mainmenu");
    EXPECT_EQ(main->clip, sounds->mainmenu_Clip);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_EQ(main->time(), 0.0f) << "twice in a row restarts it from the beginning";
}

TEST_F(SoundManagerScriptTest, HornStartAndStopUseTheHornSourceOnly) {
    sounds->PlayAudioClip("hornStart");
    EXPECT_EQ(horn->clip, sounds->horn_Clip);
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_TRUE(OneShotsOn(main).empty());
    // Both names use horn_Clip, but this one adds a one-shot on the main source, so hornStop must
    // silence the horn source and leave the one-shot alone.
    sounds->PlayAudioClip("trafficHorn");
    sounds->PlayAudioClip("hornStop");
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_EQ(OneShotsOn(main).size(), 1u) << "the one-shot horn plays on";
}

TEST_F(SoundManagerScriptTest, LevelEndStopsTheMainSourcePlaysTheJingleAndSilencesTheTrack) {
    sounds->PlayAudioClip("levelComplete");
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(jingles->clip, sounds->levelComplete_Clip);
    EXPECT_TRUE(jingles->isPlaying());
    // The track is silenced by deactivating its whole object.
    EXPECT_FALSE(track->activeSelf());

    // Sent while the first jingle is still playing and the track is already inactive: the new clip
    // must take its place.
    sounds->PlayAudioClip("levelFailed");
    EXPECT_EQ(jingles->clip, sounds->levelFailed_Clip);
    EXPECT_TRUE(jingles->isPlaying());
    // The main source was stopped by the level end, yet it must still accept one-shots.
    sounds->PlayAudioClip("buttonClick");
    EXPECT_EQ(OneShotsOn(main).size(), 1u) << "the main source still clicks";
}

TEST_F(SoundManagerScriptTest, NamesOutsideTheTableDoNothing) {
    // Names must match exactly: a different case or a space at either end is enough to miss. The
    // rounds need no reset between them, because none may change anything.
    for (const char* name : {"charSound", "ButtonClick", " buttonClick", "buttonClick ", "", "levelcomplete"}) {
        sounds->PlayAudioClip(name);
        // The quotes make a leading or trailing space visible in a failure message.
        EXPECT_TRUE(AudioSystem::ActiveOneShots().empty()) << '"' << name << '"';
        EXPECT_EQ(main->clip, menuMusic);
        EXPECT_TRUE(main->isPlaying());
        EXPECT_FALSE(jingles->isPlaying());
        EXPECT_FALSE(horn->isPlaying());
        EXPECT_TRUE(track->activeSelf());
    }
}

}  // namespace
}  // namespace game
