/*
 * Translates the UI's single nine-way alignment into the separate horizontal and vertical
 * alignments the text layout takes, and fills a layout box with them. Any value not listed falls
 * to the centre or the middle.
 */
#include "engine/text/UiTextBox.h"

namespace engine {
namespace {

TextHAlign HorizontalOf(UiTextAlign align) {
    switch (align) {
        case UiTextAlign::UpperLeft: case UiTextAlign::MiddleLeft: case UiTextAlign::LowerLeft: return TextHAlign::Left;
        case UiTextAlign::UpperRight: case UiTextAlign::MiddleRight: case UiTextAlign::LowerRight: return TextHAlign::Right;
        default: return TextHAlign::Center;
    }
}

TextVAlign VerticalOf(UiTextAlign align) {
    switch (align) {
        case UiTextAlign::UpperLeft: case UiTextAlign::UpperCenter: case UiTextAlign::UpperRight: return TextVAlign::Upper;
        case UiTextAlign::LowerLeft: case UiTextAlign::LowerCenter: case UiTextAlign::LowerRight: return TextVAlign::Lower;
        default: return TextVAlign::Middle;
    }
}

}  // namespace

// Leaves `wrap` at its default of true, so UI text wraps to the width of the rectangle from `min`
// to `max`.
TextBox UiTextBox(glm::vec2 min, glm::vec2 max, float fontSize, UiTextAlign align, bool bold) {
    TextBox box;
    box.min = min;
    box.max = max;
    box.fontSize = fontSize;
    box.horizontal = HorizontalOf(align);
    box.vertical = VerticalOf(align);
    box.style = bold ? FontStyle::Bold : FontStyle::Regular;
    return box;
}

}  // namespace engine
