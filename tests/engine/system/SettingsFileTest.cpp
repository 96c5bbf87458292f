// Settings files are the player's own and may hold anything: each bad file is refused with a
// reason and changes nothing; each bad value is skipped and the setting keeps its value.
#include "engine/core/Debug.h"
#include "engine/system/Settings.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace {

using engine::Settings;

class SettingsFileTest : public support::EngineTest {
protected:
    // Each call overwrites the same file, so a test can merge several texts in turn. The temporary
    // stream closes at the end of its statement, which puts the whole text on disk before the path
    // is returned.
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = folder_ / "settings.toml";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path folder_ = support::TempFolder();
};

// Builds deep nesting from a short part: 63 times "a." followed by "a" is a key of 64 parts, the
// deepest one these tests expect to be accepted.
std::string Repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

TEST_F(SettingsFileTest, AFileNestedTooDeepIsRefusedBeforeItIsParsed) {
    struct Case { const char* shape; std::string text; };
    // Each shape gets deep through a different piece of TOML syntax, so a check that counts only
    // brackets would miss the last two, where the depth comes from 50001 key parts joined by dots.
    const Case cases[] = {
        {"arrays", "a = " + Repeated("[", 100000) + Repeated("]", 100000) + "\n"},
        {"inline tables", "a = " + Repeated("{b = ", 50000) + "1" + Repeated("}", 50000) + "\n"},
        {"a table header", "[" + Repeated("a.", 50000) + "a]\nb = 1\n"},
        {"a dotted key", Repeated("a.", 50000) + "a = 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Settings::Set("ads.appKey", "kept");
        std::string error;
        // The valid line stands before the deep one. A loader that applied settings while reading
        // would already have stored "changed", so finding "kept" shows the file was refused as a
        // whole.
        EXPECT_FALSE(Settings::MergeFile(Write("ads.appKey = \"changed\"\n" + c.text), error));
        EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
        EXPECT_EQ(Settings::GetString("ads.appKey"), "kept");
    }
}

TEST_F(SettingsFileTest, AFileOfSomeTablesIsReadUnderDottedNames) {
    // Brackets, dots and hashes inside strings and comments are not nesting.
    std::string error;
    ASSERT_TRUE(Settings::MergeFile(Write("# [[[[ a.b.c.d.e\n"
                                          "[window]\nwidth = 800\n"
                                          "[a.b.c]\nd = \"" + Repeated("[{.", 200) + "\"\nf = 1.5\n"
                                          "[a.b.c.e]\ng = true\n"),
                                    error))
        << error;
    EXPECT_EQ(Settings::GetInt("window.width", 0), 800);
    // The string holds 400 opening brackets and 200 dots, far past the depth limit, and must come
    // back unaltered.
    EXPECT_EQ(Settings::GetString("a.b.c.d"), Repeated("[{.", 200));
    EXPECT_EQ(Settings::GetString("a.b.c.f"), "1.5");
    EXPECT_TRUE(Settings::GetBool("a.b.c.e.g"));
    // As deep as a file may be: the limit itself is fine.
    EXPECT_TRUE(Settings::MergeFile(Write("[" + Repeated("a.", 63) + "a]\nb = 2\n"), error)) << error;
}

TEST_F(SettingsFileTest, AnythingButARegularFileIsRefusedAtOnce) {
    const std::filesystem::path fifo = folder_ / "fifo.toml";
    // Without the FIFO the merge would fail for a missing file, and the test would say nothing
    // about file types.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    // A FIFO with no writer would block an open() that waits for one: this returns at once.
    EXPECT_FALSE(Settings::MergeFile(fifo, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(Settings::MergeFile(folder_, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(Settings::MergeFile(folder_ / "missing.toml", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(SettingsFileTest, OnlyAnHttpOrHttpsStoreAddressIsTaken) {
    // Read before this test merges anything. The checks below compare with it after a reset, so it
    // has to equal the default.
    const std::string fallback = Settings::GetString("store.webAddress");
    struct Case { const char* value; bool taken; };
    // The scheme is matched without regard to case, and something must follow the slashes. The
    // doubled backslash leaves an escape for the TOML parser, so the null character appears only
    // in the parsed value.
    const Case cases[] = {
        {"https://play.example.com", true},
        {"HTTP://shop.example.org/apps?id=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://evil.example.com\\u0000--help", false},
        {"https:// example.com", false},
        {"https://", false},
        {"ftp://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // An address or a log line left from the previous case would otherwise decide this one.
        Settings::ResetToDefaults();
        engine::Debug::ClearLines();
        std::string error;
        ASSERT_TRUE(Settings::MergeFile(Write(std::string("[store]\nwebAddress = \"") + c.value + "\"\n"), error)) << error;
        if (c.taken) {
            EXPECT_NE(Settings::GetString("store.webAddress"), fallback);
        } else {
            EXPECT_EQ(Settings::GetString("store.webAddress"), fallback);
            EXPECT_TRUE(engine::Debug::Contains("is not an http or https address"));
        }
    }
    Settings::ResetToDefaults();
    std::string error;
    // A well-formed address of 3018 characters (18 and then 3000) is not taken either, so length
    // counts as well as form. The merge itself still succeeds.
    ASSERT_TRUE(Settings::MergeFile(Write("store.webAddress = \"https://a.example/" + std::string(3000, 'p') + "\"\n"), error));
    EXPECT_EQ(Settings::GetString("store.webAddress"), fallback);
}

}  // namespace
