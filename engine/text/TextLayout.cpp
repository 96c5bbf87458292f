/*
 * Breaks text into lines and places each glyph's bitmap in a box, in coordinates where y grows
 * upwards. LayoutText and MeasureText both split the decoded text with BreakLines and size it with
 * BlockHeight, so they agree for the same width, font size and style. LayoutText then aligns the
 * block vertically and each line horizontally, and walks the characters with a pen. The glyph
 * pointers it returns refer to the Font's cache.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Marks that no blank has been found yet; no index into a text reaches this value.
constexpr size_t kNone = static_cast<size_t>(-1);

struct Line {
    size_t begin = 0;
    size_t end = 0;  // trailing blanks excluded, so alignment sees the words only
    float width = 0;
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Kerning is added only between two characters of the run, and the width is the sum of advances,
// not the distance between bitmap edges.
float RunWidth(Font& font, int pixelSize, const std::u32string& chars, size_t begin, size_t end) {
    float x = 0;
    const Glyph* previous = nullptr;
    for (size_t i = begin; i < end; ++i) {
        const Glyph& glyph = font.GetGlyph(chars[i], pixelSize);
        if (previous) x += font.Kerning(*previous, glyph);
        x += glyph.advance;
        previous = &glyph;
    }
    return x;
}

// Greedy wrapping of one paragraph [begin, end): a line ends at the last blank before the word
// that would cross maxWidth; a line with no blank to break at is broken before that character.
void BreakParagraph(Font& font, int pixelSize, const std::u32string& chars, size_t begin, size_t end,
                    float maxWidth, std::vector<Line>& lines) {
    // An empty paragraph still makes a line, so blank lines in the text keep their height.
    if (begin == end) {
        lines.push_back({begin, begin, 0});
        return;
    }
    size_t lineStart = begin;
    while (lineStart < end) {
        float x = 0;
        const Glyph* previous = nullptr;
        size_t wordBreakEnd = kNone;   // where this line's text ends if we break at the last blank
        size_t wordBreakNext = kNone;  // where the next line starts then
        size_t lineEnd = end;
        size_t next = end;
        // With characters 10 wide, no kerning and maxWidth 50, "abc def" reaches 60 at the e. The
        // blank at index 3 has set wordBreakEnd to 3 and wordBreakNext to 4, so the lines are
        // "abc" and "def".
        for (size_t i = lineStart; i < end; ++i) {
            const char32_t c = chars[i];
            const Glyph& glyph = font.GetGlyph(c, pixelSize);
            const float nextX = x + (previous ? font.Kerning(*previous, glyph) : 0) + glyph.advance;
            if (IsBlank(c)) {
                // Only the first blank of a run marks the line's end, while each blank moves the
                // next start on, so a break drops the whole run. Blanks themselves never force a
                // break and may hang past the edge.
                if (i > lineStart && !IsBlank(chars[i - 1])) wordBreakEnd = i;
                wordBreakNext = i + 1;
            } else if (maxWidth > 0 && nextX > maxWidth + 0.01f && i > lineStart) {
                // The 0.01 in the test keeps a line exactly maxWidth wide from breaking over a
                // float rounding error. Requiring i > lineStart makes each pass consume at least
                // one character, so the outer loop ends even when a single glyph is wider than
                // maxWidth.
                if (wordBreakEnd != kNone) {
                    lineEnd = wordBreakEnd;
                    next = wordBreakNext;
                } else {
                    lineEnd = i;
                    next = i;
                }
                break;
            }
            x = nextX;
            previous = &glyph;
        }
        while (lineEnd > lineStart && IsBlank(chars[lineEnd - 1])) --lineEnd;
        // Measured again over the trimmed range, because x may still include trailing blanks.
        lines.push_back({lineStart, lineEnd, RunWidth(font, pixelSize, chars, lineStart, lineEnd)});
        lineStart = next;
    }
}

std::vector<Line> BreakLines(Font& font, int pixelSize, const std::u32string& chars, float maxWidth) {
    std::vector<Line> lines;
    size_t paragraphStart = 0;
    // Runs one past the last character so that the end of the text closes the last paragraph; a
    // text ending in a line break therefore gets an empty last line.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i] != U'\n') continue;
        size_t paragraphEnd = i;
        if (paragraphEnd > paragraphStart && chars[paragraphEnd - 1] == U'\r') --paragraphEnd;
        BreakParagraph(font, pixelSize, chars, paragraphStart, paragraphEnd, maxWidth, lines);
        paragraphStart = i + 1;
    }
    return lines;
}

float BlockHeight(const LineMetrics& metrics, size_t lineCount) {
    if (lineCount == 0) return 0;
    return metrics.ascender + metrics.descender + static_cast<float>(lineCount - 1) * metrics.lineHeight;
}

float WidestLine(const std::vector<Line>& lines) {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

// Where a line `width` pixels wide starts in the box, on a whole pixel.
float AlignedPenX(const TextBox& box, float width) {
    float penX = box.min.x;
    if (box.horizontal == TextHAlign::Center) penX = (box.min.x + box.max.x - width) * 0.5f;
    if (box.horizontal == TextHAlign::Right) penX = box.max.x - width;
    return std::round(penX);
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextBox& box) {
    TextLayout layout;
    layout.font = Fonts::Get(box.style);
    if (!layout.font) return layout;
    Font& font = *layout.font;
    const int pixelSize = ClampFontPixelSize(box.fontSize);
    const std::u32string chars = DecodeUtf8(text);
    const float boxWidth = box.max.x - box.min.x;
    const std::vector<Line> lines =
        chars.empty() ? std::vector<Line>{} : BreakLines(font, pixelSize, chars, box.wrap ? boxWidth : 0);
    const LineMetrics metrics = font.Metrics(pixelSize);
    layout.metrics = metrics;

    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {WidestLine(lines), BlockHeight(metrics, lines.size())};

    // An empty text still stands a line high, for the cursor's sake.
    const float blockHeight = BlockHeight(metrics, std::max<size_t>(lines.size(), 1));
    float top = box.max.y;
    // top is the block's upper edge: in a box from y 0 to 100, a block 20 high gets top 60 and
    // spans 40 to 60.
    if (box.vertical == TextVAlign::Middle) top = (box.min.y + box.max.y + blockHeight) * 0.5f;
    if (box.vertical == TextVAlign::Lower) top = box.min.y + blockHeight;
    const float firstBaseline = top - metrics.ascender;
    // The cursor's place for a text without lines; otherwise the last line replaces it below.
    layout.end = {AlignedPenX(box, 0), std::round(firstBaseline)};

    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        // Each line is rounded from its exact position, so rounding errors do not add up: from a
        // first baseline of 100 and a line height of 18.6, the lines sit at 100, 81 and 63.
        const float baseline = std::round(firstBaseline - static_cast<float>(k) * metrics.lineHeight);
        float penX = AlignedPenX(box, line.width);
        const Glyph* previous = nullptr;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = font.GetGlyph(chars[i], pixelSize);
            if (previous) penX += font.Kerning(*previous, glyph);
            if (glyph.width > 0 && glyph.height > 0) {
                // The bitmap's lower left corner: a glyph 13 high with bearingY 10 starts 3 below
                // the baseline. Only the drawn position is rounded; penX keeps its fraction for
                // the next glyph.
                const glm::vec2 corner{std::round(penX) + static_cast<float>(glyph.bearingX),
                                       baseline + static_cast<float>(glyph.bearingY - glyph.height)};
                layout.glyphs.push_back({&glyph, corner});
            }
            penX += glyph.advance;
            previous = &glyph;
        }
        if (k + 1 == lines.size()) {
            // The blanks after the last word take no part in alignment, but the cursor passes them.
            for (size_t i = line.end; i < chars.size() && IsBlank(chars[i]); ++i)
                penX += font.GetGlyph(chars[i], pixelSize).advance;
            layout.end = {penX, baseline};
        }
    }
    return layout;
}

glm::vec2 MeasureText(std::string_view text, float fontSize, float maxWidth, FontStyle style) {
    Font* font = Fonts::Get(style);
    if (!font || text.empty()) return {0, 0};
    const int pixelSize = ClampFontPixelSize(fontSize);
    // A maxWidth of 0 or less turns wrapping off, leaving only the text's own line breaks.
    const std::vector<Line> lines = BreakLines(*font, pixelSize, DecodeUtf8(text), maxWidth);
    return {WidestLine(lines), BlockHeight(font->Metrics(pixelSize), lines.size())};
}

}  // namespace engine
