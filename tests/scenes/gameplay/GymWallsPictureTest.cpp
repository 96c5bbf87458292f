// The gym's walls leave out what they hide, and only that: from cameras inside the hall, outside
// it and in its doorway, the real scene's picture is the same pixel for pixel with the hall's
// room culling on and off, and the walls spare draws where they stand between.
#include "tests/support/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/gl/OffscreenFixture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

struct Shot {
    const char* where;
    glm::vec3 eye;
    glm::vec3 target;
    bool wallsHideSomething;
};

class GymWallsPicture : public GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = 640;
        options.height = 360;
        std::string error;
        window = engine::Window::Open(options, error);
        ASSERT_NE(window, nullptr) << "the offscreen OpenGL surface could not start: " << error;
        engine::Screen::width = options.width;
        engine::Screen::height = options.height;
        SaveProfile();
        Play(1);
    }

    // The scene as the main camera sees it from `shot`, without the HUD; the walls' culling on or off.
    engine::Picture Draw(const Shot& shot, bool rooms, int& culled) {
        engine::Transform* camera = Find("MainCamera")->transform();
        camera->SetPosition(shot.eye);
        camera->LookAt(shot.target);
        engine::RenderFrame frame = engine::SceneRenderer::BuildFrame();
        frame.ui.clear();
        if (!rooms)
            for (engine::View& view : frame.views) view.rooms.clear();
        window->renderer().DrawFrame(frame);
        culled = window->renderer().lastFrameStats().meshesCulled;
        engine::Picture picture;
        EXPECT_TRUE(window->renderer().ReadScreen(picture.width, picture.height, picture.rgba));
        return picture;
    }

    std::unique_ptr<engine::Window> window;
};

TEST_F(GymWallsPicture, HideOnlyWhatTheyStandBefore) {
    const std::vector<Shot> shots{
        {"in the hall, looking out of the doorway", {0, 1.7f, -6}, {0, 1.2f, -30}, true},
        {"in the hall, looking at the north wall", {0, 1.7f, -6}, {0, 1.5f, 12}, true},
        {"in a corner of the hall, looking across it", {14, 3, 10}, {-10, 0, -10}, true},
        {"in the car park, looking in at the doorway", {3, 1.7f, -22}, {0, 1.2f, 0}, true},
        {"out in the park, looking at the north wall", {-5, 2, 22}, {0, 1.5f, 0}, true},
        {"in the doorway, looking into the hall", {0, 1.7f, -12.15f}, {0, 1.2f, 0}, false},
    };
    for (const Shot& shot : shots) {
        int culledWithWalls = 0, culledWithout = 0;
        const engine::Picture withWalls = Draw(shot, true, culledWithWalls);
        const engine::Picture without = Draw(shot, false, culledWithout);
        ASSERT_EQ(withWalls.rgba.size(), without.rgba.size()) << shot.where;
        size_t differing = 0;
        for (size_t i = 0; i < without.rgba.size(); ++i) differing += withWalls.rgba[i] != without.rgba[i];
        EXPECT_EQ(differing, 0u) << shot.where;
        if (shot.wallsHideSomething) EXPECT_GT(culledWithWalls, culledWithout) << shot.where;
        else EXPECT_EQ(culledWithWalls, culledWithout) << shot.where;
    }
}

}  // namespace
}  // namespace scenes::test
