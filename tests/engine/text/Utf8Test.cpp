/*
 * Decodes byte strings and compares the code points, one named test for each row of the table.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The name becomes part of the test's name, so it must be unique and free of blanks.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePointsAndReplacesDamage) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Each damaged byte gives its own U+FFFD: the three bytes of a surrogate give three. The split
// literal stops "b" from being read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"Ascii", "Cash: 10", U"Cash: 10"},
        Utf8Case{"TwoAndThreeBytes", "\xC3\xA9t\xE2\x82\xAC", U"\u00E9t\u20AC"},
        Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Utf8Case{"StrayContinuation", "a\x80" "b", U"a\uFFFDb"},
        Utf8Case{"TruncatedAtEnd", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"Empty", "", U""}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
