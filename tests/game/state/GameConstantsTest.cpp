/*
 * Checks the game's shared static flags and counters through two routes, the static members
 * themselves and access by name. One table holds a start value, a differing value and the expected
 * outcome of two resets for each member; the reset tests write the differing values by name, run
 * one reset and compare row by row. The state is static and outlives a test, so the fixture puts
 * the start values back before and after each one. A rejected write is judged by its return value,
 * an unchanged snapshot and the debug log.
 */
#include "game/state/GameConstants.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using game::GameConstants;

namespace {

class GameConstantsTest : public testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetToAppStart();
        // Keeps the expected rejection messages off stderr; they are still recorded, which the
        // bad-value test relies on.
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::ClearLines();
    }
    void TearDown() override { GameConstants::ResetToAppStart(); }
};

// What the resets do, member by member: "=" means the member keeps the changed value.
struct ResetRow {
    std::string member;
    std::string initial;
    // Must differ from the initial value, or a reset that did nothing would look the same as one
    // that restored the member.
    std::string changed;
    std::string afterResetAllStatic;
    std::string afterResetAllStatic2;
};

const std::vector<ResetRow>& ResetTable() {
    // Row order matters, because the listing test compares this table with the members index by
    // index. Reading one row: levelNo starts at 0 and is changed to 7; ResetAllStatic brings it
    // back to 0, while "=" in the last column means ResetAllStatic2 leaves the 7.
    static const std::vector<ResetRow> rows{
        {"isGameOver", "false", "true", "false", "false"},
        {"isGamePause", "false", "true", "false", "false"},
        {"isGameStarted", "false", "true", "=", "false"},
        {"isSound", "true", "false", "=", "="},
        {"isMusic", "true", "false", "=", "="},
        {"isMusicEnabled", "true", "false", "=", "="},
        {"levelNo", "0", "7", "0", "="},
        {"carNo", "1", "4", "1", "="},
        {"hitCount", "0", "12", "0", "0"},
        {"levelComplete", "false", "true", "false", "false"},
        {"levelFailed", "false", "true", "false", "false"},
        {"timeup", "false", "true", "false", "false"},
        {"crashed", "false", "true", "false", "false"},
        {"goingToLevelSelection", "false", "true", "=", "="},
    };
    return rows;
}

void ChangeEveryMember() {
    // A failed assertion here leaves this helper but not the calling test, which goes on with the
    // later members unchanged and may report further failures.
    for (const ResetRow& row : ResetTable()) ASSERT_TRUE(GameConstants::Set(row.member, row.changed)) << row.member;
}

std::string Expected(const ResetRow& row, const std::string& afterReset) {
    // For levelNo, "=" yields the changed "7" and "0" yields "0".
    return afterReset == "=" ? row.changed : afterReset;
}

TEST_F(GameConstantsTest, MembersAreListedInDeclaredOrderWithTheirInitialValues) {
    const auto members = GameConstants::Members();
    // Stops the test on a size mismatch, so the loop can't index past the end of the table.
    ASSERT_EQ(members.size(), ResetTable().size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].first, ResetTable()[i].member);
        EXPECT_EQ(members[i].second, ResetTable()[i].initial) << members[i].first;
    }
}

TEST_F(GameConstantsTest, ResetAllStaticForgetsTheVisitIncludingLevelAndCar) {
    ChangeEveryMember();
    GameConstants::ResetAllStatic();
    for (const ResetRow& row : ResetTable())
        EXPECT_EQ(GameConstants::Get(row.member), Expected(row, row.afterResetAllStatic)) << row.member;
}

TEST_F(GameConstantsTest, ResetAllStatic2ClearsTheAttemptButKeepsLevelAndCar) {
    ChangeEveryMember();
    GameConstants::ResetAllStatic2();
    for (const ResetRow& row : ResetTable())
        EXPECT_EQ(GameConstants::Get(row.member), Expected(row, row.afterResetAllStatic2)) << row.member;
}

TEST_F(GameConstantsTest, ResetToAppStartRestoresEveryInitialValue) {
    ChangeEveryMember();
    GameConstants::ResetToAppStart();
    for (const ResetRow& row : ResetTable()) EXPECT_EQ(GameConstants::Get(row.member), row.initial) << row.member;
}

TEST_F(GameConstantsTest, AccessByNameReadsAndWritesTheMembersThemselves) {
    // Writes go to the static members and are read by name, then the other way round, so a by-name
    // layer holding its own copies would fail.
    GameConstants::levelNo = 11;
    GameConstants::isSound = false;
    EXPECT_EQ(GameConstants::Get("levelNo"), "11");
    EXPECT_EQ(GameConstants::Get("isSound"), "false");

    ASSERT_TRUE(GameConstants::Set("levelNo", "-3"));
    ASSERT_TRUE(GameConstants::Set("goingToLevelSelection", "true"));
    EXPECT_EQ(GameConstants::levelNo, -3);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
    const auto members = GameConstants::Members();
    EXPECT_NE(std::find(members.begin(), members.end(), std::pair<std::string, std::string>{"levelNo", "-3"}),
              members.end());
}

TEST_F(GameConstantsTest, AnUnknownNameReadsAsNothing) {
    // Differs from levelNo in case alone, so lookup has to be case-sensitive.
    EXPECT_EQ(GameConstants::Get("levelno"), std::nullopt);
    EXPECT_EQ(GameConstants::Get(""), std::nullopt);
}

struct BadSet {
    const char* member;
    const char* value;
    // Text looked for in the log: some rows give the whole reason, others just the tail that
    // quotes the value.
    const char* logged;
};

TEST_F(GameConstantsTest, BadNamesAndValuesChangeNothingAndSayWhy) {
    // The integer rows cover words, a fraction, empty text, a leading blank and 2147483648, one
    // past the largest 32-bit value.
    const BadSet cases[] = {
        {"levelno", "3", "no member \"levelno\""},
        {"levelNo", "three", "levelNo takes a 32-bit integer, not \"three\""},
        {"levelNo", "3.5", "not \"3.5\""},
        {"levelNo", "", "not \"\""},
        {"levelNo", " 3", "not \" 3\""},
        {"levelNo", "2147483648", "not \"2147483648\""},
        {"isSound", "1", "isSound takes true or false, not \"1\""},
        {"isSound", "True", "not \"True\""},
    };
    for (const BadSet& c : cases) {
        // Cleared for each case, so a message from an earlier row can't satisfy the check.
        engine::Debug::ClearLines();
        const auto before = GameConstants::Members();
        EXPECT_FALSE(GameConstants::Set(c.member, c.value)) << c.member << " = " << c.value;
        EXPECT_EQ(GameConstants::Members(), before) << c.member << " = " << c.value;
        EXPECT_TRUE(engine::Debug::Contains(c.logged)) << c.logged;
    }
}

// Both ends of the range are accepted; the rejected 2147483648 above marks the other side of the
// upper limit.
TEST_F(GameConstantsTest, IntegerMembersTakeTheWholeInt32Range) {
    ASSERT_TRUE(GameConstants::Set("hitCount", "2147483647"));
    EXPECT_EQ(GameConstants::hitCount, 2147483647);
    ASSERT_TRUE(GameConstants::Set("hitCount", "-2147483648"));
    EXPECT_EQ(GameConstants::Get("hitCount"), "-2147483648");
}

}  // namespace
