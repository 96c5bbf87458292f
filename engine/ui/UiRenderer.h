// UiRenderer: turns the canvases into a frame's UI draw list: canvases in ascending sortingOrder,
// each in hierarchy order (parents under children, earlier siblings under later ones), every
// visible graphic with its control's state tint, clipped by the masks above it.
#pragma once

#include "engine/render/RenderFrame.h"

#include <vector>

namespace engine {

class UiRenderer {
public:
    // Lays the canvases out as they stand now and appends their entries to frame.ui.
    static void AppendDrawList(RenderFrame& frame);
    static std::vector<UiDraw> BuildDrawList();
};

}  // namespace engine
