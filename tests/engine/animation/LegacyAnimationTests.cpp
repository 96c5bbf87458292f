/*
 * Exercises the Animation component, which plays keyframed clips straight onto its object's
 * transform, with no controller or states. Most tests hang a one-second swing clip on a punching
 * bag and read the pose back through X, moving time with Advance for exact steps or Frames for the
 * real loop.
 */
#include "AnimationTestScene.h"

#include "engine/animation/Animation.h"

namespace engine::test {
namespace {

// The bag moves from x = 0 to x = 1 linearly in one second, so its x equals the time within the
// clip and expected values can be read as times.
AnimationClip Swing(WrapMode mode) {
    AnimationClip clip;
    clip.name = "swing";
    clip.length = 1.0f;
    clip.wrapMode = mode;
    clip.position = KeyframeTrack({{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}, Interpolation::Linear);
    return clip;
}

class LegacyAnimationTest : public AnimationTest {
protected:
    Animation* Bag(WrapMode mode, bool automatic) {
        bag = GameObject::Create("PunchingBag");
        auto* animation = bag->AddComponent<Animation>();
        animation->playAutomatically = automatic;
        // The clip arrives after the component was added, so there was nothing to play when the
        // component was created, even with automatic set.
        animation->AddClip(Swing(mode));
        return animation;
    }
    float X() const { return bag->transform()->localPosition.x; }
    GameObject* bag = nullptr;
};

struct WrapCase {
    const char* name;
    WrapMode mode;
    float seconds;
    float expectedX;
    bool stillPlaying;
};

class WrapModeTest : public LegacyAnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, SamplesThePoseForTheTimePlayed) {
    Animation* animation = Bag(GetParam().mode, false);
    ASSERT_TRUE(animation->Play());
    animation->Advance(GetParam().seconds);
    // PingPongBack runs 0.25 s into the return, so x is 1 - 0.25 = 0.75; Loop at 2.25 s wraps to
    // 0.25. OnceEnds and ClampForever both rest at 1, and isPlaying tells them apart.
    EXPECT_NEAR(X(), GetParam().expectedX, 1e-5f);
    EXPECT_EQ(animation->isPlaying(), GetParam().stillPlaying);
}

INSTANTIATE_TEST_SUITE_P(Modes, WrapModeTest,
                         ::testing::Values(WrapCase{"OnceMidway", WrapMode::Once, 0.25f, 0.25f, true},
                                           WrapCase{"OnceEnds", WrapMode::Once, 2.0f, 1.0f, false},
                                           WrapCase{"Loop", WrapMode::Loop, 2.25f, 0.25f, true},
                                           WrapCase{"PingPongBack", WrapMode::PingPong, 1.25f, 0.75f, true},
                                           WrapCase{"ClampForever", WrapMode::ClampForever, 5.0f, 1.0f, true}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(LegacyAnimationTest, PlaysAutomaticallyInTheFrameLoopAndStops) {
    Animation* animation = Bag(WrapMode::Loop, true);
    // Switching off and on again makes the component go through enabling now that it has a clip.
    animation->SetEnabled(false);
    animation->SetEnabled(true);  // enabling with a clip starts it
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("swing"));
    // 15 frames are a quarter of a second, hence x = 0.25.
    Frames(15);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);

    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    Frames(15);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);  // stopped: the bag stays where it was
}

TEST_F(LegacyAnimationTest, DisabledAnimationStandsStill) {
    Animation* animation = Bag(WrapMode::Loop, false);
    animation->Play("swing");
    Frames(6);
    const float before = X();
    animation->SetEnabled(false);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), before);
    // Disabling suspends the clip without ending it, unlike Stop, which clears isPlaying.
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(LegacyAnimationTest, ScaleAndRotationKeysPulseTheObject) {
    GameObject* warning = GameObject::Create("timerWarning");
    auto* animation = warning->AddComponent<Animation>();
    AnimationClip pulse;
    pulse.name = "pulse";
    pulse.length = 0.5f;
    pulse.wrapMode = WrapMode::PingPong;
    pulse.scale = KeyframeTrack({{0.0f, glm::vec3(1.0f)}, {0.5f, glm::vec3(1.5f)}}, Interpolation::Linear);
    pulse.rotation = KeyframeTrack({{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 20}}}, Interpolation::Linear);
    animation->AddClip(pulse);
    animation->Play();
    // Halfway through the 0.5 s clip both tracks are halfway too: scale 1.25 and 10 degrees about
    // z.
    animation->Advance(0.25f);
    EXPECT_NEAR(warning->transform()->localScale.x, 1.25f, 1e-5f);
    EXPECT_NEAR(warning->transform()->localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(LegacyAnimationTest, UnknownClipWarnsAndPlaysNothing) {
    Animation* animation = Bag(WrapMode::Loop, false);
    EXPECT_FALSE(animation->Play("hit"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(LinesContaining("\"hit\""), 1);
    // The failed request leaves the default clip as it was, so a plain Play can still start the
    // swing.
    EXPECT_EQ(animation->clip(), "swing");
}

}  // namespace
}  // namespace engine::test
