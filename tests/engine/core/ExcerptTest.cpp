#include "engine/core/Excerpt.h"

#include <gtest/gtest.h>

namespace {

using engine::Excerpt;

TEST(ExcerptTest, OutsideTextIsShownWholeOnOneLineAndCutWhenLong) {
    struct Case { std::string text; std::size_t max; std::string shown; };
    const Case cases[] = {
        {"walkto squat1", 120, "walkto squat1"},
        {std::string("a\0b\nc\td\x7f", 8), 120, "a\\x00b\\x0ac\\td\\x7f"},
        {std::string(10'000'000, 'x'), 5, "xxxxx... (10000000 bytes)"},
        // A cut never splits a character: "é" is two bytes and goes whole.
        {"ab\xC3\xA9zz", 3, "ab... (6 bytes)"},
        {"ab\xC3\xA9zz", 4, "ab\xC3\xA9... (6 bytes)"},
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text, c.max), c.shown);
}

}  // namespace
