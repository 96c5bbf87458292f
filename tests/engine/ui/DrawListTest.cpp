/*
 * Builds small canvases and checks the flat list of UiDraw entries that UiRenderer makes from
 * them: which graphics appear, in what order, and with what pixel rectangle, colour, clip, fill
 * and roll. A test creates objects through the fixture's helpers, changes a few fields, builds the
 * list and reads entries by index, so the length is usually asserted first. Expected positions are
 * screen pixels with y growing upwards, so canvas units are multiplied by the canvas scale. Where
 * pointer input matters, it is fed and a frame is run before the list is built.
 */
#include "UiFixture.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRenderer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, EveryVisibleGraphicInDrawingOrderWithItsKind) {
    SetScreen(2560, 1440);  // canvas scale 2
    Canvas* canvas = MakeCanvas();
    Image* panel = MakePanel("objective_UI", canvas->transform(), {0, 0}, {600, 400});
    panel->cornerRadius = 12;
    panel->color = {0.1f, 0.1f, 0.1f, 0.9f};

    RectTransform* iconRect = MakeRect("icon", panel->transform(), {0.5f, 1}, {0, -60}, {64, 64});
    Image* icon = iconRect->gameObject()->AddComponent<Image>();
    icon->sprite = Sprite::Create(std::make_shared<Texture2D>(16, 8), Rect(8, 0, 8, 8));  // the right half

    RectTransform* ringRect = MakeRect("loading_OutterCircle_Image", panel->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image* ring = ringRect->gameObject()->AddComponent<Image>();
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillClockwise = false;
    ring->SetFillAmount(0.25f);

    RectTransform* labelRect = MakeRect("objective_Text", panel->transform(), {0.5f, 0}, {0, 40}, {500, 60});
    Text* label = labelRect->gameObject()->AddComponent<Text>();
    label->text = "Do 20 squats";
    label->fontSize = 30;
    label->alignment = UiTextAlign::MiddleCenter;
    label->bold = true;

    const std::vector<UiDraw> draws = UiRenderer::BuildDrawList();
    // A parent comes before its children and siblings keep their order, so the indices below are
    // panel, icon, ring, label. The canvas adds no entry of its own.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].kind, UiDraw::Kind::Panel);
    // Radii scale with the canvas like every other length: 12 units × 2 = 24 pixels.
    EXPECT_EQ(draws[0].cornerRadius, 24);
    // 600 × 400 units become 1200 × 800 pixels, half of that on each side of the screen centre
    // (1280, 720).
    EXPECT_EQ(draws[0].min, glm::vec2(1280 - 600, 720 - 400));
    EXPECT_EQ(draws[0].max, glm::vec2(1280 + 600, 720 + 400));
    EXPECT_EQ(draws[0].color, panel->color);

    EXPECT_EQ(draws[1].kind, UiDraw::Kind::Image);
    EXPECT_EQ(draws[1].texture, icon->sprite->texture());
    // uvRect holds a corner and a size, not two corners: 8/16 = 0.5 for both the start and the
    // width, and 8/8 = 1 for the height.
    EXPECT_EQ(draws[1].uvRect, glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(draws[1].fill, UiFill::None);

    EXPECT_EQ(draws[2].kind, UiDraw::Kind::Image);
    EXPECT_EQ(draws[2].fill, UiFill::Radial360);
    EXPECT_EQ(draws[2].fillAmount, 0.25f);
    EXPECT_FALSE(draws[2].fillClockwise);
    // The ring has no sprite, hence the null texture, yet it is listed as an Image and not as a
    // Panel.
    EXPECT_EQ(draws[2].texture, nullptr);

    EXPECT_EQ(draws[3].kind, UiDraw::Kind::Text);
    EXPECT_EQ(draws[3].text, "Do 20 squats");
    EXPECT_EQ(draws[3].fontSize, 60);
    EXPECT_EQ(draws[3].align, UiTextAlign::MiddleCenter);
    EXPECT_TRUE(draws[3].bold);
}

TEST_F(DrawListTest, TheRenderedFrameCarriesTheUi) {
    Canvas* canvas = MakeCanvas();
    MakePanel("pauseDialog_UI", canvas->transform(), {0, 0}, {10, 10});
    // The test never calls UiRenderer itself: building the scene's frame has to gather the UI too.
    const RenderFrame frame = SceneRenderer::BuildFrame();
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_EQ(frame.ui[0].kind, UiDraw::Kind::Panel);
}

TEST_F(DrawListTest, CanvasesDrawInSortingOrderAndHiddenThingsNotAtAll) {
    // The top canvas is made first on purpose: creation order would put its panel first, and only
    // the sorting orders (-1 before 3) turn that round.
    Canvas* top = MakeCanvas("top", 3);
    Canvas* bottom = MakeCanvas("bottom", -1);
    MakePanel("topPanel", top->transform(), {0, 0}, {10, 10})->color = {1, 0, 0, 1};
    MakePanel("bottomPanel", bottom->transform(), {0, 0}, {10, 10})->color = {0, 1, 0, 1};
    // From here on each object is hidden in a different way: inactive object, disabled component,
    // zero alpha, empty text, zero fill. Any of them getting through would raise the count checked
    // below.
    MakePanel("inactive", bottom->transform(), {0, 0}, {10, 10})->gameObject()->SetActive(false);
    MakePanel("disabled", bottom->transform(), {0, 0}, {10, 10})->SetEnabled(false);
    MakePanel("invisible", bottom->transform(), {0, 0}, {10, 10})->color.a = 0;
    MakeRect("emptyText", bottom->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    Image* empty = MakePanel("emptyBar", bottom->transform(), {0, 0}, {10, 10});
    empty->type = Image::Type::Filled;
    empty->SetFillAmount(0);

    RenderFrame frame;
    frame.ui.push_back(UiDraw{});  // what was there stays first
    UiRenderer::AppendDrawList(frame);
    // One entry from before plus the two visible panels.
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_EQ(frame.ui[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(frame.ui[2].color, glm::vec4(1, 0, 0, 1));

    top->gameObject()->SetActive(false);
    EXPECT_EQ(UiRenderer::BuildDrawList().size(), 1u);
}

TEST_F(DrawListTest, ButtonsAreTintedByTheirState) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("PauseButton_OnClick", canvas->transform(), {0, 0});
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    b->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    Image* image = b->GetComponent<Image>();
    image->color = {1, 0.5f, 0, 1};

    EXPECT_EQ(UiRenderer::BuildDrawList()[0].color, image->color);

    Input::FeedPointer(Centre(), true);
    // The fed press reaches the button when the frame runs; without it the button would still be
    // drawn in its normal state.
    Frame();
    // The tint multiplies channel by channel: (1, 0.5, 0, 1) × (0.8, 0.8, 0.8, 1) = (0.8, 0.4, 0,
    // 1).
    EXPECT_EQ(UiRenderer::BuildDrawList()[0].color, image->color * b->colors.pressedColor);

    Input::FeedPointer(Centre(), false);
    Frame();
    b->interactable = false;
    // No frame runs after interactable changes, so the tint has to follow the button's state at
    // the time the list is built. The pointer still rests on the button, but disabled wins over
    // highlighted.
    EXPECT_EQ(UiRenderer::BuildDrawList()[0].color, image->color * b->colors.disabledColor);
}

TEST_F(DrawListTest, ATargetGraphicOnAChildTakesTheTint) {
    Canvas* canvas = MakeCanvas();
    RectTransform* toggleRect = MakeRect("SoundEnable", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    Button* control = toggleRect->gameObject()->AddComponent<Button>();
    Image* background = MakePanel("Background", toggleRect->transform(), {0, 0}, {60, 60});
    // The button's own object has no graphic, so the tint can only show on the child named here.
    control->targetGraphic = background;
    control->interactable = false;
    const auto draws = UiRenderer::BuildDrawList();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].color, control->colors.disabledColor);
}

TEST_F(DrawListTest, MasksClipTheirDescendants) {
    Canvas* canvas = MakeCanvas();
    RectTransform* window = MakeRect("window", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 600});
    window->gameObject()->AddComponent<RectMask>();
    MakePanel("page", window->transform(), {0, 0}, {3000, 600});
    const auto draws = UiRenderer::BuildDrawList();
    ASSERT_EQ(draws.size(), 1u);
    // The window is 1000 × 600 around (640, 360), which gives 140..1140 across and 60..660 up. The
    // page is wider than that, so the clip has to come from the mask and not from the page.
    EXPECT_EQ(glm::vec2(draws[0].clipMin), glm::vec2(140, 60));
    EXPECT_EQ(glm::vec2(draws[0].clipMax), glm::vec2(1140, 660));
}

TEST_F(DrawListTest, ABarGrowingFromTheRightIsItsRightPart) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakePanel("exericesFilBar", canvas->transform(), {0, 0}, {400, 20});
    bar->type = Image::Type::Filled;
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.25f);
    const auto draws = UiRenderer::BuildDrawList();
    ASSERT_EQ(draws.size(), 1u);
    // The full bar spans 440..840, and a quarter of its 400 pixels, kept at the right end, is
    // 740..840.
    EXPECT_EQ(draws[0].min.x, 740);
    EXPECT_EQ(draws[0].max.x, 840);
    // The cut is already in the rectangle; a fill left on the draw would cut the bar a second
    // time.
    EXPECT_EQ(draws[0].fill, UiFill::None);

    bar->sprite = Sprite::Create(std::make_shared<Texture2D>(40, 2), Rect(0, 0, 40, 2));
    const auto withPicture = UiRenderer::BuildDrawList();
    EXPECT_EQ(withPicture[0].min.x, 740);
    // The picture is cut by the same share as the rectangle, from 0.75 with a width of 0.25;
    // otherwise the whole picture would be squeezed into the quarter.
    EXPECT_EQ(withPicture[0].uvRect, glm::vec4(0.75f, 0, 0.25f, 1));
}

