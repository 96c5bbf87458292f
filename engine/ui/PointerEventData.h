// PointerEventData: what a control learns about the pointer that presses, drags or releases it.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0};  // where the press began
    glm::vec2 delta{0};          // movement since the previous event of this pointer
};

}  // namespace engine
