/*
 * Opens the real DejaVu fonts, then measures and lays out text with them. Expected sizes are
 * mostly built from other measurements, with tolerances for rounding, instead of fixed pixel
 * counts. A width of 0 means no wrapping, and y grows upwards, so later lines have smaller y.
 * Several tests use the Regular face without a null check and need the fonts installed.
 */
#include "engine/text/TextLayout.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Starts inside out, so the first glyph replaces both corners. With no glyphs it stays inverted
// and describes no area.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

// A glyph's position is the lower left corner of its bitmap, so adding width and height gives the
// upper right one.
Bounds InkBounds(const TextLayout& layout) {
    Bounds bounds;
    for (const PlacedGlyph& placed : layout.glyphs) {
        bounds.min = glm::min(bounds.min, placed.position);
        bounds.max = glm::max(bounds.max, placed.position + glm::vec2(placed.glyph->width, placed.glyph->height));
    }
    return bounds;
}

TEST(Fonts, DejaVuFacesOpen) {
    ASSERT_NE(Fonts::Get(FontStyle::Regular), nullptr) << "fonts-dejavu-core is needed";
    ASSERT_NE(Fonts::Get(FontStyle::Bold), nullptr);
}

TEST(Fonts, MissingFileGivesReasonNamingIt) {
    std::string error;
    EXPECT_EQ(Font::Open("/nonexistent/NoSuchFont.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
}

TEST(Fonts, NonFontFileIsRefused) {
    std::string error;
    // This file exists and can be read, so the refusal has to come from its content and not from a
    // missing path.
    EXPECT_EQ(Font::Open(TREVANTO_SOURCE_DIR "/CMakeLists.txt", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(MeasureText, EmptyTextTakesNoRoom) {
    EXPECT_EQ(MeasureText("", 24, 100), glm::vec2(0));
}

TEST(MeasureText, OneLineIsAsWideAsItsGlyphsAndOneLineHigh) {
    const glm::vec2 one = MeasureText("Level 1", 24, 0);
    const glm::vec2 doubled = MeasureText("Level 1Level 1", 24, 0);
    EXPECT_GT(one.x, 40);
    EXPECT_NEAR(doubled.x, 2 * one.x, 2.0f);
    // 24 * 1.16 is 27.84, so heights from about 24.8 to 30.8 pass.
    EXPECT_NEAR(one.y, 24 * 1.16f, 3.0f);  // DejaVu: ascender plus descender
}

TEST(MeasureText, WrapsWordsToTheWidth) {
    const glm::vec2 single = MeasureText("Squat", 24, 0);
    const float lineHeight = Fonts::Get(FontStyle::Regular)->Metrics(24).lineHeight;
    // One and a half words of room fits one word but never two, giving three lines: the height of
    // a single line plus two line advances. The blank at each break must not count, or the width
    // would exceed one word.
    const glm::vec2 wrapped = MeasureText("Squat Squat Squat", 24, single.x * 1.5f);
    EXPECT_NEAR(wrapped.x, single.x, 0.5f);
    EXPECT_NEAR(wrapped.y, single.y + 2 * lineHeight, 0.5f);
}

TEST(MeasureText, BreaksAWordWiderThanTheLine) {
    const glm::vec2 size = MeasureText("Congratulations", 24, 40);
    EXPECT_LE(size.x, 40.0f);
    // A line is about 28 high at this size, so two lines reach only some 56. Passing 72 takes at
    // least three.
    EXPECT_GT(size.y, 3 * 24.0f);
}

TEST(MeasureText, NewlinesStartLinesAndBlankLinesCount) {
    const float lineHeight = Fonts::Get(FontStyle::Regular)->Metrics(20).lineHeight;
    const glm::vec2 one = MeasureText("a", 20, 0);
    // Two newlines in a row make three lines, the middle one empty. A carriage return before a
    // newline adds no line of its own.
    EXPECT_NEAR(MeasureText("a\n\nb", 20, 0).y, one.y + 2 * lineHeight, 0.5f);
    EXPECT_NEAR(MeasureText("a\r\nb", 20, 0).y, one.y + lineHeight, 0.5f);
}

TEST(MeasureText, TrailingBlanksDontWidenALine) {
    EXPECT_FLOAT_EQ(MeasureText("Next   ", 24, 0).x, MeasureText("Next", 24, 0).x);
}

TEST(MeasureText, BoldIsWider) {
    EXPECT_GT(MeasureText("Main Menu", 30, 0, FontStyle::Bold).x, MeasureText("Main Menu", 30, 0).x);
}

TEST(MeasureText, AbsurdSizesAreClampedNotFatal) {
    EXPECT_GT(MeasureText("x", -5, 0).x, 0);
    // The huge size must still come out larger than 100, so the upper clamp lies above that.
    EXPECT_GT(MeasureText("x", 1e9f, 0).x, MeasureText("x", 100, 0).x);
}

struct AlignCase {
    TextHAlign horizontal;
    TextVAlign vertical;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "horizontal " << static_cast<int>(c.horizontal) << ", vertical " << static_cast<int>(c.vertical);
}

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// The ink of a short word sits against the rectangle's sides that its alignment names.
TEST_P(TextAlignment, InkSitsWhereTheAlignmentSays) {
    TextBox box;
    // The box is 400 by 200 with its centre at (300, 300), which is where both 300s below come
    // from. It is much larger than "Hi", so a wrong alignment misses by far more than the slack.
    box.min = {100, 200};
    box.max = {500, 400};
    box.fontSize = 32;
    box.horizontal = GetParam().horizontal;
    box.vertical = GetParam().vertical;
    const TextLayout layout = LayoutText("Hi", box);
    ASSERT_EQ(layout.lineCount, 1);
    const Bounds ink = InkBounds(layout);
    const float slack = 12;  // side bearings and the space above capitals
    switch (box.horizontal) {
        case TextHAlign::Left: EXPECT_NEAR(ink.min.x, box.min.x, slack); break;
        case TextHAlign::Center: EXPECT_NEAR((ink.min.x + ink.max.x) / 2, 300, slack); break;
        case TextHAlign::Right: EXPECT_NEAR(ink.max.x, box.max.x, slack); break;
    }
    switch (box.vertical) {
        // Upper is compared with max.y because y grows upwards.
        case TextVAlign::Upper: EXPECT_NEAR(ink.max.y, box.max.y, slack); break;
        case TextVAlign::Middle: EXPECT_NEAR((ink.min.y + ink.max.y) / 2, 300, slack); break;
        case TextVAlign::Lower: EXPECT_NEAR(ink.min.y, box.min.y, slack); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    NineWays, TextAlignment,
    ::testing::Values(AlignCase{TextHAlign::Left, TextVAlign::Upper}, AlignCase{TextHAlign::Center, TextVAlign::Upper},
                      AlignCase{TextHAlign::Right, TextVAlign::Upper}, AlignCase{TextHAlign::Left, TextVAlign::Middle},
                      AlignCase{TextHAlign::Center, TextVAlign::Middle}, AlignCase{TextHAlign::Right, TextVAlign::Middle},
                      AlignCase{TextHAlign::Left, TextVAlign::Lower}, AlignCase{TextHAlign::Center, TextVAlign::Lower},
                      AlignCase{TextHAlign::Right, TextVAlign::Lower}));

TEST(LayoutText, WrappedLinesStayInsideTheRectangleAndRunDownwards) {
    TextBox box;
    box.min = {0, 0};
    box.max = {160, 300};
    box.fontSize = 20;
    const TextLayout layout = LayoutText("Go to the reception table to meet the gym owner", box);
    EXPECT_GT(layout.lineCount, 2);
    const Bounds ink = InkBounds(layout);
    // The margin of 2 lets the edge of a glyph's bitmap reach slightly past its advance.
    EXPECT_GE(ink.min.x, box.min.x - 2);
    EXPECT_LE(ink.max.x, box.max.x + 2);
    EXPECT_LT(layout.glyphs.back().position.y, layout.glyphs.front().position.y);
}

TEST(LayoutText, MatchesMeasureText) {
    TextBox box;
    // The lower corner keeps its default, and comparing with a wrap width of 120 relies on that
    // being zero.
    box.max = {120, 500};
    box.fontSize = 18;
    const std::string text = "You need to do 20 squats";
    // Compared exactly, so both functions have to break lines and round in the same way.
    EXPECT_EQ(LayoutText(text, box).size, MeasureText(text, 18, 120));
}

TEST(LayoutText, BlanksAndDamagedBytesNeverCrash) {
    TextBox box;
    box.max = {50, 50};
    // Blanks move the pen but place no glyph, so callers can't count on front() or back() for text
    // that isn't empty.
    EXPECT_TRUE(LayoutText("     ", box).glyphs.empty());
    EXPECT_FALSE(LayoutText("\xFF\xFE ok", box).glyphs.empty());
}

TEST(LayoutText, TheEndIsWhereTheNextCharacterWouldGo) {
    TextBox box;
    box.min = {100, 200};
    box.max = {500, 260};
    box.fontSize = 28;
    box.vertical = TextVAlign::Middle;
    const TextLayout typed = LayoutText("Mia", box);
    EXPECT_NEAR(typed.end.x, 100 + MeasureText("Mia", 28, 0).x, 1);
    EXPECT_GT(LayoutText("Mia ", box).end.x, typed.end.x + 4) << "blanks count";

    // An empty text's end stands where its first character would, on the same baseline.
    const TextLayout empty = LayoutText("", box);
    // Left alignment puts the end at the box's own 100. The equal y means an empty text is placed
    // vertically as if it had one line, although its size is zero.
    EXPECT_EQ(empty.end, glm::vec2(100, typed.end.y));
    EXPECT_EQ(empty.size, glm::vec2(0));
    EXPECT_GT(empty.metrics.ascender, 0);

    box.horizontal = TextHAlign::Center;
    // Centred text spreads equally around 300, so its end lies half a width to the right, and with
    // no text it is 300 itself.
    EXPECT_NEAR(LayoutText("Mia", box).end.x, 300 + MeasureText("Mia", 28, 0).x / 2, 1);
    EXPECT_NEAR(LayoutText("", box).end.x, 300, 0.5f);
}

TEST(LayoutText, TheEndOfWrappedTextIsOnItsLastLine) {
    TextBox box;
    box.max = {160, 300};
    box.fontSize = 20;
    const TextLayout layout = LayoutText("Go to the reception table", box);
    ASSERT_GT(layout.lineCount, 1);
    const PlacedGlyph& last = layout.glyphs.back();
    // Recovers the baseline from the glyph's lower edge. A glyph 15 high with a bearing of 11
    // reaches 4 below the baseline, so 4 is added back to its position.
    EXPECT_EQ(layout.end.y, last.position.y + static_cast<float>(last.glyph->height - last.glyph->bearingY));
    EXPECT_GT(layout.end.x, last.position.x);
}

}  // namespace
}  // namespace engine
