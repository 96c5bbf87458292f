/*
 * Pins the exact texts and numbers of the per-level tables, so that an accidental edit to the data
 * shows up as a failure. The tables are indexed from zero, so level n sits at index n - 1. The
 * tests read constants and share no state, so they can run in any order.
 */
#include "game/state/LevelConstants.h"

#include <gtest/gtest.h>

using game::LevelConstants;

namespace {

TEST(LevelConstantsTest, EveryTableHasOneElementPerLevel) {
    EXPECT_EQ(LevelConstants::levelObjective.size(), 10u);
    EXPECT_EQ(LevelConstants::exerciseObjective.size(), 10u);
    EXPECT_EQ(LevelConstants::levelReward.size(), 10u);
    EXPECT_EQ(LevelConstants::levelTime.size(), 10u);
    EXPECT_EQ(LevelConstants::levelTime_LS.size(), 10u);
    EXPECT_EQ(LevelConstants::totalCount.size(), 10u);
    // This table is one longer than the others. The loop in NumbersByLevel compares ten rows, so
    // the extra element at index 10 is checked here.
    EXPECT_EQ(LevelConstants::levelMistakes.size(), 11u);
    EXPECT_EQ(LevelConstants::levelMistakes[10], 100);
}

TEST(LevelConstantsTest, ObjectivesKeepTheirOddBlanks) {
    // Level 4 and 8 run on after the full stop; 5 and 10 have doubled blanks, only 5 a trailing one.
    EXPECT_EQ(LevelConstants::levelObjective[3],
              "Embrace strength training. pick the right weight.Start Situp workout 32 times");
    EXPECT_EQ(LevelConstants::levelObjective[7], "Get ready to build muscles.Start Pushup workout 35 times");
    EXPECT_EQ(LevelConstants::levelObjective[4], "Make Fitness A Habit.  perform bicep workout sets 30 times ");
    EXPECT_EQ(LevelConstants::levelObjective[9], "Make Fitness A Habit.  perform bicep workout sets 40 times");
    // Both sentences have the same length up to "times", since 30 and 40 are two digits each; the
    // one character between 59 and 58 is the trailing blank.
    EXPECT_EQ(LevelConstants::levelObjective[4].size(), 59u);
    EXPECT_EQ(LevelConstants::levelObjective[9].size(), 58u);
    EXPECT_EQ(LevelConstants::levelObjective[0], "You need to burn extra calories. Start Air squat workout 30 times");
}

TEST(LevelConstantsTest, OnlyTheLevelFiveObjectiveHasAnOuterBlank) {
    // The empty test has to come first, because front() and back() are undefined on an empty
    // string. It also makes a missing text count as a fault for the levels that should have no
    // outer blank.
    auto outerBlank = [](const std::string& text) { return text.empty() || text.front() == ' ' || text.back() == ' '; };
    for (int i = 0; i < LevelConstants::kLevelCount; ++i) {
        // Index 4 is level 5, the one place where the blank is expected; tidying it away fails the
        // test too.
        EXPECT_EQ(outerBlank(LevelConstants::levelObjective[i]), i == 4) << "level " << i + 1;
        EXPECT_FALSE(outerBlank(LevelConstants::exerciseObjective[i])) << "level " << i + 1;
    }
}

TEST(LevelConstantsTest, LaterLevelsRepeatTheEarlierEncouragements) {
    EXPECT_EQ(LevelConstants::exerciseObjective[0], "You got to earn it boy! 10 crunches remaining");
    // Indices 6, 7 and 8 repeat 0, 1 and 2, but 9 repeats 4, not 3, so the repetition is no plain
    // offset.
    EXPECT_EQ(LevelConstants::exerciseObjective[6], LevelConstants::exerciseObjective[0]);
    EXPECT_EQ(LevelConstants::exerciseObjective[7], LevelConstants::exerciseObjective[1]);
    EXPECT_EQ(LevelConstants::exerciseObjective[8], LevelConstants::exerciseObjective[2]);
    EXPECT_EQ(LevelConstants::exerciseObjective[9], LevelConstants::exerciseObjective[4]);
    EXPECT_EQ(LevelConstants::exerciseObjective[3], "Lift it up! just 10 more sets.");
}

struct LevelNumbers {
    int reward;
    int time;
    // Kept apart from the numeric time, as neither can be worked out from the other: level 1 pairs
    // 60 with "02:00" and level 2 pairs 60 with "03:00".
    const char* timeText;
    int count;
    int mistakes;
};

TEST(LevelConstantsTest, NumbersByLevel) {
    // Needs a row for each level up to kLevelCount, since the loop below indexes it without a
    // bounds check.
    const LevelNumbers levels[] = {
        {500, 60, "02:00", 30, 3},   {1000, 60, "03:00", 30, 6}, {1500, 60, "03:00", 32, 5},
        {2000, 60, "04:00", 32, 5},  {2500, 120, "04:00", 30, 4}, {3000, 60, "05:00", 30, 4},
        {3500, 60, "05:00", 35, 4},  {4000, 60, "05:00", 35, 3}, {4500, 60, "05:00", 36, 3},
        {5000, 120, "05:00", 40, 3},
    };
    for (int i = 0; i < LevelConstants::kLevelCount; ++i) {
        // Adds the level to the failures inside this pass of the loop, which would otherwise show
        // values without saying which row they came from.
        SCOPED_TRACE(testing::Message() << "level " << i + 1);
        EXPECT_EQ(LevelConstants::levelReward[i], levels[i].reward);
        EXPECT_EQ(LevelConstants::levelTime[i], levels[i].time);
        EXPECT_EQ(LevelConstants::levelTime_LS[i], levels[i].timeText);
        EXPECT_EQ(LevelConstants::totalCount[i], levels[i].count);
        EXPECT_EQ(LevelConstants::levelMistakes[i], levels[i].mistakes);
    }
}

TEST(LevelConstantsTest, HitGradesBestFirst) {
    // The order is part of the check: index 0 is the best grade, so swapping two texts fails
    // although the set is the same.
    EXPECT_EQ(LevelConstants::bounsHint[0], "Perfect Hit");
    EXPECT_EQ(LevelConstants::bounsHint[1], "Awesome Hit");
    EXPECT_EQ(LevelConstants::bounsHint[2], "Good Hit");
}

}  // namespace
