/*
 * Draws small scenes with the OpenGL renderer into textures or the offscreen screen, reads the
 * pixels back and judges them by colour. SquareView and FromTheCamera supply a plain camera and
 * light, so that a world position maps to a known pixel and a face turned to the camera is lit.
 * DrawToTexture renders one view, while DrawFrame renders a whole frame, after which Screen, the
 * frame statistics or a saved screenshot can be examined. Pictures are indexed with the bottom row
 * first, so a larger y is higher up.
 */
#include "engine/core/Debug.h"
#include "engine/gl/Screenshot.h"
#include "tests/support/Engine.h"
#include "tests/support/ShowcaseFrame.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "OffscreenFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using support::BuildShowcaseFrame;
namespace Showcase = support::Showcase;

// A camera at the origin looking along +z at a 2 x 2 square of the world, lit from behind it.
View SquareView(RenderTexture* target, glm::vec4 clear = {0, 0, 1, 1}) {
    View view;
    // The eye is at z = -5, so smaller z is nearer. World -1 to 1 fills the target: in one 64
    // pixels wide, x = 0.5 falls at (0.5 + 1) / 2 * 64 = 48.
    view.view = glm::lookAtLH(glm::vec3(0, 0, -5), glm::vec3(0), glm::vec3(0, 1, 0));
    view.projection = glm::orthoLH_NO(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 20.0f);
    view.target = target;
    // A flat clear colour instead of the sky gives the background an exact value to test for.
    view.clearSky = false;
    view.clearColor = clear;
    return view;
}

DirectionalLight FromTheCamera() {
    DirectionalLight light;
    // The same direction SquareView looks in, so light falls straight onto faces turned to the
    // camera.
    light.direction = {0, 0, 1};
    return light;
}

Picture Read(GlRenderer& renderer, const RenderTexture& target) {
    Picture picture{target.width(), target.height(), {}};
    renderer.ReadTarget(target, picture.rgba);
    return picture;
}

// Shading changes brightness, so the ratio between channels decides: (0.6, 0.1, 0.1) passes, (0.4,
// 0.2, 0.1) fails as 0.4 is below 2.5 * 0.2. The floor of 0.3 keeps out near-black pixels.
bool Reddish(const glm::vec4& c) { return c.r > 0.3f && c.r > 2.5f * c.g && c.r > 2.5f * c.b; }
// Tighter than Reddish because it looks for the clear colour, which no light changes.
bool Bluish(const glm::vec4& c) { return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f; }

using GlRendererTest = OffscreenFixture;

TEST_F(GlRendererTest, ScreenIsEmptyBeforeTheFirstFrame) {
    int width = -1, height = -1;
    // Filled beforehand to show that a failed read empties the buffer and does not leave old bytes
    // in it.
    std::vector<unsigned char> pixels{1, 2, 3};
    EXPECT_FALSE(renderer().ReadScreen(width, height, pixels));
    EXPECT_TRUE(pixels.empty());
}

TEST_F(GlRendererTest, RenderTextureReadsBackBottomRowFirst) {
    RenderTexture target(64, 64);
    View view = SquareView(&target);
    // A red slab over the upper half of the square.
    view.draws.push_back({Mesh::Box().get(), glm::scale(glm::translate(glm::mat4(1), {0, 0.5f, 0}), {2, 1, 1}),
                          {1, 0, 0, 1}});
    renderer().DrawToTexture(view, FromTheCamera());
    const Picture picture = Read(renderer(), target);
    ASSERT_EQ(picture.rgba.size(), 64u * 64u * 4u);
    EXPECT_TRUE(Bluish(picture.At(32, 8)));
    // Row 56 of 64 is world y of about 0.77, inside the slab from 0 to 1; row 8 lies in the bare
    // lower half.
    EXPECT_TRUE(Reddish(picture.At(32, 56)));
    EXPECT_EQ(picture.At(32, 56).a, 1.0f);
}

