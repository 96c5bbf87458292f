// The store's values and defaults, with no file open: what every game component sees.
#include "PrefsTestSupport.h"

#include <climits>

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using engine::PrefEntry;

using PlayerPrefsMemoryTest = PrefsTest;

// None of the tests here calls Open, and PrefsTest::SetUp closes and clears the shared store, so a
// key is present only if the test wrote it. Reading must not create a key either: after six
// lookups Keys() is still empty.
TEST_F(PlayerPrefsMemoryTest, AbsentKeysReadAsTheDefaultGiven) {
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("rateus", 2), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "");
    EXPECT_EQ(PlayerPrefs::GetString("steeringmode", "wheel"), "wheel");
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsMemoryTest, ValuesReadBackAsWritten) {
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::SetInt("low", INT_MIN);
    // INT_MAX needs 31 significant bits and a float holds 24, so a detour through float would
    // return a different number here.
    PlayerPrefs::SetInt("high", INT_MAX);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("PlayerName", "Dear gym member ");

    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Dear gym member ");
    EXPECT_EQ(PlayerPrefs::GetInt("cash", 5), 1000) << "a stored value wins over the default";
}

// Kinds are never converted: the text "7" does not parse to 7, and 7.5 is not cut down to 7. Most
// defaults below are picked to differ from what a conversion would give.
TEST_F(PlayerPrefsMemoryTest, KeySavedAsAnotherKindReadsAsTheDefault) {
    PlayerPrefs::SetInt("asInt", 7);
    PlayerPrefs::SetFloat("asFloat", 7.5f);
    PlayerPrefs::SetString("asText", "7");

    EXPECT_EQ(PlayerPrefs::GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("asInt", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("asFloat", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("asFloat"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("asText"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("asText", 2.0f), 2.0f);
}

TEST_F(PlayerPrefsMemoryTest, WritingAnotherKindReplacesTheKey) {
    PlayerPrefs::SetInt("car0", 1);
    PlayerPrefs::SetString("car0", "owned");

    // A key holds one value of one kind, so the earlier int is gone rather than kept beside the
    // text, and Keys() has a single entry.
    EXPECT_EQ(PlayerPrefs::GetInt("car0", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("car0"), "owned");
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<PrefEntry>{{"car0", std::string("owned")}}));
}

TEST_F(PlayerPrefsMemoryTest, KeysListsEveryKeySortedWithItsKind) {
    PlayerPrefs::SetString("steeringmode", "wheel");
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::SetFloat("brightness", 0.5f);

    // The keys were written as steeringmode, cash, brightness, so this order can only come from
    // sorting by name.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<PrefEntry>{
                                       {"brightness", 0.5f},
                                       {"cash", 1000},
                                       {"steeringmode", std::string("wheel")},
                                   }));
}

TEST_F(PlayerPrefsMemoryTest, DeleteAllForgetsEveryKey) {
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::SetString("PlayerName", "Ana");
    PlayerPrefs::DeleteAll();

    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("cash", 3), 3);
}

TEST_F(PlayerPrefsMemoryTest, FrameEndsAndSavesWithoutAFileAreQuiet) {
    PlayerPrefs::SetInt("cash", 10);
    // The new value is still unsaved at this point. With no file to take it, ending the frame and
    // saving must neither drop it nor log a warning.
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();

    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 10);
    EXPECT_EQ(WarningCount(), 0);
}

}  // namespace
}  // namespace prefs_test
