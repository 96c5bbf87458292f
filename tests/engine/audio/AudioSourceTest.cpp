/*
 * Follows an AudioSource through its play states by stepping whole frames and reading back its
 * play head, its flags and the lists that AudioSystem keeps of playing sources and one-shots. No
 * test here attaches a mixer or opens a device, so what is checked is the bookkeeping on the game
 * side, not samples. Every frame lasts 0.1 s and the default clip one second, so a head position
 * is simply the number of frames played divided by ten.
 */
#include "AudioTestClips.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

using namespace engine;
using audio_test::Constant;

namespace {

constexpr double kFrame = 0.1;

class AudioSourceTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        object = GameObject::Create("speaker");
        source = object->AddComponent<AudioSource>();
        // The clip is assigned after the component was added, so the source has nothing to play
        // when it first comes on and each test starts from silence.
        source->clip = Constant(0.5f, 1.0);
    }
    // Frames of kFrame seconds, long enough for a sound to be heard through.
    static void Frames(int n) { support::Frames(n, kFrame); }

    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayHeadMovesInRealTimeAndStopsAtTheClipsEnd) {
    Time::timeScale = 0.0f;  // the game is paused; its sound is not
    source->Play();
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    EXPECT_EQ(AudioSystem::PlayingSources(), std::vector<AudioSource*>{source});

    // Eleven frames make 1.1 s, past the end of the one-second clip, so the source stops and its
    // head goes back to zero.
    Frames(7);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(AudioSystem::PlayingSources().empty());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    source->loop = true;
    source->Play();
    // 1.3 s into a one-second loop leaves the head at 0.3 s.
    Frames(13);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsTheHeadUnPauseGoesOnPlayRestarts) {
    source->Play();
    Frames(3);
    source->Pause();
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);

    source->UnPause();
    // The five paused frames add nothing: 0.3 s before the pause plus two frames gives 0.5 s.
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);

    source->Play();
    // Read without a frame in between, so Play itself must rewind the head.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsMixOverTheClipWithoutReplacingIt) {
    const auto music = source->clip;
    const auto click = Constant(0.2f, 0.25);
    source->Play();
    Frames(2);
    source->PlayOneShot(click, 0.5f);
    Frames(1);
    source->PlayOneShot(click);

    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->isPlaying());
    auto shots = AudioSystem::ActiveOneShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].source, source);
    EXPECT_EQ(shots[0].clip, click);
    EXPECT_EQ(shots[0].volumeScale, 0.5f);
    // The first shot has lived through one frame and the second through none, and the list keeps
    // them in the order they were started.
    EXPECT_NEAR(shots[0].time, 0.1f, 1e-4);

    // The clicks last 0.25 s. After these two frames the first is at 0.3 s and gone, while the
    // second is at 0.2 s and still sounding until the next frame.
    Frames(2);
    EXPECT_EQ(AudioSystem::ActiveOneShots().size(), 1u);
    Frames(1);
    EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());
    EXPECT_NEAR(source->time(), 0.6f, 1e-4);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    source->Play();
    source->PlayOneShot(Constant(0.2f, 1.0));
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());
}

TEST_F(AudioSourceTest, DisabledSourceIgnoresRequests) {
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Constant(0.2f, 1.0));
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());
}

TEST_F(AudioSourceTest, DisablingTheSourceOrDeactivatingItsObjectStopsEverything) {
    for (bool viaObject : {false, true}) {
        SCOPED_TRACE(viaObject ? "object deactivated" : "source disabled");
        // With playOnAwake left on, switching the source back on would start the clip again and
        // hide whether the old playback had really ended.
        source->playOnAwake = false;
        source->Play();
        source->PlayOneShot(Constant(0.2f, 1.0));
        Frames(1);
        if (viaObject) object->SetActive(false);
        else source->SetEnabled(false);
        Frames(1);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());

        // Also restores the source for the second pass, since a disabled one ignores Play.
        if (viaObject) object->SetActive(true);
        else source->SetEnabled(true);
        Frames(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceComesOn) {
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    SceneManager::Register("Splash", [] {
        // The component is added before its clip is set, so playing on awake has to wait until the
        // scene's builder has assigned it.
        auto* splash = GameObject::Create("splash")->AddComponent<AudioSource>();
        splash->clip = Constant(0.1f, 2.0);
    });
    SceneManager::LoadScene("Splash");
    auto* splash = GameObject::Find("splash")->GetComponent<AudioSource>();
    EXPECT_TRUE(splash->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingSilently) {
    source->mute = true;
    source->Play();
    // Muting affects only what is heard: the head moves on as usual, so unmuting would join the
    // clip at its current place.
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, AssigningAnotherClipStopsTheOldOne) {
    source->Play();
    Frames(1);
    source->clip = Constant(0.3f, 5.0);
    // The new clip is noticed by the following frame, which stops the source. It doesn't start by
    // itself and needs its own Play.
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesTheHeadWithinTheClip) {
    source->Play();
    source->SetTime(0.75f);
    Frames(1);
    EXPECT_NEAR(source->time(), 0.85f, 1e-4);
    // Seven seconds lies beyond the one-second clip, so the next frame finds the head past the end
    // and stops the source.
    source->SetTime(7.0f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceTakesItsOneShotsWithIt) {
    source->PlayOneShot(Constant(0.2f, 1.0));
    Object::Destroy(object);
    // From the destruction on, only AudioSystem is asked, because the source pointer may no longer
    // be used.
    Frames(2);
    EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());
    EXPECT_TRUE(AudioSystem::PlayingSources().empty());
}

TEST_F(AudioSourceTest, NullOneShotIsIgnoredWithAWarning) {
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(AudioSystem::ActiveOneShots().empty());
    EXPECT_TRUE(Debug::Contains("PlayOneShot"));
}

}  // namespace
