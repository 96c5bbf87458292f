// OffscreenFixture: an offscreen window (SDL's offscreen driver, EGL, Mesa's llvmpipe) for tests
// that look at real pixels. A machine where it can't start fails these tests with the reason:
// CI has Mesa, so a missing driver is a broken setup, not something to skip over.
#pragma once

#include "engine/window/Window.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture, bottom row first, as the renderer reads it back.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    glm::vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
    }
    glm::vec4 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

inline bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 0.04f) {
    return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
}

class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override { OpenSurface(1280, 720); }

    void OpenSurface(int width, int height, bool gles = false) {
        WindowOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.gles = gles;
        std::string error;
        window = Window::Open(options, error);
        ASSERT_NE(window, nullptr) << "the offscreen OpenGL surface could not start: " << error;
    }

    GlRenderer& renderer() { return window->renderer(); }

    Picture Screen() {
        Picture picture;
        EXPECT_TRUE(renderer().ReadScreen(picture.width, picture.height, picture.rgba));
        return picture;
    }

    std::unique_ptr<Window> window;
};

}  // namespace engine
