// The log keeps the newest lines, oldest first, however many were written before.
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Debug;

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Debug::ClearLines();
    }
    void TearDown() override {
        Debug::ClearLines();
        Debug::SetEchoToStderr(true);
    }
};

TEST_F(DebugLogTest, KeepsTheNewestLinesInTheOrderWritten) {
    Debug::Log("first");
    Debug::LogWarning("second");
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"first", "warning: second"}));

    constexpr int kWritten = 20000 + 7;  // past the bound, so the oldest lines were written over
    Debug::ClearLines();
    for (int i = 0; i < kWritten; ++i) Debug::Log("line " + std::to_string(i));
    const std::vector<std::string> lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.front(), "line 7");
    EXPECT_EQ(lines.back(), "line " + std::to_string(kWritten - 1));
    EXPECT_TRUE(Debug::Contains("line 20006"));

    Debug::ClearLines();
    Debug::Log("after the clear");
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"after the clear"}));
}

}  // namespace
