/*
 * Drives a Mixer directly, without sources or a device, and checks single frames of its output. A
 * test starts voices from clips or from a ring, changes them through the returned handles, and
 * then pulls buffers; the pulls are what move the voices along. Ramp clips encode the position in
 * the sample value, which shows exactly where a voice was reading, while constant clips show its
 * level. Changes to a running voice glide across one buffer, so many tests pull one buffer for the
 * change and look at the next.
 */
#include "AudioTestClips.h"

#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using audio_test::Constant;
using audio_test::Ramp;
using audio_test::RampValue;

namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 1024;

// Hands over a raw pointer to the clip's samples, so the clip must outlive the voice. That is why
// the tests keep each clip in a local variable.
VoiceSamples SamplesOf(const AudioClip& clip) {
    VoiceSamples s;
    s.pcm = clip.data().data();
    s.frames = clip.samples();
    s.channels = clip.channels();
    s.frequency = clip.frequency();
    return s;
}

VoiceSettings With(float gain, bool mute = false, bool loop = false, bool paused = false) {
    VoiceSettings s;
    s.gain = gain;
    s.mute = mute;
    s.loop = loop;
    s.paused = paused;
    return s;
}

class MixerTest : public ::testing::Test {
protected:
    std::vector<float> Pull(int frames = kBuffer) {
        // Filled with a value outside the clamped range of -1 to 1, so a frame that Mix left
        // unwritten would show up even where silence is expected.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
    // Output is interleaved stereo: frame f has its left sample at 2f and its right one at 2f + 1.
    static float Left(const std::vector<float>& out, int frame) { return out[static_cast<size_t>(frame) * 2]; }
    static float Right(const std::vector<float>& out, int frame) { return out[static_cast<size_t>(frame) * 2 + 1]; }
    static bool Silent(const std::vector<float>& out) {
        for (float s : out)
            if (s != 0.0f) return false;
        return true;
    }

    Mixer mixer{kRate};
};

TEST_F(MixerTest, MutedVoiceIsSilentButKeepsMoving) {
    const auto ramp = Ramp(20000, kRate);
    // Started muted, the voice is silent from its first frame: there is no earlier level to glide
    // down from.
    const VoiceHandle v = mixer.Start(SamplesOf(*ramp), 0, With(1.0f, true));
    EXPECT_TRUE(Silent(Pull()));

    mixer.Update(v, With(1.0f));
    const auto out = Pull();
    // The gain glides up over this buffer; the place in the clip went on while muted.
    const int last = kBuffer - 1;
    // The muted buffer used up 1024 frames, so this frame reads clip position 2047 at a gain of
    // 1023 / 1024, about 0.2045.
    EXPECT_NEAR(Left(out, last), RampValue(kBuffer + last) * last / kBuffer, 1e-4);
    EXPECT_NEAR(Left(Pull(), 0), RampValue(2 * kBuffer), 1e-5);
}

TEST_F(MixerTest, OneShotIsMixedOverThePlayingClip) {
    const auto music = Constant(0.25f, 1.0, kRate);
    const auto click = Constant(0.5f, 0.01, kRate);  // 480 frames
    mixer.Start(SamplesOf(*music), 0, With(1.0f));
    mixer.Start(SamplesOf(*click), 0, With(0.5f));
    const auto out = Pull();
    // 0.25 from the music plus 0.5 * 0.5 from the click. A voice starts at its full gain, without
    // a glide, so even frame 0 has the whole sum.
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f);
    EXPECT_FLOAT_EQ(Right(out, 479), 0.5f);
    EXPECT_FLOAT_EQ(Left(out, 480), 0.25f);
    EXPECT_FLOAT_EQ(Right(out, kBuffer - 1), 0.25f);
}

