#include "engine/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Member = std::shared_ptr<AudioClip> SynthClips::*;

const std::vector<Member> kEffects = {
    &SynthClips::click,      &SynthClips::cameraShutter, &SynthClips::timerBeep,   &SynthClips::levelComplete,
    &SynthClips::levelFailed, &SynthClips::horn,         &SynthClips::purchase,    &SynthClips::splash,
    &SynthClips::doorOpen,   &SynthClips::doorClose,     &SynthClips::lightSwitch, &SynthClips::selection,
    &SynthClips::xpUp,       &SynthClips::xpDown,        &SynthClips::seatBelt,    &SynthClips::parkingComplete,
    &SynthClips::robotToCar, &SynthClips::carToRobot,    &SynthClips::blast,       &SynthClips::punch,
    &SynthClips::stickManPunch};
const std::vector<Member> kLoops = {&SynthClips::menuLoop, &SynthClips::gameplayLoop, &SynthClips::engineHum};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data()) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(SynthClipsTest, EffectsAreShortModerateAndStartAndEndInSilence) {
    const SynthClips& clips = SynthClips::Shared();
    std::set<std::string> names;
    for (Member m : kEffects) {
        const AudioClip& clip = *(clips.*m);
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        EXPECT_GT(clip.length(), 0.03f);
        EXPECT_LE(clip.length(), 3.0f);
        EXPECT_GT(Peak(clip), 0.1f);
        EXPECT_LE(Peak(clip), 0.5f);
        for (float s : clip.data()) ASSERT_TRUE(std::isfinite(s));
        EXPECT_LT(std::abs(clip.data().front()), 1e-3f);
        EXPECT_LT(std::abs(clip.data().back()), 1e-3f);
    }
    EXPECT_EQ(names.size(), kEffects.size());
}

TEST(SynthClipsTest, LoopsLastSecondsAndJoinWithoutAJump) {
    const SynthClips& clips = SynthClips::Shared();
    for (Member m : kLoops) {
        const AudioClip& clip = *(clips.*m);
        SCOPED_TRACE(clip.name);
        EXPECT_GE(clip.length(), 2.0f);
        EXPECT_LE(clip.length(), 12.0f);
        EXPECT_GT(Peak(clip), 0.1f);
        const auto& d = clip.data();
        const size_t ch = static_cast<size_t>(clip.channels());
        float largestStep = 0;
        for (size_t i = ch; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - ch]));
        for (size_t c = 0; c < ch; ++c) EXPECT_LE(std::abs(d[c] - d[d.size() - ch + c]), largestStep);
    }
    EXPECT_EQ(clips.menuLoop->channels(), 2);
    EXPECT_EQ(clips.gameplayLoop->channels(), 2);
}

TEST(SynthClipsTest, EveryMakeGivesTheSameSamples) {
    const SynthClips a = SynthClips::Make(22050);
    const SynthClips b = SynthClips::Make(22050);
    for (Member m : kEffects) EXPECT_EQ((a.*m)->data(), (b.*m)->data()) << (a.*m)->name;
    for (Member m : kLoops) EXPECT_EQ((a.*m)->data(), (b.*m)->data()) << (a.*m)->name;
    EXPECT_EQ(a.click->frequency(), 22050);
}

}  // namespace
