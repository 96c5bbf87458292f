/*
 * Emits one text entry with the font size scaled to the canvas, or none for empty text or a fully
 * transparent colour.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const {
    if (text.empty() || color.a <= 0.0f) return;
    UiDraw d = MakeDraw(UiDraw::Kind::Text, context);
    d.text = text;
    d.fontSize = fontSize * context.pixelsPerUnit;
    d.align = alignment;
    d.bold = bold;
    out.push_back(std::move(d));
}

}  // namespace engine
