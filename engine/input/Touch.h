// Touch: the state of one pointer in the current frame, as the game reads it from Input::GetTouch.
#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace engine