TEST_F(GlRendererTest, ViewportKeepsTheCameraInsideItsPartOfTheTarget) {
    RenderTexture target(64, 32);
    View left = SquareView(&target, {0, 1, 0, 1});
    // Half of 64 pixels is columns 0 to 31, so x = 10 is inside the viewport and x = 54 outside
    // it.
    left.viewport = {0, 0, 0.5f, 1};
    renderer().DrawToTexture(left, FromTheCamera());
    const Picture picture = Read(renderer(), target);
    EXPECT_TRUE(Near(picture.At(10, 16), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(picture.At(54, 16), {0, 0, 0, 1}));  // untouched: a fresh target is opaque black
}

TEST_F(GlRendererTest, NeverDrawnTargetReadsOpaqueBlack) {
    RenderTexture target(4, 4);
    const Picture picture = Read(renderer(), target);
    ASSERT_EQ(picture.rgba.size(), 64u);
    EXPECT_EQ(picture.At(3, 3), glm::vec4(0, 0, 0, 1));
}

// The faces that look at the camera are the ones drawn, for plain and mirrored models alike; drawn
// inside out, the lit front would be replaced by the unlit back.
TEST_F(GlRendererTest, FacesTowardTheCameraAreTheOnesDrawn) {
    // The second scale has one negative factor, which mirrors the box and reverses its triangles'
    // winding. The third has two, which amounts to a half turn and keeps the winding.
    const glm::vec3 scales[] = {{1.5f, 1.5f, 1.5f}, {-1.5f, 1.5f, 1.5f}, {1.5f, -1.5f, -1.5f}};
    for (const glm::vec3& scale : scales) {
        RenderTexture target(32, 32);
        View view = SquareView(&target);
        view.draws.push_back({Mesh::Box().get(), glm::scale(glm::mat4(1), scale), {0.5f, 0.5f, 0.5f, 1}});
        renderer().DrawToTexture(view, FromTheCamera());
        const glm::vec4 front = Read(renderer(), target).At(16, 16);
        // The grey is 0.5, so more than 0.45 means almost full light; an unlit back face would
        // stay below that.
        EXPECT_GT(front.r, 0.45f) << "scale " << scale.x << " " << scale.y << " " << scale.z;
    }
}

TEST_F(GlRendererTest, NearerMeshHidesFartherOneWhateverTheOrder) {
    RenderTexture target(32, 32);
    View view = SquareView(&target);
    // The nearer box is drawn first, so without a depth test the green one would paint over it.
    view.draws.push_back({Mesh::Box().get(), glm::translate(glm::mat4(1), {0, 0, -1}), {1, 0, 0, 1}});
    view.draws.push_back({Mesh::Box().get(), glm::translate(glm::mat4(1), {0, 0, 2}), {0, 1, 0, 1}});
    renderer().DrawToTexture(view, FromTheCamera());
    EXPECT_TRUE(Reddish(Read(renderer(), target).At(16, 16)));
}

// Meshes wholly outside the view are left out; one whose bounds only reach into it is drawn whole.
// A long bar is judged by its box, not by the sphere round it that would reach far into the view.
TEST_F(GlRendererTest, MeshesOutsideTheViewAreLeftOutAndOnesReachingInAreDrawn) {
    View view;
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
    view.clearSky = false;
    view.clearColor = {0, 0, 1, 1};
    // About 5.13. The ball's centre is then at x = 5.53 and, with radius 1, its left side at 4.53,
    // inside the edge.
    const float halfWidth = 5.0f * std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f;  // at z = 5
    view.draws.push_back({Mesh::Box().get(), glm::translate(glm::mat4(1), {0, 0, 5}), {1, 0, 0, 1}});
    view.draws.push_back({Mesh::Box().get(), glm::translate(glm::mat4(1), {0, 0, -5}), {1, 0, 0, 1}});   // behind
    view.draws.push_back({Mesh::Box().get(), glm::translate(glm::mat4(1), {-50, 0, 5}), {1, 0, 0, 1}});  // far left
    // A ball 2 across whose centre is off the right edge but whose left side shows.
    view.draws.push_back({Mesh::Sphere().get(),
                          glm::scale(glm::translate(glm::mat4(1), {halfWidth + 0.4f, 0, 5}), glm::vec3(2)),
                          {0, 1, 0, 1}});
    const glm::vec3 bar{40.0f, 0.1f, 0.1f};
    // Half the view's height at z = 5 is about 2.89, so y = -4 is outside. A sphere round the
    // 40-long bar would have a radius of 20 and wrongly count as visible.
    view.draws.push_back({Mesh::Box().get(), glm::scale(glm::translate(glm::mat4(1), {0, -4, 5}), bar),
                          {1, 0, 0, 1}});  // below the view
    // The centre is at about 24.63 and the bar reaches 20 to either side, so its left end is at
    // 4.63, half a unit inside the right edge.
    const glm::vec3 barReachingIn{20.0f + halfWidth - 0.5f, 0.0f, 5.0f};
    view.draws.push_back({Mesh::Box().get(), glm::scale(glm::translate(glm::mat4(1), barReachingIn), bar),
                          {1, 0, 0, 1}});  // its end in at the right
    RenderFrame frame;
    frame.views.push_back(view);
    renderer().DrawFrame(frame);
    const GlFrameStats& stats = renderer().lastFrameStats();
    // Left out are the box behind, the one far left and the bar below. Drawn are the middle box,
    // the ball and the bar reaching in.
    EXPECT_EQ(stats.meshesCulled, 3);
    EXPECT_EQ(stats.drawCalls, 3);
    const Picture picture = Screen();
    EXPECT_TRUE(Reddish(picture.At(640, 360)));
    // The bar reaching in also covers this pixel, but the ball's surface is nearer, so green must
    // win.
    const glm::vec4 edge = picture.At(1275, 360);
    EXPECT_TRUE(edge.g > 0.15f && edge.g > 2.0f * edge.r && edge.g > 2.0f * edge.b) << edge.r << " " << edge.g;
}

TEST_F(GlRendererTest, ChangedMeshIsUploadedAgain) {
    Mesh quad;
    // A square one unit wide starting at x0, with corners in the order bottom left, top left, top
    // right, bottom right; the triangle indices below rely on that order.
    auto square = [](float x0) {
        return std::vector<glm::vec3>{{x0, -1, 0}, {x0, 1, 0}, {x0 + 1, 1, 0}, {x0 + 1, -1, 0}};
    };
    quad.SetVertices(square(-1));
    quad.SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    RenderTexture target(32, 32);
    View view = SquareView(&target);
    view.draws.push_back({&quad, glm::mat4(1), {1, 0, 0, 1}});

    renderer().DrawToTexture(view, FromTheCamera());
    Picture before = Read(renderer(), target);
    EXPECT_TRUE(Reddish(before.At(8, 16)));
    EXPECT_TRUE(Bluish(before.At(24, 16)));

    // The view holds a pointer to this mesh, so the same draw list now means the right half. A
    // renderer that kept its first upload would still fill the left.
    quad.SetVertices(square(0));
    renderer().DrawToTexture(view, FromTheCamera());
    Picture after = Read(renderer(), target);
    EXPECT_TRUE(Bluish(after.At(8, 16)));
    EXPECT_TRUE(Reddish(after.At(24, 16)));
}

TEST_F(GlRendererTest, BrokenMeshesDrawWhatTheyCanAndNothingElse) {
    Mesh empty;
    Mesh dangling;  // one good triangle, one naming vertices that don't exist, normals missing
    dangling.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    // With three vertices the valid indices are 0 to 2, so the second triangle has to be dropped
    // without losing the first.
    dangling.SetTriangles({0, 1, 2, 0, 7, 9});
    RenderTexture target(32, 32);
    View view = SquareView(&target);
    view.draws.push_back({&empty, glm::mat4(1), {1, 1, 1, 1}});
    view.draws.push_back({&dangling, glm::mat4(1), {1, 0, 0, 1}});
    // A draw without a mesh is skipped and must not stop the rest of the view.
    view.draws.push_back({nullptr, glm::mat4(1), {1, 1, 1, 1}});
    renderer().DrawToTexture(view, FromTheCamera());
    const Picture picture = Read(renderer(), target);
    // Only "not the background" is asked for, because the mesh has no normals and its shade is
    // therefore left open.
    EXPECT_FALSE(Bluish(picture.At(4, 28)));  // upper-left half: the good triangle
    EXPECT_TRUE(Bluish(picture.At(28, 4)));
}

TEST_F(GlRendererTest, ScreenFollowsTheFrameSize) {
    RenderFrame small = BuildShowcaseFrame(640, 360);
    renderer().DrawFrame(small);
    const Picture picture = Screen();
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
}

TEST_F(GlRendererTest, CameraWithTargetDrawsIntoItDuringTheFrame) {
    RenderTexture target(32, 32);
    RenderFrame frame;
    frame.views.push_back(SquareView(&target, {0, 1, 0, 1}));
    renderer().DrawFrame(frame);
    EXPECT_TRUE(Near(Read(renderer(), target).At(16, 16), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(Screen().At(640, 360), {0, 0, 0, 1}));  // no camera drew on the screen
}

TEST_F(GlRendererTest, ReleasedTargetIsCreatedAgainOnTheNextDraw) {
    RenderTexture target(16, 16);
    renderer().DrawToTexture(SquareView(&target, {0, 1, 0, 1}), FromTheCamera());
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    // Red this time, so green left over from before the release could not pass for a new drawing.
    renderer().DrawToTexture(SquareView(&target, {1, 0, 0, 1}), FromTheCamera());
    EXPECT_TRUE(target.IsCreated());
    EXPECT_TRUE(Near(Read(renderer(), target).At(8, 8), {1, 0, 0, 1}));
}

TEST_F(GlRendererTest, TargetMayOutliveTheRenderer) {
    auto target = std::make_unique<RenderTexture>(16, 16);
    renderer().DrawToTexture(SquareView(target.get()), FromTheCamera());
    // The order is the point: the window and its context go first, the texture second. There is
    // nothing to compare; the test passes by reaching its end.
    window.reset();
    target.reset();  // its GPU objects went with the context; nothing left to free
}

TEST_F(GlRendererTest, ViewWithoutTargetIsRefusedWithALogLine) {
    // Otherwise a line logged by an earlier test could satisfy the check.
    Debug::ClearLines();
    renderer().DrawToTexture(SquareView(nullptr), FromTheCamera());
    EXPECT_TRUE(Debug::Contains("DrawToTexture"));
}

TEST_F(GlRendererTest, ScreenshotWritesThePictureAsPng) {
    const std::string path = (support::TempFolder() / "screenshot.png").string();
    std::string error;
    // Nothing has been drawn yet, so there is no picture to save and the error must say so.
    EXPECT_FALSE(SaveScreenshotPng(renderer(), path, error));
    EXPECT_NE(error.find("no frame"), std::string::npos);

    renderer().DrawFrame(BuildShowcaseFrame(1280, 720));
    ASSERT_TRUE(SaveScreenshotPng(renderer(), path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    DecodedImage image;
    ASSERT_TRUE(ImageCodec::DecodePng(bytes, image, error)) << error;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    const Picture screen = Screen();
    // Pixel 719 * 1280 + 1279 = 921599, the last one. The same index serves both buffers because
    // their rows run the same way; only the bytes per pixel may differ, hence the two factors. A
    // flipped file would put another corner here.
    const size_t topRight = (static_cast<size_t>(719) * 1280 + 1279);
    EXPECT_EQ(image.pixels[topRight * image.channels], screen.rgba[topRight * 4]);
}

TEST_F(GlRendererTest, ScreenshotToAnUnwritablePlaceSaysWhere) {
    // With a frame drawn, the failure below comes from the path and not from a missing picture.
    renderer().DrawFrame(BuildShowcaseFrame(320, 180));
    std::string error;
    EXPECT_FALSE(SaveScreenshotPng(renderer(), "/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