TEST_F(MixerTest, PauseHoldsThePlaceAndResumesFromIt) {
    const auto ramp = Ramp(20000, kRate);
    const VoiceHandle v = mixer.Start(SamplesOf(*ramp), 0, With(1.0f));
    Pull(100);
    mixer.Update(v, With(1.0f, false, false, true));
    Pull();  // fades out while it moves on
    EXPECT_TRUE(Silent(Pull()));
    EXPECT_TRUE(Silent(Pull()));

    mixer.Update(v, With(1.0f));
    const auto resumed = Pull();
    // The place held is not where the pause was asked for: the 1024 frames of the fade are played
    // too, which gives 1124.
    const int held = 100 + kBuffer;
    // Halfway through the fade in, the gain is 0.5 and the position 1636, so about 0.0818 is
    // expected.
    EXPECT_NEAR(Left(resumed, 512), RampValue(held + 512) * 512 / kBuffer, 1e-4);
    EXPECT_NEAR(Left(Pull(), 0), RampValue(held + kBuffer), 1e-5);
}

TEST_F(MixerTest, GainAndMasterVolumeScaleTheVoice) {
    const auto tone = Constant(0.8f, 1.0, kRate);
    // Set before the voice starts. Frame 10 must already be at 0.8 * 0.5 * 0.5 = 0.2, with no
    // glide from the previous volume.
    mixer.SetMasterVolume(0.5f);
    mixer.Start(SamplesOf(*tone), 0, With(0.5f));
    const auto out = Pull();
    EXPECT_FLOAT_EQ(Left(out, 10), 0.2f);
    EXPECT_FLOAT_EQ(Right(out, 10), 0.2f);
}

TEST_F(MixerTest, ClipEndsAndItsVoiceIsFreed) {
    const auto shortClip = Constant(0.5f, 100.0 / kRate, kRate);
    const VoiceHandle v = mixer.Start(SamplesOf(*shortClip), 0, With(1.0f));
    EXPECT_TRUE(mixer.InUse(v.index));
    const auto out = Pull();
    EXPECT_FLOAT_EQ(Left(out, 98), 0.5f);
    EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);
    EXPECT_FLOAT_EQ(Left(out, kBuffer - 1), 0.0f);
    // The voice is released within the same buffer in which its 100 frames run out.
    EXPECT_FALSE(mixer.InUse(v.index));
}

TEST_F(MixerTest, LoopingClipWrapsToItsStart) {
    const auto ramp = Ramp(100, kRate);
    mixer.Start(SamplesOf(*ramp), 0, With(1.0f, false, true));
    const auto out = Pull();
    // Position 150 in a 100-frame loop is 50, and 1000 falls exactly on the start again.
    EXPECT_FLOAT_EQ(Left(out, 150), RampValue(50));
    EXPECT_FLOAT_EQ(Left(out, 1000), RampValue(0));
}

TEST_F(MixerTest, ClipAtAnotherRateIsResampled) {
    const auto ramp = Ramp(100, kRate / 2);
    mixer.Start(SamplesOf(*ramp), 0, With(1.0f));
    const auto out = Pull();
    EXPECT_FLOAT_EQ(Left(out, 20), RampValue(10));
    // At half the mixer's rate each output frame moves the clip by half a frame. Frame 21 falls
    // between samples 10 and 11 and is interpolated linearly.
    EXPECT_FLOAT_EQ(Left(out, 21), RampValue(10.5));
    EXPECT_NE(Left(out, 197), 0.0f);
    // The 100 source frames stretch to 200 output frames, so this is the first one past the end.
    EXPECT_FLOAT_EQ(Left(out, 200), 0.0f);
}

TEST_F(MixerTest, StereoClipKeepsItsSidesAndMonoGoesToBoth) {
    std::vector<float> lr(200);
    for (size_t i = 0; i < lr.size(); i += 2) {
        lr[i] = 0.3f;
        lr[i + 1] = -0.2f;
    }
    const auto stereo = AudioClip::Create("stereo", lr, 2, kRate);
    mixer.Start(SamplesOf(*stereo), 0, With(1.0f));
    const auto out = Pull();
    EXPECT_FLOAT_EQ(Left(out, 5), 0.3f);
    EXPECT_FLOAT_EQ(Right(out, 5), -0.2f);
}

