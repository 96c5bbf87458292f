// UiFrame: frames of UI entries alone over a plain background, for the UI
// drawer's picture tests.
#pragma once

#include "engine/render/RenderFrame.h"

#include <utility>
#include <vector>

namespace engine {

inline constexpr glm::vec4 kUiBackground{0, 0, 0, 1};

inline bool IsWhite(const glm::vec4& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }

inline UiDraw UiEntry(UiDraw::Kind kind, glm::vec2 centre, glm::vec2 size, float rotation, glm::vec4 color) {
    UiDraw draw;
    draw.kind = kind;
    draw.min = centre - size * 0.5f;
    draw.max = centre + size * 0.5f;
    draw.rotation = rotation;
    draw.color = color;
    return draw;
}

inline RenderFrame UiFrame(std::vector<UiDraw> ui) {
    RenderFrame frame;
    View view;
    view.clearSky = false;
    view.clearColor = kUiBackground;
    frame.views.push_back(view);
    frame.ui = std::move(ui);
    return frame;
}

}  // namespace engine
