/*
 * Drives a renderer that paints into CPU memory and checks the bytes it leaves, along two paths. A
 * View whose target is a RenderTexture goes through DrawToTexture and is read back with PixelAt; a
 * RenderFrame goes through DrawFrame and is read back with ReadScreen, which has nothing to give
 * until a frame is drawn. The current backend is global state, so the test that sets it puts it
 * back to null.
 */
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The projection is left-handed, so +z lies ahead of the camera. Its aspect of 2 fits the targets
// twice as wide as high, such as 100 x 50.
View SkyView(RenderTexture* target) {
    View view;
    view.target = target;
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 2.0f, 0.3f, 100.0f);
    return view;
}

MeshDraw DrawAt(glm::vec3 position, glm::vec4 color, float scale = 1.0f) {
    return {Mesh::Box().get(), glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale)), color};
}

// Pixels are packed four bytes each, bottom row first: in a 100-wide target (50, 25) starts at
// byte (25 * 100 + 50) * 4 = 10200. The target must already have its pixels, and x and y must lie
// inside it.
glm::ivec4 PixelAt(const RenderTexture& t, int x, int y) {
    const uint8_t* p = t.cpuPixels().data() + (static_cast<size_t>(y) * t.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(NullRenderer, CurrentBackendIsNeverNull) {
    RenderBackend::SetCurrent(nullptr);
    ASSERT_NE(RenderBackend::Current(), nullptr);
    NullRenderer mine;
    RenderBackend::SetCurrent(&mine);
    EXPECT_EQ(RenderBackend::Current(), &mine);
    // Unset before mine goes out of scope, or the global would keep pointing at a dead renderer.
    RenderBackend::SetCurrent(nullptr);
    EXPECT_NE(RenderBackend::Current(), &mine);
}

TEST(NullRenderer, FillsTheWholeTargetWithTheSkyGradient) {
    NullRenderer renderer;
    RenderTexture target(64, 32);
    View view = SkyView(&target);
    renderer.DrawToTexture(view, {});
    ASSERT_TRUE(target.IsCreated());
    for (size_t i = 3; i < target.cpuPixels().size(); i += 4) ASSERT_EQ(target.cpuPixels()[i], 255);
    // Horizon colour at the bottom row, the top colour at the top row, same across a row.
    const glm::ivec4 bottom = PixelAt(target, 0, 0), top = PixelAt(target, 0, 31);
    EXPECT_NEAR(bottom.r, view.skyHorizon.r * 255, 6);
    EXPECT_NEAR(top.b, view.skyTop.b * 255, 6);
    EXPECT_EQ(PixelAt(target, 63, 31), top);
    EXPECT_EQ(renderer.textureDraws(), 1);
}

TEST(NullRenderer, EqualViewsGiveEqualBytesAndDrawsChangeThem) {
    NullRenderer renderer;
    RenderTexture a(80, 40), b(80, 40), c(80, 40);
    View view = SkyView(&a);
    view.draws.push_back(DrawAt({0, 0, 5}, {1, 0, 0, 1}));
    renderer.DrawToTexture(view, {});
    view.target = &b;
    renderer.DrawToTexture(view, {});
    EXPECT_EQ(a.cpuPixels(), b.cpuPixels());

    view.target = &c;
    view.draws[0].color = {0, 1, 0, 1};
    renderer.DrawToTexture(view, {});
    EXPECT_NE(a.cpuPixels(), c.cpuPixels());
}

TEST(NullRenderer, ObjectAheadShowsItsColourInTheMiddleNearestOnTop) {
    NullRenderer renderer;
    RenderTexture target(100, 50);
    View view = SkyView(&target);
    view.draws.push_back(DrawAt({0, 0, 3}, {0, 0, 1, 1}));   // near, blue
    view.draws.push_back(DrawAt({0, 0, 8}, {1, 0, 0, 1}, 4));  // far and large, red, listed after
    view.draws.push_back(DrawAt({0, 0, -5}, {0, 1, 0, 1}));  // behind: not seen
    renderer.DrawToTexture(view, {});
    const glm::ivec4 centre = PixelAt(target, 50, 25);
    EXPECT_GT(centre.b, 100);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    // The red box shows around the blue one.
    const glm::ivec4 ring = PixelAt(target, 50, 34);
    // The blue box's front face, at z = 2.5, reaches 0.5 / (2.5 * tan 30) * 25 = 8.7 rows above
    // the middle, so it ends below row 34. The red one's, at z = 6 with half size 2, reaches 14.4
    // rows and covers it.
    EXPECT_GT(ring.r, 100);
    EXPECT_EQ(ring.b, 0);
}

TEST(NullRenderer, SolidClearAndViewportLimitThePaint) {
    NullRenderer renderer;
    RenderTexture target(40, 20);
    target.Create();
    View view = SkyView(&target);
    view.clearSky = false;
    view.clearColor = {1, 1, 0, 1};
    // Left, bottom, width and height as fractions of the target: of 40 columns, 20 to 39 are
    // painted, so x = 5 keeps the black from Create().
    view.viewport = {0.5f, 0, 0.5f, 1};
    renderer.DrawToTexture(view, {});
    EXPECT_EQ(PixelAt(target, 5, 5), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(target, 30, 5), glm::ivec4(255, 255, 0, 255));
}

TEST(NullRenderer, RecordsTheFrameAndPaintsTheScreenOnRequest) {
    NullRenderer renderer;
    int w = 0, h = 0;
    std::vector<unsigned char> screen;
    EXPECT_FALSE(renderer.ReadScreen(w, h, screen));

    RenderFrame frame;
    frame.width = 20;
    frame.height = 10;
    frame.views.push_back(SkyView(nullptr));
    UiDraw panel;
    panel.min = {0, 0};
    panel.max = {5, 5};
    panel.color = {1, 0, 1, 1};
    frame.ui.push_back(panel);
    renderer.DrawFrame(frame);
    EXPECT_EQ(renderer.framesDrawn(), 1);
    EXPECT_EQ(renderer.lastFrame().views.size(), 1u);

    ASSERT_TRUE(renderer.ReadScreen(w, h, screen));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    ASSERT_EQ(screen.size(), 20u * 10u * 4u);
    EXPECT_EQ(screen[0], 255);
    EXPECT_EQ(screen[1], 0);
    EXPECT_EQ(screen[2], 255);
}

TEST(NullRenderer, TurnedPanelsArePaintedTurned) {
    NullRenderer renderer;
    RenderFrame frame;
    frame.width = 40;
    frame.height = 40;
    View view = SkyView(nullptr);
    view.clearSky = false;
    view.clearColor = {0, 0, 0, 1};
    frame.views.push_back(view);
    UiDraw bar;  // 30 x 4 about the middle, turned a quarter: upright
    // Turned about its centre (20, 20), the bar covers x 18 to 22 and y 5 to 35. The points (8,
    // 20) and (31, 20) lie in the unturned bar, so they would be white if the rotation were
    // ignored.
    bar.min = {5, 18};
    bar.max = {35, 22};
    bar.rotation = glm::half_pi<float>();
    bar.color = {1, 1, 1, 1};
    frame.ui.push_back(bar);
    renderer.DrawFrame(frame);
    int w = 0, h = 0;
    std::vector<unsigned char> screen;
    ASSERT_TRUE(renderer.ReadScreen(w, h, screen));
    const auto red = [&](int x, int y) { return screen[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(red(20, 8), 255);
    EXPECT_EQ(red(20, 31), 255);
    EXPECT_EQ(red(8, 20), 0);
    EXPECT_EQ(red(31, 20), 0);
}