TEST_F(DrawListTest, ATurnedRectangleCarriesItsRollAndKeepsItsShape) {
    Canvas* canvas = MakeCanvas();
    // A dial turned a quarter turn left, holding a needle turned a further 30 degrees, 100 units
    // above the dial's centre.
    RectTransform* dial = MakeRect("dial", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    dial->transform()->SetLocalEulerAngles({0, 0, 90});
    Image* needle = MakePanel("needle", dial->transform(), {0, 100}, {200, 20});
    needle->transform()->SetLocalEulerAngles({0, 0, 30});
    const auto draws = UiRenderer::BuildDrawList();
    ASSERT_EQ(draws.size(), 1u);
    // Rolls add up along the parents: 90 + 30 = 120 degrees.
    EXPECT_NEAR(draws[0].rotation, glm::radians(120.0f), 1e-4f);
    // Its own size, unturned, centred where the dial's turn carries it: left of the centre.
    EXPECT_NEAR(draws[0].max.x - draws[0].min.x, 200, 1e-3f);
    EXPECT_NEAR(draws[0].max.y - draws[0].min.y, 20, 1e-3f);
    const glm::vec2 centre = (draws[0].min + draws[0].max) * 0.5f;
    // A quarter turn left carries the offset (0, 100) to (-100, 0), so x drops by 100 and y stays
    // at the middle.
    EXPECT_NEAR(centre.x, 640 - 100, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    // The pointer still meets the upright box around it.
    const UiRect box = needle->rectTransform()->GetWorldRect();
    // A 200 × 20 needle at 120 degrees needs a box about 200 × 0.87 + 20 × 0.5 = 183 high, against
    // 20 when unturned.
    EXPECT_GT(box.size().y, 100);
}

TEST_F(DrawListTest, UprightAndMirroredRectanglesRollAsTheirUpDirection) {
    struct Case {
        glm::vec3 euler;
        float roll;  // degrees
    };
    // The roll is the angle of the rectangle's up direction as seen on the screen. For {0, 180,
    // 40}, the roll tips up to the left and the half turn about y mirrors it to the right, hence
    // -40. A half turn about x points up downwards, hence 180.
    const Case cases[] = {{{0, 0, 0}, 0}, {{0, 0, -45}, -45}, {{0, 180, 0}, 0}, {{0, 180, 40}, -40}, {{180, 0, 0}, 180}};
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Image* arrow = MakePanel("arrow2D_Object", canvas->transform(), {0, 0}, {80, 80});
        arrow->transform()->SetLocalEulerAngles(c.euler);
        const auto draws = UiRenderer::BuildDrawList();
        ASSERT_EQ(draws.size(), 1u);
        // A half turn reads as either end of the circle.
        const float roll = std::remainder(draws[0].rotation - glm::radians(c.roll), glm::two_pi<float>());
        EXPECT_NEAR(roll, 0, 1e-4f) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
        if (c.roll == 0) {
            // This also covers the half turn about y, where float sines leave a tiny remainder
            // that must not end up as a roll.
            EXPECT_EQ(draws[0].rotation, 0) << "upright stays exactly upright";
        }
        // All cases share one canvas, so the old arrow has to go before the next pass expects a
        // single draw.
        arrow->gameObject()->SetActive(false);
    }
}

TEST_F(DrawListTest, ATurnedBarGrowingFromTheRightKeepsToItsRightEnd) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakePanel("exericesFilBar", canvas->transform(), {0, 0}, {400, 20});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    bar->type = Image::Type::Filled;
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.25f);
    const auto draws = UiRenderer::BuildDrawList();
    ASSERT_EQ(draws.size(), 1u);
    // Turned a quarter left the bar's right end is at the top: the quarter shown sits there.
    const glm::vec2 centre = (draws[0].min + draws[0].max) * 0.5f;
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    // Unturned, the visible quarter is centred 150 to the right of the bar's middle; the turn
    // carries (150, 0) to (0, 150).
    EXPECT_NEAR(centre.y, 360 + 150, 1e-3f);
    EXPECT_NEAR(draws[0].max.x - draws[0].min.x, 100, 1e-3f);
}

}  // namespace
