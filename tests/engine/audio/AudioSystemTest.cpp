/*
 * Runs sources through AudioSystem down to the samples that come out, mostly by attaching a mixer
 * without a device and pulling buffers by hand. A game frame comes first, to carry the state of
 * sources and listener over to the mixer, and the pulled buffer then shows the resulting level.
 * Constant clips make that level a plain product or sum of volumes. Streamed clips are decoded on
 * another thread, so their tests pull repeatedly with a limit on attempts. The last two tests
 * cover opening a real output device, both failing and succeeding.
 */
#include "AudioTestClips.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PcmSampleStream.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace engine;
using audio_test::Constant;

namespace {

// Clips heard through the attached mixer are made at this same rate, so no resampling blurs the
// expected values.
constexpr int kRate = 48000;
constexpr int kBuffer = 512;

class AudioSystemTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        support::EngineTest::TearDown();
        // A mixer attached by a test is reached through static calls and not owned by the fixture,
        // so it is reset here, after the engine's own teardown.
        AudioSystem::Reset();
    }
    // A frame of the game, then the buffers the device would have pulled meanwhile.
    static std::vector<float> FrameAndPull() {
        support::Frames(1);
        std::vector<float> out(kBuffer * 2);
        AudioSystem::Mix(out.data(), kBuffer);
        // The second buffer overwrites the first. Gain changes glide across one buffer, so the
        // first may still hold the ramp while the last sample of the second is at the settled
        // level.
        AudioSystem::Mix(out.data(), kBuffer);
        return out;
    }
    // Pulls buffers until one is not silent, for streams whose decoder runs on its own thread.
    static std::vector<float> PullUntilHeard() {
        std::vector<float> out(kBuffer * 2);
        // At one millisecond or more per attempt this waits at least two seconds before giving up.
        // It then returns a silent buffer, which makes the caller's check fail instead of hanging
        // the run.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            AudioSystem::Mix(out.data(), kBuffer);
            for (float s : out)
                if (s != 0.0f) return out;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return out;
    }

    AudioSource* source = nullptr;
};

TEST_F(AudioSystemTest, SourcesVolumeMuteAndOneShotsReachTheMixer) {
    AudioSystem::AttachMixer(kRate);
    source->clip = Constant(0.4f, 2.0, kRate);
    source->volume = 0.5f;
    source->Play();
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.2f);

    source->PlayOneShot(Constant(0.2f, 1.0, kRate), 0.5f);
    // The shot is scaled by its own factor and by the source's volume: 0.2 * 0.5 * 0.5 = 0.05, on
    // top of the clip's 0.2.
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.25f);

    AudioListener::volume = 0.5f;
    // The listener's volume scales the whole sum: 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.125f);

    source->mute = true;
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSystemTest, ASourceThatIgnoresTheListenersVolumeIsHeardWhenEveryOtherIsSilenced) {
    AudioSystem::AttachMixer(kRate);
    auto* songs = GameObject::Create("songs")->AddComponent<AudioSource>();
    songs->ignoreListenerVolume = true;
    songs->clip = Constant(0.3f, 2.0, kRate);
    songs->Play();
    source->clip = Constant(0.4f, 2.0, kRate);
    source->Play();
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.7f);

    AudioListener::volume = 0.0f;
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.3f);
    source->PlayOneShot(Constant(0.2f, 1.0, kRate));
    songs->PlayOneShot(Constant(0.1f, 1.0, kRate));
    // With the listener at zero, only the exempt source counts: its clip at 0.3 plus its shot at
    // 0.1. The other source's shot adds nothing.
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.4f) << "one-shots follow their source";

    songs->ignoreListenerVolume = false;
    // Clearing the flag takes effect on a source that is already playing, its one-shot included.
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.0f);
}

TEST_F(AudioSystemTest, PausedSourceFallsSilentAndStopFreesEveryVoice) {
    AudioSystem::AttachMixer(kRate);
    source->clip = Constant(0.4f, 2.0, kRate);
    source->Play();
    source->PlayOneShot(Constant(0.2f, 1.0, kRate));
    FrameAndPull();
    source->Pause();
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.0f);
    source->UnPause();
    // Both the clip and the shot come back, 0.4 + 0.2, so pausing a source holds its one-shots
    // too.
    EXPECT_FLOAT_EQ(FrameAndPull().back(), 0.6f);

    source->Stop();
    // A stopped voice is released only once the mixer has faded it out, so buffers must be pulled
    // before the voices are looked at.
    FrameAndPull();
    for (int i = 0; i < Mixer::kVoices; ++i) EXPECT_FALSE(AudioSystem::mixer()->InUse(i));
}

