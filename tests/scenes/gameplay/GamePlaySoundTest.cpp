// The sound switch against the real "GamePlay" scene: every source the scene builds, and one built
// after the scene has started, played through a mixer.
#include "tests/support/GamePlayScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/MusicPlayer.h"
#include "game/state/GameConstants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

constexpr int kRate = 8000;
constexpr int kFrames = 256;

class GamePlaySoundTest : public GamePlaySceneTest {
protected:
    void TearDown() override {
        GamePlaySceneTest::TearDown();
        engine::AudioSystem::Reset();
    }

    // Whether a tone started on `source` reaches the speakers; the source stays as the scene set
    // it up (enabled, muted or not, at its volume).
    bool Heard(engine::AudioSource* source) {
        const auto before = source->clip;
        source->clip = tone_;
        source->Play();
        engine::AudioSystem::Update(0.0f);
        std::vector<float> out(kFrames * engine::Mixer::kOutputChannels);
        engine::AudioSystem::Mix(out.data(), kFrames);
        const bool heard = std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; });
        source->Stop();
        source->clip = before;
        engine::AudioSystem::Mix(out.data(), kFrames);  // the stopped voice fades out and is freed
        return heard;
    }

    static std::vector<engine::AudioSource*> AllSources() {
        std::vector<engine::AudioSource*> sources;
        for (engine::GameObject* g : engine::Runtime::AllObjects())
            for (engine::AudioSource* s : g->GetComponents<engine::AudioSource>()) sources.push_back(s);
        return sources;
    }

    std::shared_ptr<engine::AudioClip> tone_ =
        engine::AudioClip::Create("tone", std::vector<float>(kRate, 0.5f), 1, kRate);
};

TEST_F(GamePlaySoundTest, SoundOffSilencesEverySourceButTheSongsAndSoundOnIsHeard) {
    for (bool soundOn : {false, true}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        SetUp();
        engine::AudioSystem::AttachMixer(kRate);
        game::GameConstants::isSound = soundOn;
        SaveProfile();
        Play(1);
        game::GamePlayScript& gp = Controller();
        gp.OkObjectiveButton_OnClick();
        gp.MusicButtonOnClick();  // the songs' source is switched on with the music panel
        Frames(1);
        // A part of the scene built after the switch was read.
        engine::GameObject* later = engine::GameObject::Create("BuiltLater");
        later->AddComponent<engine::AudioSource>()->playOnAwake = false;

        const engine::AudioSource* songs = gp.musicPlayerScript->songAudioSource;
        int effects = 0;
        for (engine::AudioSource* source : AllSources()) {
            SCOPED_TRACE(source->gameObject()->Path());
            ASSERT_TRUE(source->isActiveAndEnabled());
            if (source == songs) {
                EXPECT_TRUE(Heard(source)) << "the songs keep their own rule";
                continue;
            }
            ++effects;
            // The background track is muted while the music panel is open, whatever the switch says.
            if (source->gameObject()->name == "gamePlayTrack") EXPECT_FALSE(Heard(source));
            else EXPECT_EQ(Heard(source), soundOn);
        }
        EXPECT_GE(effects, 10) << "the sound player's, the cars' doors and engines, the traffic's";
        TearDown();
    }
}

}  // namespace
}  // namespace scenes::test
