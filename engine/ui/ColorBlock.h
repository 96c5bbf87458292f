// ColorBlock: the tints a Selectable multiplies into its target graphic's colour, one per state.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
