// TextLayout: places a string's glyphs inside a rectangle the way the UI shows text: UTF-8, lines
// broken at '\n', words wrapped to the rectangle's width (a word wider than the line is broken
// between characters), nine alignments. Lines that don't fit vertically overflow the rectangle;
// clipping is the drawer's business. Drawing and measuring share this code so they always agree.
#pragma once

#include "engine/text/Fonts.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Upper, Middle, Lower };

struct TextBox {
    glm::vec2 min{0};  // bottom-left, pixels, y up
    glm::vec2 max{0};
    float fontSize = 24;
    TextHAlign horizontal = TextHAlign::Left;
    TextVAlign vertical = TextVAlign::Upper;
    FontStyle style = FontStyle::Regular;
    bool wrap = true;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    glm::vec2 position{0};  // bottom-left corner of the glyph's bitmap, whole pixels, y up
};

struct TextLayout {
    Font* font = nullptr;
    std::vector<PlacedGlyph> glyphs;  // only glyphs with pixels; spaces take room but aren't listed
    glm::vec2 size{0};                // widest line, and the block from top of first to bottom of last
    int lineCount = 0;
    // Where the pen stands after the last character, blanks included, on the last line's baseline:
    // a text cursor's place. An empty text puts it where the first character would go.
    glm::vec2 end{0};
    LineMetrics metrics;
};

TextLayout LayoutText(std::string_view text, const TextBox& box);

// The size the text takes when wrapped at maxWidth pixels (0 or less: no wrapping).
glm::vec2 MeasureText(std::string_view text, float fontSize, float maxWidth,
                      FontStyle style = FontStyle::Regular);

}  // namespace engine
