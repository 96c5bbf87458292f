// PointerEvent: one change of a pointer (the mouse or a finger) fed to Input during a frame. The
// event system replays them in order, so a press and release fed between two frames still make a
// click.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    int pointerId = 0;        // 0 is the mouse (or the first finger)
    glm::vec2 position{0};    // screen pixels, origin bottom-left
};

}  // namespace engine
