/*
 * Draws the caret as a thin panel where the text's layout ends, recomputing that layout for each
 * draw. The field decides when it shows; the text supplies font, alignment and colour.
 */
#include "engine/ui/InputCaret.h"

#include "engine/text/UiTextBox.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// As thick as a letter's stem, about.
constexpr float kWidthPerFontPixel = 1.0f / 14.0f;
constexpr float kLeastWidth = 2.0f;

}  // namespace

void InputCaret::AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const {
    const InputField* owner = field.get();
    if (!owner || !owner->IsCaretShowing()) return;
    const Text* text = owner->textComponent;
    // The context's rectangle stands in for the text's, which holds only while the caret is the
    // text object's direct child.
    if (!text || text->transform() != transform()->parent()) return;

    const float fontSize = text->fontSize * context.pixelsPerUnit;
    const TextLayout layout =
        LayoutText(text->text, UiTextBox(context.rect.min, context.rect.max, fontSize, text->alignment, text->bold));
    if (!layout.font) return;
    // A font of 42 pixels gives a width of 3; one of 14 would give 1 and is raised to 2.
    const float width = std::max(kLeastWidth, std::round(fontSize * kWidthPerFontPixel));
    const UiRect bar{{layout.end.x, layout.end.y - layout.metrics.descender},
                     {layout.end.x + width, layout.end.y + layout.metrics.ascender}};
    UiDraw d = MakePartDraw(UiDraw::Kind::Panel, context, bar);
    d.color = text->color;
    out.push_back(std::move(d));
}

}  // namespace engine
