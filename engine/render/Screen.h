// Screen: the size of the picture the game draws to, in pixels. The platform sets it from the
// window (or the offscreen surface); headless runs keep the size they were started with (1280 x
// 720 unless told otherwise).
//
// `safeArea` is how far in from each edge the screen is wholly usable, in pixels: a phone's notch
// and rounded corners, or the `display.safeArea` setting that stands in for them. The UI keeps its
// controls inside it; the 3D picture and full-screen backdrops still fill the whole screen.
#pragma once

namespace engine {

struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Screen {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static int width;
    static int height;
    static SafeAreaInsets safeArea;
};

}  // namespace engine
