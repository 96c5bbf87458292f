/*
 * Builds small scenes of game objects and checks what SceneRenderer gathers from them: the draws,
 * the screen's views in depth order, the light and what contributors add. Most tests look at the
 * collected data directly; one runs a whole frame through Runtime and reads what reached the
 * NullRenderer. The backend and the list of contributors are global, so the fixture sets the
 * backend before each test and clears both afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SceneRendererTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        RenderBackend::SetCurrent(&backend);
    }
    void TearDown() override {
        // Runs after each test, even one that added no contributor; left in place, it would add
        // its panel to later tests' frames.
        SceneRenderer::RemoveContributor("test");
        support::EngineTest::TearDown();
        // Cleared last, so the backend is still set while the engine is torn down, but before the
        // fixture's own renderer is destroyed.
        RenderBackend::SetCurrent(nullptr);
    }
    static MeshRenderer* Renderer(const char* name, glm::vec4 color) {
        return GameObject::Create(name)->AddComponent<MeshRenderer>(Mesh::Box(), color);
    }
    NullRenderer backend;
};

}  // namespace

TEST_F(SceneRendererTest, DrawsOnlyEnabledRenderersWithAMeshOnActiveObjects) {
    // Each object after this one fails a single condition, so a second draw would point to the
    // check that was missed. The child is itself active and is left out only through its parent.
    Renderer("shown", {1, 0, 0, 1})->transform()->localPosition = {0, 0, 5};
    Renderer("disabled", {0, 1, 0, 1})->SetEnabled(false);
    Renderer("inactive", {0, 0, 1, 1})->gameObject()->SetActive(false);
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Renderer("child of inactive", {1, 1, 0, 1})->transform()->SetParent(parent->transform());
    GameObject::Create("no mesh")->AddComponent<MeshRenderer>();

    const std::vector<MeshDraw> draws = SceneRenderer::CollectDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(draws[0].mesh, Mesh::Box().get());
    EXPECT_EQ(glm::vec3(draws[0].model[3]), glm::vec3(0, 0, 5));
}

TEST_F(SceneRendererTest, ScreenViewsAreEnabledCamerasWithoutTargetsByDepth) {
    // Created before the camera of lower depth, so creation order would give the wrong result. Its
    // solid clear also tells the two views apart after sorting.
    Camera* late = GameObject::Create("late")->AddComponent<Camera>();
    late->depth = 5;
    late->clearFlags = CameraClearFlags::SolidColor;
    Camera* early = GameObject::Create("early")->AddComponent<Camera>();
    early->depth = -1;
    GameObject::Create("disabled")->AddComponent<Camera>()->SetEnabled(false);
    RenderTexture target(32, 32);
    Camera* selfie = GameObject::Create("selfie")->AddComponent<Camera>();
    selfie->targetTexture = &target;
    Renderer("box", {1, 1, 1, 1});

    const RenderFrame frame = SceneRenderer::BuildFrame();
    EXPECT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.views.size(), 2u);
    EXPECT_TRUE(frame.views[0].clearSky);
    EXPECT_FALSE(frame.views[1].clearSky);
    EXPECT_EQ(frame.views[0].target, nullptr);
    EXPECT_EQ(frame.views[1].draws.size(), 1u);
    EXPECT_EQ(frame.views[0].view, early->worldToCameraMatrix());
}

TEST_F(SceneRendererTest, RenderFillsTargetsAndDrawsTheScreenWithContributors) {
    RenderTexture target(32, 32);
    Camera* selfie = GameObject::Create("selfie")->AddComponent<Camera>();
    selfie->targetTexture = &target;
    GameObject::Create("main")->AddComponent<Camera>();
    SceneRenderer::AddContributor("test", [](RenderFrame& frame) { frame.ui.push_back(UiDraw{}); });

    // Must come before Runtime::Frame, which is expected to do the drawing without any direct call
    // to SceneRenderer here.
    scenes::InstallFrameSystems();
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(backend.textureDraws(), 1);
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(backend.framesDrawn(), 1);
    EXPECT_EQ(backend.lastFrame().views.size(), 1u);
    EXPECT_EQ(backend.lastFrame().ui.size(), 1u);
}

TEST_F(SceneRendererTest, FirstEnabledLightLightsTheFrame) {
    EXPECT_EQ(SceneRenderer::CollectLight().intensity, DirectionalLight{}.intensity);
    // Comes first and has an odd intensity, so 9 would show up if disabled lights were not
    // skipped.
    Light* off = GameObject::Create("off")->AddComponent<Light>();
    off->SetEnabled(false);
    off->intensity = 9;
    Light* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->intensity = 0.8f;
    sun->color = {1, 0.9f, 0.8f};
    sun->transform()->SetEulerAngles({90, 0, 0});  // pointing straight down
    const DirectionalLight light = SceneRenderer::BuildFrame().light;
    EXPECT_FLOAT_EQ(light.intensity, 0.8f);
    EXPECT_EQ(light.color, glm::vec3(1, 0.9f, 0.8f));
    // A pitch of 90 degrees turns forward from (0, 0, 1) to (0, -1, 0), give or take rounding.
    EXPECT_NEAR(light.direction.y, -1.0f, 1e-5f);
}
