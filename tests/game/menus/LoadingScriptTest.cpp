#include "game/menus/LoadingScript.h"

#include "tests/game/menus/MenuFixture.h"

#include "engine/core/Time.h"

namespace game::testing {
namespace {

class LoadingScriptTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        loading = Object("loadingImage")->AddComponent<LoadingScript>();
        loading->loadingBg = Object("loadingBg", false);
        loading->loading_OutterCircle_Image = Object("Outer")->AddComponent<engine::Image>();
        loading->loading_InnerCircle_Image = Object("Inner")->AddComponent<engine::Image>();
        outer = loading->loading_OutterCircle_Image;
        inner = loading->loading_InnerCircle_Image;
    }

    // A fixed step's share of a sweep.
    static float d() { return engine::Time::fixedDeltaTime * 0.8f; }

    LoadingScript* loading = nullptr;
    engine::Image* outer = nullptr;
    engine::Image* inner = nullptr;
};

struct StepCase {
    const char* name;
    float outerBefore, innerBefore;
    bool clockwiseBefore;
    float outerAfter, innerAfter;  // in steps of d, or exact ends
    bool clockwiseAfter;
};

class LoadingStepTest : public LoadingScriptTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LoadingStepTest, OneFixedStep) {
    const StepCase& c = GetParam();
    loading->isLoadingStart = true;
    outer->SetFillAmount(c.outerBefore);
    inner->SetFillAmount(c.innerBefore);
    outer->fillClockwise = c.clockwiseBefore;
    loading->FixedUpdate();
    EXPECT_NEAR(outer->fillAmount(), c.outerAfter, 1e-6f);
    EXPECT_NEAR(inner->fillAmount(), c.innerAfter, 1e-6f);
    EXPECT_EQ(outer->fillClockwise, c.clockwiseAfter);
}

// d = 0.02 s * 0.8 = 0.016.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingStepTest,
    ::testing::Values(
        // Clockwise: the outer ring grows, the inner one shrinks.
        StepCase{"Growing", 0.5f, 0.5f, true, 0.516f, 0.484f, true},
        // Less than d short of full: clamped to exactly 1 and turned in the same step.
        StepCase{"LandsOnFull", 0.99f, 0.4f, true, 1.0f, 0.384f, false},
        // Both empty, anticlockwise: the inner ring grows, the outer stays at 0 and turns.
        StepCase{"BothEmpty", 0.0f, 0.0f, false, 0.0f, 0.016f, true},
        // Anticlockwise: the inner ring grows while the outer one empties.
        StepCase{"Shrinking", 0.5f, 0.5f, false, 0.484f, 0.516f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScriptTest, StoppedItHoldsItsRingsAndGoesOnFromThere) {
    loading->StartLoading();
    EXPECT_TRUE(loading->loadingBg->activeSelf());
    outer->SetFillAmount(0.2f);
    inner->SetFillAmount(0.8f);
    Seconds(0.5);
    const float outerAtStop = outer->fillAmount();
    const bool directionAtStop = outer->fillClockwise;
    EXPECT_GT(outerAtStop, 0.2f);

    loading->StopLoading();
    EXPECT_FALSE(loading->loadingBg->activeSelf());
    EXPECT_FALSE(loading->isLoadingStart);
    Seconds(0.5);
    EXPECT_EQ(outer->fillAmount(), outerAtStop);
    EXPECT_EQ(outer->fillClockwise, directionAtStop);

    loading->StartLoading();
    loading->FixedUpdate();
    EXPECT_NEAR(outer->fillAmount(), outerAtStop + d(), 1e-6f);
}

TEST_F(LoadingScriptTest, ARingSweepsFullAndBackInTurn) {
    loading->isLoadingStart = true;
    outer->SetFillAmount(0.0f);
    inner->SetFillAmount(1.0f);
    outer->fillClockwise = true;
    int steps = 0;
    while (outer->fillClockwise && steps < 1000) {
        loading->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(outer->fillAmount(), 1.0f);
    EXPECT_EQ(inner->fillAmount(), 0.0f);
    EXPECT_EQ(steps, 63);  // ceil(1 / 0.016): 1.25 s of 0.02 s steps, the last one clamped
    while (!outer->fillClockwise && steps < 1000) {
        loading->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(outer->fillAmount(), 0.0f);
    EXPECT_EQ(inner->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace game::testing
