// Screen: the size of the picture the game draws to, in pixels. The platform sets it from the
// window (or the offscreen surface); headless runs keep the default 1280 x 720.
#pragma once

namespace engine {

struct Screen {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static int width;
    static int height;
};

}  // namespace engine
