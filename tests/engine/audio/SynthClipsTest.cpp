/*
 * Measures the samples of the clips in SynthClips: length, peak, silent ends, the seam of the
 * loops, repeatability and the place of the loudest 40 ms. Tables of pointers to members pick the
 * clips, so a test walks a table and applies each entry to a set with ".*". The first two tests
 * read the shared set, the others make sets of their own at 22050 Hz.
 */
#include "engine/audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Member = std::shared_ptr<AudioClip> SynthClips::*;

// Pointers to members rather than clips, so that one table serves the shared set and any set from
// Make. An effect has to be entered here for the length, peak and silence checks to reach it.
const std::vector<Member> kEffects = {
    &SynthClips::click,      &SynthClips::cameraShutter, &SynthClips::timerBeep,   &SynthClips::levelComplete,
    &SynthClips::levelFailed, &SynthClips::horn,         &SynthClips::purchase,    &SynthClips::splash,
    &SynthClips::doorOpen,   &SynthClips::doorClose,     &SynthClips::lightSwitch, &SynthClips::selection,
    &SynthClips::xpUp,       &SynthClips::xpDown,        &SynthClips::seatBelt,    &SynthClips::parkingComplete,
    &SynthClips::robotToCar, &SynthClips::carToRobot,    &SynthClips::blast,       &SynthClips::punch,
    &SynthClips::stickManPunch};
// Loops stand apart because they need no silence at their ends; their last samples have to lead
// into their first ones instead.
const std::vector<Member> kLoops = {&SynthClips::menuLoop, &SynthClips::gameplayLoop, &SynthClips::engineHum};

// The largest absolute sample, or 0 for a clip without samples, which then fails the lower bounds
// below.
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
        // Peak passes over a NaN, because std::max(peak, NaN) keeps its first argument, so
        // finiteness needs its own check. ASSERT leaves the test at the first bad sample instead
        // of reporting thousands.
        for (float s : clip.data()) ASSERT_TRUE(std::isfinite(s));
        // A waveform that begins or breaks off away from zero is heard as a click, hence the tight
        // bound on both ends.
        EXPECT_LT(std::abs(clip.data().front()), 1e-3f);
        EXPECT_LT(std::abs(clip.data().back()), 1e-3f);
    }
    // The set drops duplicates, so two effects with the same name leave it smaller than the table.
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
        // Channels are interleaved, so the previous sample of the same channel lies ch places
        // back: in stereo d[2] is compared with d[0] and d[3] with d[1].
        const size_t ch = static_cast<size_t>(clip.channels());
        float largestStep = 0;
        for (size_t i = ch; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - ch]));
        // The step from the last frame back to the first may be no larger than the largest step
        // inside the clip, so the bound adapts to how rough each loop is.
        for (size_t c = 0; c < ch; ++c) EXPECT_LE(std::abs(d[c] - d[d.size() - ch + c]), largestStep);
    }
    EXPECT_EQ(clips.menuLoop->channels(), 2);
    EXPECT_EQ(clips.gameplayLoop->channels(), 2);
}

TEST(SynthClipsTest, EveryMakeGivesTheSameSamples) {
    const SynthClips a = SynthClips::Make(22050);
    const SynthClips b = SynthClips::Make(22050);
    // Exact equality of floats: a seed or clock that differs between two calls would show here.
    for (Member m : kEffects) EXPECT_EQ((a.*m)->data(), (b.*m)->data()) << (a.*m)->name;
    for (Member m : kLoops) EXPECT_EQ((a.*m)->data(), (b.*m)->data()) << (a.*m)->name;
    EXPECT_EQ(a.click->frequency(), 22050);
}

// The loudest 40 ms of a mono clip: where it starts, in seconds.
double LoudestMoment(const AudioClip& clip) {
    // Keeps a running sum of squares: each step adds the entering sample and takes off the leaving
    // one. At 22050 Hz the window is 882 samples, so at i = 882 d[0] drops out and d[1] to d[882]
    // remain.
    const std::vector<float>& d = clip.data();
    const size_t window = static_cast<size_t>(clip.frequency() * 0.04);
    double energy = 0, best = -1;
    size_t bestEnd = window;
    for (size_t i = 0; i < d.size(); ++i) {
        energy += d[i] * d[i];
        if (i >= window) energy -= d[i - window] * d[i - window];
        // No window counts before it is full, and the strict comparison keeps the earliest of
        // equal ones. A clip shorter than the window never gets here and yields 0.
        if (i + 1 >= window && energy > best) {
            best = energy;
            bestEnd = i + 1;
        }
    }
    return static_cast<double>(bestEnd - window) / clip.frequency();
}

// Each sound where a player hears its moment: a punch at once, the horn steadily, the folding into
// a car loudest at its closing clunk and the unfolding at its opening one.
TEST(SynthClipsTest, EachSoundIsLoudestWhereItsNameSaysItShouldBe) {
    const SynthClips clips = SynthClips::Make(22050);
    struct Case {
        Member clip;
        double from, to;  // the loudest moment lies between these, in seconds
    };
    // Only mono clips fit this table: LoudestMoment takes each sample as a moment, so a stereo
    // clip would report twice its time. The bounds apply to the start of the window, not its
    // middle.
    const Case cases[] = {{&SynthClips::punch, 0.0, 0.03},     {&SynthClips::stickManPunch, 0.0, 0.03},
                          {&SynthClips::robotToCar, 0.45, 0.6}, {&SynthClips::carToRobot, 0.0, 0.06},
                          {&SynthClips::lightSwitch, 0.0, 0.05}, {&SynthClips::horn, 0.02, 0.72}};
    for (const Case& c : cases) {
        const AudioClip& clip = *(clips.*c.clip);
        const double at = LoudestMoment(clip);
        EXPECT_GE(at, c.from) << clip.name;
        EXPECT_LE(at, c.to) << clip.name;
    }
}

}  // namespace
