// UiRect: an axis-aligned rectangle in screen pixels, origin bottom-left.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0};  // bottom-left
    glm::vec2 max{0};  // top-right

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges included on the bottom-left, excluded on the top-right, so two touching
    // rectangles never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    UiRect Intersect(const UiRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

}  // namespace engine
