/*
 * Draws one showcase frame with the real renderer and checks the pixels read back from it. SetUp
 * opens the surface, draws and reads the picture, and the tests then only look at the stored frame
 * and picture. Places in the 3D scene are found by projecting world points through a view of that
 * same frame, while places in the UI come from the showcase's constants, taken as pixels from the
 * bottom left. Every test runs once for each pairing of screen path and API.
 */
#include "tests/support/ShowcaseFrame.h"
#include "OffscreenFixture.h"

#include <set>

namespace engine {
namespace {

using support::BuildShowcaseFrame;
namespace Showcase = support::Showcase;

// Where a world point lands in a view, in pixels of the frame.
glm::vec2 PixelOf(const View& view, glm::vec3 world, int width, int height) {
    // The viewport is given in fractions of the frame. Dividing by w gives -1 to 1 across the
    // view, which is then moved to 0 to 1 and scaled: in a viewport covering 1280 pixels from the
    // left edge, 0 becomes column 640. The point must lie in front of the camera, as w is zero or
    // negative otherwise.
    const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 origin(view.viewport.x * width, view.viewport.y * height);
    const glm::vec2 size(view.viewport.z * width, view.viewport.w * height);
    return origin + (ndc * 0.5f + 0.5f) * size;
}

bool IsWhite(const glm::vec4& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

// A frame the size of the offscreen surface is drawn straight into it; one of another size goes
// through the screen target that windows always use. Both must give the same picture, on OpenGL
// 3.3 and on OpenGL ES 3.0 alike.
enum class ScreenPath { Direct, ThroughScreenTarget };
struct PictureCase {
    ScreenPath path;
    bool gles;
};
// GoogleTest finds this through the argument's namespace and names the case with it in failure
// messages.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << (c.path == ScreenPath::Direct ? "direct" : "through the screen target") << (c.gles ? ", GLES 3" : ", GL 3.3");
}

class ShowcasePicture : public OffscreenFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    // Replaces the base SetUp, which would open the surface at one fixed size. The frame is
    // 1280x720 in each case, so a surface of 1000x600 is what sends it through the screen target.
    void SetUp() override {
        if (GetParam().path == ScreenPath::Direct) OpenSurface(1280, 720, GetParam().gles);
        else OpenSurface(1000, 600, GetParam().gles);
        // A failed ASSERT inside OpenSurface returns from that function alone. Without this check
        // the next line would use a null window.
        if (HasFatalFailure()) return;
        ASSERT_EQ(renderer().es(), GetParam().gles) << renderer().versionName();
        frame = BuildShowcaseFrame(1280, 720);
        renderer().DrawFrame(frame);
        picture = Screen();
        // The picture has the frame's size even when the surface is smaller, so the tests can use
        // the same pixel positions in all cases.
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 720);
    }

    RenderFrame frame;
    Picture picture;
};

TEST_P(ShowcasePicture, IsNotBlank) {
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height; y += 8)
        for (int x = 0; x < picture.width; x += 8) {
            // Each channel is cut to 32 levels and the three are packed into 15 bits, so tiny
            // differences in shade don't count as new colours.
            const glm::vec4 c = picture.At(x, y) * 31.0f;
            colours.insert(static_cast<uint32_t>(c.r) << 10 | static_cast<uint32_t>(c.g) << 5 | static_cast<uint32_t>(c.b));
        }
    EXPECT_GT(colours.size(), 40u);
}

TEST_P(ShowcasePicture, IsOpaqueEverywhere) {
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) ASSERT_EQ(picture.rgba[i], 255) << "pixel " << i / 4;
}

TEST_P(ShowcasePicture, SkyRunsFromTheTopColourDownToTheHorizonColour) {
    const View& main = frame.views[0];
    // The last column of the inverted view matrix is the camera's position. A point far off at the
    // height of the eye lands on the horizon.
    const glm::vec3 eye = glm::vec3(glm::inverse(main.view)[3]);
    const float horizonY = PixelOf(main, eye + glm::vec3(0, 0, 1000), 1280, 720).y;
    ASSERT_GT(horizonY, 360);
    // Below 700, the sample just above the horizon is at most on row 705, still under row 716,
    // where the top is read.
    ASSERT_LT(horizonY, 700);
    const glm::vec4 top = picture.At(640, 716);
    const glm::vec4 nearHorizon = picture.At(640, static_cast<int>(horizonY) + 6);
    // Only a comparison, since the upper edge of the picture need not look straight up.
    EXPECT_LT(glm::distance(glm::vec3(top), glm::vec3(main.skyTop)),
              glm::distance(glm::vec3(top), glm::vec3(main.skyHorizon)));
    EXPECT_LT(glm::distance(glm::vec3(nearHorizon), glm::vec3(main.skyHorizon)), 0.08f);
    EXPECT_GT(top.b, top.r + 0.2f);  // blue up high
}

TEST_P(ShowcasePicture, RedBoxStandsInTheMiddleLeft) {
    const glm::vec2 centre = PixelOf(frame.views[0], Showcase::kRedBoxCentre, 1280, 720);
    EXPECT_LT(centre.x, 600);
    EXPECT_GT(centre.x, 200);
    EXPECT_GT(centre.y, 240);
    EXPECT_LT(centre.y, 480);
    int red = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -20; dx <= 20; dx += 5) {
            const glm::vec4 c = picture.At(centre + glm::vec2(dx, dy));
            // Red is judged by its ratio to the other channels, so lighting may dim it: (0.9, 0.2,
            // 0.2) and (0.45, 0.1, 0.1) both count.
            red += c.r > 0.35f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
        }
    // Nine steps each way, from -20 to 20 by 5, make 81 samples, and all must be red.
    EXPECT_EQ(red, 81);
}