TEST_F(MixerTest, LoudSumIsClamped) {
    const auto loud = Constant(0.6f, 1.0, kRate);
    for (int i = 0; i < 3; ++i) mixer.Start(SamplesOf(*loud), 0, With(1.0f));
    // Three voices at 0.6 add up to 1.8, which is cut to full scale.
    EXPECT_FLOAT_EQ(Left(Pull(), 3), 1.0f);
}

TEST_F(MixerTest, StopFadesOutThenFreesTheVoice) {
    const auto tone = Constant(0.5f, 1.0, kRate);
    const VoiceHandle v = mixer.Start(SamplesOf(*tone), 0, With(1.0f));
    Pull();
    mixer.Stop(v);
    const auto fading = Pull();
    EXPECT_NEAR(Left(fading, 0), 0.5f, 1e-3);
    // The fade is spread over the whole buffer; on its last frame about 1 / 1024 of the level is
    // left, some 0.0005.
    EXPECT_LT(Left(fading, kBuffer - 1), 0.001f);
    EXPECT_FALSE(mixer.InUse(v.index));
    EXPECT_TRUE(Silent(Pull()));
}

TEST_F(MixerTest, CommandsForAnEndedUseOfAVoiceLeaveItsNextUseAlone) {
    const auto shortClip = Constant(0.5f, 10.0 / kRate, kRate);
    const VoiceHandle old = mixer.Start(SamplesOf(*shortClip), 0, With(1.0f));
    Pull();
    ASSERT_FALSE(mixer.InUse(old.index));

    const auto tone = Constant(0.25f, 1.0, kRate);
    const VoiceHandle next = mixer.Start(SamplesOf(*tone), 0, With(1.0f));
    // The check is worth something only if the voice really was reused: both handles then share an
    // index, and the mixer has to tell them apart by something else in the handle.
    ASSERT_EQ(next.index, old.index);
    mixer.Stop(old);
    mixer.Update(old, With(0.0f));
    // Had either stale command reached the new sound, it would have faded to almost nothing by
    // this last frame.
    EXPECT_FLOAT_EQ(Left(Pull(), kBuffer - 1), 0.25f);
}

TEST_F(MixerTest, EveryVoiceBusyRefusesAnotherStart) {
    const auto tone = Constant(0.0f, 1.0, kRate);
    // No buffer is pulled in between, so a voice counts as taken from the moment of Start, before
    // the mixer has played anything.
    for (int i = 0; i < Mixer::kVoices; ++i) ASSERT_TRUE(mixer.Start(SamplesOf(*tone), 0, With(1.0f)).valid());
    EXPECT_FALSE(mixer.Start(SamplesOf(*tone), 0, With(1.0f)).valid());
}

TEST_F(MixerTest, StreamedVoiceDrainsItsRingAndEndsWhenTheDecoderIsDone) {
    SampleRing ring(4096);
    std::atomic<bool> ended{false};
    VoiceSamples s;
    // The voice only borrows the ring and the flag, so both must stay alive until it has ended.
    s.ring = &ring;
    s.streamEnded = &ended;
    s.channels = 1;
    s.frequency = kRate;
    std::vector<float> first(300);
    for (size_t i = 0; i < first.size(); ++i) first[i] = RampValue(static_cast<double>(i));
    ring.Write(first.data(), first.size());

    const VoiceHandle v = mixer.Start(s, 0, With(1.0f));
    auto out = Pull();
    EXPECT_FLOAT_EQ(Left(out, 0), RampValue(0));
    EXPECT_FLOAT_EQ(Left(out, 297), RampValue(297));
    // The decoder fell behind: quiet, and the voice waits for it.
    EXPECT_FLOAT_EQ(Left(out, 600), 0.0f);
    EXPECT_TRUE(mixer.InUse(v.index));

    // An empty ring alone doesn't end a streamed voice. It is freed only when the ring is empty
    // and the decoder has also said it is done.
    ended = true;
    Pull();
    EXPECT_FALSE(mixer.InUse(v.index));
}

}  // namespace
