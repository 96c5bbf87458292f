/*
 * Checks how a camera maps world points to viewport and pixel positions, which camera counts as
 * the main one, and what reaches the render backend when a camera draws. The fixture makes a
 * NullRenderer the current backend and adds one camera, so a test can ask the backend afterwards
 * what was drawn and into which target. Expected positions rely on a 1280 by 720 screen, which no
 * test here sets. Render targets are locals of their test, so each test that attaches one detaches
 * it again before it ends.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        RenderBackend::SetCurrent(&backend);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        // The engine goes down while the backend is still current; the global pointer is cleared
        // next, before the backend member it points to is destroyed.
        support::EngineTest::TearDown();
        RenderBackend::SetCurrent(nullptr);
    }
    NullRenderer backend;
    // Belongs to its game object; the fixture only borrows it and never deletes it.
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, WorldToViewportPointCases) {
    camera->transform()->localPosition = {1, 2, 3};
    camera->fieldOfView = 60;
    // Half of the 60 degree field of view. At distance 10 the top edge is 10 * 0.577 = 5.77 up,
    // and the right edge is that times 1.778, about 10.26 across.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = 1280.0f / 720.0f;
    const struct {
        const char* name;
        glm::vec3 local;  // relative to the camera, which looks along +z
        glm::vec3 expected;
    } cases[] = {
        {"centre ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {0, 10 * tanHalf, 10}, {0.5f, 1.0f, 10}},
        {"bottom edge", {0, -5 * tanHalf, 5}, {0.5f, 0.0f, 5}},
        {"right edge", {10 * tanHalf * aspect, 0, 10}, {1.0f, 0.5f, 10}},
        {"left edge", {-2 * tanHalf * aspect, 0, 2}, {0.0f, 0.5f, 2}},
        {"beyond the right edge", {20 * tanHalf * aspect, 0, 10}, {1.5f, 0.5f, 10}},
        {"behind", {0, 0, -4}, {0.5f, 0.5f, -4}},
        {"behind and to the right", {1, 0, -4}, {0.5f - 0.5f / (4 * tanHalf * aspect), 0.5f, -4}},
    };
    // The third value is the distance ahead in world units, negative behind the camera, and points
    // outside the view are not clamped (1.5). Dividing by a negative distance mirrors the picture,
    // so the point behind and to the right lands left of centre, at about 0.378.
    for (const auto& c : cases) {
        const glm::vec3 v = camera->WorldToViewportPoint(glm::vec3(1, 2, 3) + c.local);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, ViewportPointFollowsTheCameraRotationAndIgnoresItsScale) {
    camera->transform()->SetEulerAngles({0, 90, 0});  // looking along +x
    // If the scale were applied, the point 7 units ahead would read as 7 / 3 = 2.33.
    camera->transform()->localScale = {3, 3, 3};
    const glm::vec3 ahead = camera->WorldToViewportPoint({7, 0, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, 7.0f, 1e-4f);
    // World +z is on the camera's left when it faces +x.
    EXPECT_LT(camera->WorldToViewportPoint({7, 0, 1}).x, 0.5f);
    EXPECT_LT(camera->WorldToViewportPoint({-7, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointUsesTheScreenOrTheTargetAndTheViewportRect) {
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 640.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).y, 360.0f, 1e-3f);

    // The right half of the screen starts at pixel 640 and is 640 wide, so its centre is 640 + 320
    // = 960. The aspect follows the rect, not the whole screen.
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 960.0f, 1e-3f);
    EXPECT_NEAR(camera->aspect(), 640.0f / 720.0f, 1e-5f);

    RenderTexture target(1920, 1080);
    camera->rect = Rect(0, 0, 1, 1);
    camera->targetTexture = &target;
    const glm::vec3 s = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 960.0f, 1e-3f);
    EXPECT_NEAR(s.y, 540.0f, 1e-3f);
    EXPECT_NEAR(s.z, 5.0f, 1e-4f);
    EXPECT_EQ(camera->pixelWidth(), 1920);
    camera->targetTexture = nullptr;
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToTheGlDepthRange) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    const glm::mat4 p = camera->projectionMatrix();
    // Points in front have positive z here, matching a camera that looks along +z, and w comes out
    // as that distance. The division by w then gives -1 at the near plane and 1 at the far one.
    const glm::vec4 nearPoint = p * glm::vec4(0, 0, 0.5f, 1), farPoint = p * glm::vec4(0, 0, 50.0f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    EXPECT_NEAR(nearPoint.w, 0.5f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    // Neither camera has the tag yet, since "Main Camera" is only an object name, so the one
    // created first wins.
    EXPECT_EQ(Camera::main(), camera);
    other->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    // Switching off the object takes its camera out as well, though the camera's own enabled flag
    // is untouched.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    other->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, RenderDrawsIntoTheTargetNowEvenWhenDisabled) {
    RenderTexture target(64, 36);
    camera->targetTexture = &target;
    camera->SetEnabled(false);
    camera->Render();
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(backend.textureDraws(), 1);
    EXPECT_EQ(backend.lastTextureView().target, &target);
    // A draw into a texture is counted apart from frames; without a target, the same call below
    // counts as a frame with one view.
    EXPECT_EQ(backend.framesDrawn(), 0);

    camera->targetTexture = nullptr;
    camera->Render();
    EXPECT_EQ(backend.framesDrawn(), 1);
    EXPECT_EQ(backend.lastFrame().views.size(), 1u);
}

// The selfie path: draw the camera into its target, read the target back, encode the picture.
TEST_F(CameraTest, CaptureThroughATargetReadsBackWhatWasDrawn) {
    RenderTexture target(160, 90, 24);
    Texture2D picture(160, 90, TextureFormat::RGB24, false);
    GameObject::Create("ball")->AddComponent<MeshRenderer>(Mesh::Sphere(), glm::vec4(1, 0, 0, 1))
        ->transform()->localPosition = {0, 0, 4};
    camera->targetTexture = &target;
    camera->Render();
    // ReadPixels takes its pixels from the active target, not from the camera, so this must come
    // after Render and before the read.
    RenderTexture::active = &target;
    picture.ReadPixels(Rect(0, 0, 160, 90), 0, 0);
    camera->targetTexture = nullptr;
    RenderTexture::active = nullptr;

    const std::vector<uint8_t> raw = picture.GetRawTextureData();
    ASSERT_EQ(raw.size(), 160u * 90u * 3u);
    for (size_t i = 0; i < 160u * 90u; ++i) {
        // The picture has three bytes per pixel and the target four, hence the different steps.
        // Comparing red and blue would reveal swapped channels.
        ASSERT_EQ(raw[i * 3], target.cpuPixels()[i * 4]);
        ASSERT_EQ(raw[i * 3 + 2], target.cpuPixels()[i * 4 + 2]);
    }
    // The loop above would also pass if both images were blank; this shows that something was
    // drawn.
    EXPECT_GT(picture.GetPixel(80, 45).r, 0.5f);  // the ball in the middle
    Texture2D preview(2, 2);
    // JPG is lossy, so only the size is compared. The preview starts at 2 by 2 and must take on
    // the size of the loaded image.
    ASSERT_TRUE(preview.LoadImage(picture.EncodeToJPG(75)));
    EXPECT_EQ(preview.width(), 160);
    EXPECT_EQ(preview.height(), 90);
}
