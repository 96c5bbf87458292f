/*
 * Checks how anchors, pivots, sizes, transforms and the canvas scale turn into rectangles in
 * screen pixels, measured from the lower left corner with y upwards. A test places its nodes, lays
 * them out with ForceUpdateCanvases or a whole frame, and only then reads the world rectangles,
 * since later changes show up after the next layout. The last tests need no canvas and check the
 * limits of an image's fill amount.
 */
#include "UiFixture.h"

#include "engine/ui/Image.h"

#include <cmath>

using namespace engine;

namespace {

class LayoutTest : public UiFixture {};

// Compares within a thousandth of a pixel, because scaled positions pass through float arithmetic.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// The expected scale is the smaller of width / 1280 and height / 720, so the design area always
// fits. For 640 × 480 that is min(0.5, 0.67) = 0.5.
struct ScreenCase {
    int width, height;
    float scale;
};

// The fixture already derives from the googletest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ScaledLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScaledLayoutTest, CornerAnchoredAndStretchedRectsFollowTheScreen) {
    const ScreenCase c = GetParam();
    SetScreen(c.width, c.height);
    Canvas* canvas = MakeCanvas();

    // A 100×50 badge 10 units in from the top-right corner.
    RectTransform* badge = MakeRect("badge", canvas->transform(), {1, 1}, {-10, -10}, {100, 50});
    // With the pivot in its upper right corner, the offset of -10 places that corner and not the
    // badge's centre.
    badge->pivot = {1, 1};
    // A bar across the bottom, 20 units in from both sides, 40 high.
    RectTransform* bar = MakeRect("bar", canvas->transform(), {0, 0}, {0, 0}, {-40, 40});
    // With the anchors apart, the size is added to the span between them: -40 makes the bar 40
    // units narrower than the canvas, split evenly by the centred pivot.
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    Canvas::ForceUpdateCanvases();

    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
    // At 2560 × 1440 with scale 2, the badge covers 2340..2540 across and 1320..1420 up.
    ExpectRect(badge->GetWorldRect(), {W - 110 * s, H - 60 * s}, {W - 10 * s, H - 10 * s});
    ExpectRect(bar->GetWorldRect(), {20 * s, 0}, {W - 20 * s, 40 * s});
    ExpectRect(canvas->GetComponent<RectTransform>()->GetWorldRect(), {0, 0}, {W, H});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledLayoutTest,
                         ::testing::Values(ScreenCase{1280, 720, 1.0f}, ScreenCase{2560, 1440, 2.0f},
                                           ScreenCase{1920, 720, 1.0f},    // wider: more room across
                                           ScreenCase{1280, 1024, 1.0f},   // taller: more room up
                                           ScreenCase{640, 480, 0.5f}));

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParentsRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform* inner = MakeRect("inner", panel->transform(), {0, 0}, {0, 0}, {0, 0});
    inner->anchorMax = {0.5f, 1};
    inner->pivot = {0, 0};
    // The anchors span half the panel's width and its full height, 200 × 200. The size takes off
    // 10 and 20, leaving 190 × 180 growing from the lower left corner at (540, 260).
    inner->sizeDelta = {-10, -20};
    Canvas::ForceUpdateCanvases();
    ExpectRect(panel->GetWorldRect(), {540, 260}, {940, 460});
    ExpectRect(inner->GetWorldRect(), {540, 260}, {730, 440});
    EXPECT_TRUE(inner->isLaidOut());
}

