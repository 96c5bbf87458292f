// UiTurn: the turn of one UI draw entry about its rectangle's centre, worked out once so the
// drawers can place the entry's corners and glyphs on the screen without a sine each.
#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cmath>

namespace engine {

struct UiTurn {
    glm::vec2 centre{0};
    float cosine = 1;
    float sine = 0;

    UiTurn() = default;
    explicit UiTurn(const UiDraw& element)
        : centre((element.min + element.max) * 0.5f), cosine(std::cos(element.rotation)), sine(std::sin(element.rotation)) {}

    bool IsNone() const { return sine == 0 && cosine == 1; }

    // Where a point of the unturned rectangle lands on the screen.
    glm::vec2 Apply(glm::vec2 point) const {
        if (IsNone()) return point;
        const glm::vec2 d = point - centre;
        return centre + glm::vec2(d.x * cosine - d.y * sine, d.x * sine + d.y * cosine);
    }
    // Where a screen point lies in the unturned rectangle's frame.
    glm::vec2 Undo(glm::vec2 point) const {
        const glm::vec2 d = point - centre;
        return centre + glm::vec2(d.x * cosine + d.y * sine, -d.x * sine + d.y * cosine);
    }

    // The upright screen box around the turned rectangle min..max.
    void Bounds(glm::vec2 min, glm::vec2 max, glm::vec2& outMin, glm::vec2& outMax) const {
        outMin = glm::vec2(1e30f);
        outMax = glm::vec2(-1e30f);
        for (glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
            const glm::vec2 p = Apply(corner);
            outMin = glm::min(outMin, p);
            outMax = glm::max(outMax, p);
        }
    }
};

}  // namespace engine