TEST_F(AudioSystemTest, StreamedClipIsDecodedOffTheGameThread) {
    AudioSystem::AttachMixer(kRate);
    auto pcm = std::make_shared<std::vector<float>>(kRate, 0.3f);
    // The stream gets just a raw pointer to the samples. The captured shared pointer keeps them
    // alive for as long as the clip can open streams.
    source->clip = AudioClip::CreateStreamed("song", kRate, 1, kRate, [pcm](std::string&) {
        return std::make_unique<PcmSampleStream>(pcm->data(), static_cast<int64_t>(pcm->size()), 1);
    });
    source->Play();
    EXPECT_FLOAT_EQ(PullUntilHeard().back(), 0.3f);
}

TEST_F(AudioSystemTest, LoopingStreamComesRoundAgainAndAnEndedOneLetsItsVoiceGo) {
    AudioSystem::AttachMixer(kRate);
    auto pcm = std::make_shared<std::vector<float>>(300, 0.3f);  // shorter than one buffer
    auto open = [pcm](std::string&) {
        return std::make_unique<PcmSampleStream>(pcm->data(), static_cast<int64_t>(pcm->size()), 1);
    };
    source->clip = AudioClip::CreateStreamed("jingle", 300, 1, kRate, open);
    source->loop = true;
    source->Play();
    PullUntilHeard();
    std::vector<float> out(kBuffer * 2);
    // Each 512-frame buffer needs the 300-frame clip more than once, so the sound lasts only if
    // the decoder keeps starting over. The short sleeps give its thread time to refill.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        AudioSystem::Mix(out.data(), kBuffer);
    }
    EXPECT_FLOAT_EQ(out.back(), 0.3f);

    source->loop = false;
    // The mixer learns that looping was turned off through a game frame; pulling alone would not
    // tell it.
    Runtime::Frame(1.0 / 60.0);
    // Watches voice 0, the one that the only playing source gets in a newly attached mixer.
    for (int attempt = 0; attempt < 2000 && AudioSystem::mixer()->InUse(0); ++attempt) {
        AudioSystem::Mix(out.data(), kBuffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(AudioSystem::mixer()->InUse(0));
}

TEST_F(AudioSystemTest, StreamThatCannotOpenEndsWithAWarning) {
    AudioSystem::AttachMixer(kRate);
    // A failed open is reported by returning null with the reason in the string, and that reason
    // must turn up in the log.
    source->clip = AudioClip::CreateStreamed("gone", kRate, 1, kRate, [](std::string& error) {
        error = "the file is gone";
        return std::unique_ptr<SampleStream>();
    });
    source->Play();
    std::vector<float> out(kBuffer * 2);
    for (int attempt = 0; attempt < 2000 && AudioSystem::mixer()->InUse(0); ++attempt) {
        AudioSystem::Mix(out.data(), kBuffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(AudioSystem::mixer()->InUse(0));
    EXPECT_TRUE(Debug::Contains("the file is gone"));
}

TEST_F(AudioSystemTest, NoDeviceMeansOneWarningAndSilentPlay) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioSystem::OpenDevice());
    EXPECT_FALSE(AudioSystem::OpenDevice());
    unsetenv("SDL_AUDIODRIVER");
    int warnings = 0;
    for (const std::string& line : Debug::Lines()) warnings += line.find("no sound device") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    source->clip = Constant(0.4f, 2.0);
    source->Play();
    // Without a device nothing pulls samples, yet the head still moves by the frame's 0.5 s, so
    // game logic that waits for a sound keeps working.
    Runtime::Frame(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5);
}

TEST_F(AudioSystemTest, DeviceHearsThePlayingSource) {
    const auto file = support::TempFolder("device") / "heard.raw";
    // SDL's disk driver writes the output to a file instead of a sound card. The variables must be
    // set before the device is opened, which is when SDL reads them.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const bool opened = AudioSystem::OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here";

    // Made at the frequency the device was actually opened with, so the samples arrive unchanged.
    // Looping keeps the tone going however long the wait below takes.
    source->clip = Constant(0.4f, 1.0, AudioSystem::mixer()->frequency());
    source->loop = true;
    source->Play();
    std::error_code ec;
    for (int attempt = 0; attempt < 3000 && std::filesystem::file_size(file, ec) < 64 * 1024; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Closed before the file is read, so that nothing is still being written to it.
    AudioSystem::CloseDevice();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::filesystem::remove(file, ec);
    ASSERT_FALSE(samples.empty());
    EXPECT_FLOAT_EQ(samples.back(), 0.4f);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