TEST_F(LayoutTest, TransformScaleScalesTheRectAndItsChildrenAboutThePivot) {
    SetScreen(2560, 1440);
    Canvas* canvas = MakeCanvas();
    RectTransform* pulse = MakeRect("pulse", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* child = MakeRect("child", pulse->transform(), {1, 1}, {0, 0}, {20, 20});
    pulse->transform()->localScale = glm::vec3(1.5f);
    Canvas::ForceUpdateCanvases();
    // 100 units × 1.5 × canvas scale 2 = 300 pixels, centred on the screen.
    ExpectRect(pulse->GetWorldRect(), {1130, 570}, {1430, 870});
    // The child sits on the parent's upper right corner and inherits its scale: 20 × 1.5 × 2 = 60
    // pixels, 30 to each side.
    ExpectRect(child->GetWorldRect(), {1430 - 30, 870 - 30}, {1430 + 30, 870 + 30});
}

TEST_F(LayoutTest, WorldPositionOfANodeIsItsPivotInScreenPixels) {
    SetScreen(1920, 1080);
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("r", canvas->transform(), {0, 0}, {100, 50}, {10, 10});
    Canvas::ForceUpdateCanvases();
    // The scale is 1080 / 720 = 1.5, so (100, 50) units become (150, 75) pixels.
    const glm::vec3 p = r->transform()->position();
    EXPECT_NEAR(p.x, 150, 1e-3f);
    EXPECT_NEAR(p.y, 75, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* strip = MakeRect("strip", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {3000, 100});
    RectTransform* marker = MakeRect("marker", canvas->transform(), {0, 0}, {0, 0}, {20, 20});
    // This first layout gives both nodes a position to be moved from.
    Canvas::ForceUpdateCanvases();

    // A page turn tweens the local x; a marker is put at a screen position.
    strip->transform()->localPosition.x -= 1000;
    marker->transform()->SetPosition({300, 200 + 50, 0});
    Frame();
    // A move made through the transform is taken over into the anchored position; otherwise the
    // next layout would put the strip back.
    EXPECT_NEAR(strip->anchoredPosition.x, -1000, 1e-3f);
    ExpectRect(strip->GetWorldRect(), {640 - 1500 - 1000, 310}, {640 + 1500 - 1000, 410});
    ExpectRect(marker->GetWorldRect(), {290, 240}, {310, 260});

    Frame();  // and it stays there
    ExpectRect(marker->GetWorldRect(), {290, 240}, {310, 260});
}

TEST_F(LayoutTest, PlainObjectsFillTheirParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The group has no RectTransform and stands in with the panel's rectangle, 540..740 by
    // 310..410, so the child's anchor lands on (740, 410).
    GameObject* group = GameObject::Create("group", panel->transform());
    RectTransform* child = MakeRect("child", group->transform(), {1, 1}, {0, 0}, {10, 10});
    Canvas::ForceUpdateCanvases();
    ExpectRect(child->GetWorldRect(), {735, 405}, {745, 415});
    EXPECT_EQ(EventSystem::ScreenCenterOf(group), glm::vec2(640, 360));
}

TEST_F(LayoutTest, InactiveBranchesAndObjectsOffCanvasAreNotLaidOut) {
    Canvas* canvas = MakeCanvas();
    RectTransform* hidden = MakeRect("hidden", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    GameObject* loose = RectTransform::CreateObject("loose", nullptr);
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(hidden->isLaidOut());
    // Without a layout there is no centre to give: the result is empty, not a point at the origin.
    EXPECT_FALSE(EventSystem::ScreenCenterOf(hidden->gameObject()).has_value());
    EXPECT_FALSE(EventSystem::ScreenCenterOf(loose).has_value());
}

// A 2400×1080 phone with a notch on the left, a rounded corner's worth on the right and a home
// bar below: the canvas lays out in what is left, a backdrop still covers the whole screen.
TEST_F(LayoutTest, CanvasesLayOutInTheSafeAreaAndBackdropsCoverTheCutOuts) {
    SetScreen(2400, 1080);
    // These are insets in pixels, in the order left, top, right, bottom, as the canvas rectangle
    // below shows: 2400 - 60 = 2340 on the right and 40 at the bottom.
    Screen::safeArea = {120, 0, 60, 40};
    Canvas* canvas = MakeCanvas();
    RectTransform* badge = MakeRect("badge", canvas->transform(), {1, 1}, {0, 0}, {100, 50});
    badge->pivot = {1, 1};
    RectTransform* corner = MakeRect("corner", canvas->transform(), {0, 0}, {0, 0}, {100, 50});
    corner->pivot = {0, 0};
    Image* backdrop = MakePanel("backdrop", canvas->transform(), {0, 0}, {0, 0});
    backdrop->rectTransform()->Stretch();
    backdrop->coversScreenEdges = true;
    Image* card = MakePanel("card", canvas->transform(), {0, 0}, {400, 300});
    card->coversScreenEdges = true;  // well inside the safe area: stays as it is
    Canvas::ForceUpdateCanvases();

    // By width the scale would be 2220 / 1280 = 1.73; the smaller 1.44 is used.
    const float s = 1040.0f / 720.0f;  // the safe area's 2220 × 1040 fits 1280 × 720 by its height
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
    ExpectRect(canvas->GetComponent<RectTransform>()->GetWorldRect(), {120, 40}, {2340, 1080});
    ExpectRect(badge->GetWorldRect(), {2340 - 100 * s, 1080 - 50 * s}, {2340, 1080});
    ExpectRect(corner->GetWorldRect(), {120, 40}, {120 + 100 * s, 40 + 50 * s});

    EXPECT_EQ(EventSystem::RaycastTop({10, 10}), backdrop->gameObject()) << "the backdrop reaches the notch";
    // The middle of the safe area, (120 + 2340) / 2 by (40 + 1080) / 2, not that of the screen.
    const glm::vec2 middle(1230, 560);
    EXPECT_EQ(EventSystem::RaycastTop(middle), card->gameObject());
    // Two pixels past the card's right edge the backdrop is hit, so the flag has not made the card
    // any larger.
    EXPECT_EQ(EventSystem::RaycastTop(middle + glm::vec2(200 * s + 2, 0)), backdrop->gameObject());

    // Insets that leave too little of the screen are a mistake: the whole screen is used.
    Screen::safeArea = {2000, 0, 0, 0};
    Canvas::ForceUpdateCanvases();
    // Only 400 of 2400 pixels would be left across, so the insets are ignored.
    ExpectRect(canvas->GetComponent<RectTransform>()->GetWorldRect(), {0, 0}, {2400, 1080});
}

TEST_F(LayoutTest, AScreenWithoutAreaStillGivesFiniteRects) {
    SetScreen(0, 720);  // a minimised window
    // The width is raised to 1, which keeps the canvas scale above zero.
    EXPECT_EQ(Canvas::screenSize(), glm::ivec2(1, 720));
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("r", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(std::isfinite(r->GetWorldRect().min.x));
    EXPECT_TRUE(std::isfinite(r->GetWorldRect().max.y));
}

struct FillCase {
    float set;
    float read;
};

class FillAmountTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmountTest, FillAmountIsClampedOnSet) {
    // An image can be used on its own here, as setting the amount needs no object or canvas.
    Image image;
    image.SetFillAmount(GetParam().set);
    EXPECT_EQ(image.fillAmount(), GetParam().read);
}

// NaN needs a case of its own: it compares false with both limits, so a plain clamp could let it
// through. It has to read as empty.
INSTANTIATE_TEST_SUITE_P(Values, FillAmountTest,
                         ::testing::Values(FillCase{1.3f, 1.0f}, FillCase{-0.2f, 0.0f}, FillCase{0.5f, 0.5f},
                                           FillCase{1.0f, 1.0f}, FillCase{0.0f, 0.0f},
                                           FillCase{std::nanf(""), 0.0f}));

TEST(FillAmountSteps, ABarFilledInSmallStepsLandsExactlyOnFull) {
    Image bar;
    bar.SetFillAmount(0.0f);
    int steps = 0;
    // The exact comparison works because the last step overshoots and is clamped to 1. The step
    // limit keeps a failure from looping for ever.
    while (bar.fillAmount() != 1.0f && steps < 5000) {
        bar.SetFillAmount(bar.fillAmount() + 0.0007f);
        ++steps;
    }
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    // 1428 steps reach about 0.9996, and the next one passes 1.
    EXPECT_EQ(steps, 1429);
}

}  // namespace