TEST_P(ShowcasePicture, GreenRoundedPanelCarriesWhiteText) {
    EXPECT_TRUE(Near(picture.At(Showcase::kPanelMin + glm::vec2(30, 6)), Showcase::kPanelColor, 0.02f));
    EXPECT_TRUE(Near(picture.At(Showcase::kPanelMax - glm::vec2(30, 6)), Showcase::kPanelColor, 0.02f));
    // The corner is cut round: the very corner pixel shows what is behind the panel.
    EXPECT_FALSE(Near(picture.At(Showcase::kPanelMin + glm::vec2(1, 1)), Showcase::kPanelColor, 0.1f));
    int white = 0, whiteOutside = 0;
    for (int y = static_cast<int>(Showcase::kPanelMin.y); y < Showcase::kPanelMax.y; ++y)
        for (int x = static_cast<int>(Showcase::kPanelMin.x); x < Showcase::kPanelMax.x; ++x) {
            // The lower bounds belong to the text's rectangle and the upper ones don't. White
            // elsewhere on the panel means that ink has spilled out.
            const bool inText = x >= Showcase::kPanelTextMin.x && x < Showcase::kPanelTextMax.x &&
                                y >= Showcase::kPanelTextMin.y && y < Showcase::kPanelTextMax.y;
            if (IsWhite(picture.At(x, y))) ++(inText ? white : whiteOutside);
        }
    EXPECT_GT(white, 1500);
    EXPECT_EQ(whiteOutside, 0);
}

TEST_P(ShowcasePicture, BarIsFilledFromTheLeftToItsAmount) {
    const float y = (Showcase::kBarMin.y + Showcase::kBarMax.y) / 2;
    const float width = Showcase::kBarMax.x - Showcase::kBarMin.x;
    const auto at = [&](float fraction) { return picture.At({Showcase::kBarMin.x + fraction * width, y}); };
    EXPECT_TRUE(Near(at(0.05f), Showcase::kBarColor, 0.02f));
    // The two samples lie 2% of the width either side of the fill's end. The wider tolerance on
    // the negative checks makes them stricter: the colour must differ clearly, not just slightly.
    EXPECT_TRUE(Near(at(Showcase::kBarFill - 0.02f), Showcase::kBarColor, 0.02f));
    EXPECT_FALSE(Near(at(Showcase::kBarFill + 0.02f), Showcase::kBarColor, 0.2f));
    EXPECT_FALSE(Near(at(0.95f), Showcase::kBarColor, 0.2f));
}

TEST_P(ShowcasePicture, DialFillsClockwiseFromTwelveOClock) {
    // The samples lie on the diagonals, an eighth, seven eighths and three eighths of a turn
    // clockwise from the top. A fill running the other way would reach the upper left first.
    const glm::vec2 centre = (Showcase::kDialMin + Showcase::kDialMax) / 2.0f;
    EXPECT_TRUE(Near(picture.At(centre + glm::vec2(25, 25)), Showcase::kDialColor, 0.02f));   // upper right
    EXPECT_FALSE(Near(picture.At(centre + glm::vec2(-25, 25)), Showcase::kDialColor, 0.2f));  // upper left
    EXPECT_FALSE(Near(picture.At(centre + glm::vec2(25, -25)), Showcase::kDialColor, 0.2f));  // lower right
}

TEST_P(ShowcasePicture, SecondCameraDrawsOnlyInsideItsViewport) {
    const View& map = frame.views[1];
    // Rows count upwards, so y plus height is the viewport's top edge. The sample is 4 pixels
    // inside the top left corner, and the next one, 8 further left, is 4 pixels outside.
    const glm::vec2 corner(map.viewport.x * 1280 + 4, (map.viewport.y + map.viewport.w) * 720 - 4);
    EXPECT_TRUE(Near(picture.At(corner), Showcase::kMapClear, 0.02f));
    EXPECT_FALSE(Near(picture.At(corner + glm::vec2(-8, 0)), Showcase::kMapClear, 0.1f));
    const glm::vec4 box = picture.At(PixelOf(map, Showcase::kRedBoxCentre, 1280, 720));
    EXPECT_GT(box.r, 2.5f * box.g);
}

TEST_P(ShowcasePicture, ClippedTextStopsAtItsClipRectangle) {
    int inside = 0, beyond = 0;
    for (int y = 640; y < 700; ++y)
        for (int x = 490; x < 960; ++x) {
            const glm::vec4 c = picture.At(x, y);
            const bool yellow = c.r > 0.8f && c.g > 0.75f && c.b < 0.5f;
            if (yellow) ++(x < 760 ? inside : beyond);
        }
    // Shows that the text was drawn at all; with no text, the check for nothing beyond column 760
    // would pass too.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(beyond, 0);
}

INSTANTIATE_TEST_SUITE_P(BothScreenPathsOnBothApis, ShowcasePicture,
                         ::testing::Values(PictureCase{ScreenPath::Direct, false},
                                           PictureCase{ScreenPath::ThroughScreenTarget, false},
                                           PictureCase{ScreenPath::Direct, true},
                                           PictureCase{ScreenPath::ThroughScreenTarget, true}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             // Test names take only letters, digits and underscores, so the
                             // wording of PrintTo, with its spaces and commas, can't serve here.
                             return std::string(info.param.path == ScreenPath::Direct ? "Direct" : "ThroughScreenTarget") +
                                    (info.param.gles ? "OnGles3" : "OnGl33");
                         });

}  // namespace
}  // namespace engine
