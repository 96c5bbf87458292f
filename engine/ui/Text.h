// Text: a label. The string is UTF-8 and wraps inside the rectangle; fontSize is in reference
// units (scaled with the canvas like everything else).
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.0f;
    UiTextAlign alignment = UiTextAlign::UpperLeft;
    bool bold = false;

    void AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const override;
};

}  // namespace engine
