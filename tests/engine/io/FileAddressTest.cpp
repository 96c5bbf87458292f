#include "engine/io/FileLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(FileAddressTest, EncodesEveryByteButUnreservedCharactersAndSlashes) {
    // Encoding works on UTF-8 bytes, so one letter can give two escapes: ü becomes %C3%BC.
    EXPECT_EQ(FileLoader::AddressFromPath("/music/a b#c%d?e\"f'g/Gr\u00fc\u00dfe_~-.mp3"),
              "file:///music/a%20b%23c%25d%3Fe%22f%27g/Gr%C3%BC%C3%9Fe_~-.mp3");
}

TEST(FileAddressTest, AnyNameSurvivesTheRoundTrip) {
    // The name %41.mp3 is the trap: its percent sign must itself become %25, or decoding would
    // turn the name into A.mp3.
    const std::vector<std::string> paths = {
        "/storage/emulated/0/Music/song.mp3", "/a b/c  d.mp3", "/x/#1 hit#.mp3", "/x/100% pure.mp3", "/x/%41.mp3",
        "/x/why?.mp3",                         "/x/\"q\" 'r'.mp3", "/x/\u00c9t\u00e9 \u65e5\u672c.mp3",
        "/x/+;=&,@!$().mp3"};
    for (const std::string& path : paths) {
        std::string error;
        const auto back = FileLoader::PathFromAddress(FileLoader::AddressFromPath(path), error);
        ASSERT_TRUE(back.has_value()) << path << ": " << error;
        EXPECT_EQ(back->string(), path);
    }
}

TEST(FileAddressTest, DecodesTheFormsOfALocalAddress) {
    // Scheme and host match in any case, localhost means this machine, a query or fragment is cut
    // off, and hex digits may be lower case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file:///a/b.mp3", "/a/b.mp3"},
        {"FILE://LocalHost/a%20b.mp3", "/a b.mp3"},
        {"file:/a.mp3", "/a.mp3"},
        {"file:///a.mp3?x=1#part", "/a.mp3"},
        {"file:///raw blank.mp3", "/raw blank.mp3"},
        {"file:///%e6%97%a5.mp3", "/\u65e5.mp3"},
    };
    for (const auto& [address, path] : cases) {
        std::string error;
        const auto decoded = FileLoader::PathFromAddress(address, error);
        ASSERT_TRUE(decoded.has_value()) << address << ": " << error;
        EXPECT_EQ(decoded->string(), path) << address;
    }
}

TEST(FileAddressTest, RefusesWhatNamesNoLocalFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "only file://"},
        {"http://example.com/a.mp3", "only file://"},
        {"file://server/a.mp3", "another machine"},
        {"file:///a%zz.mp3", "malformed percent escape at character 10"},
        {"file:///a%2", "malformed"},
        {"file:///a%", "malformed"},
        {"file:///a%00.mp3", "NUL"},
        {"file://", "no absolute path"},
        {"file:song.mp3", "no absolute path"},
    };
    for (const auto& [address, message] : cases) {
        std::string error;
        EXPECT_FALSE(FileLoader::PathFromAddress(address, error).has_value()) << address;
        EXPECT_NE(error.find(message), std::string::npos) << address << " gave: " << error;
    }
}

}  // namespace
