// Engine: the one fixture and the helpers every test program shares.
//
// FreshEngine() starts a test from a fresh process: engine::ResetForTests, the packages' and the
// game's own statics, and every frame system installed in the game's order. EngineTest does it
// before each test and ends every object after it. Frames and Seconds run the real loop in the
// fixed 1/60 s frames of headless runs; TempFolder gives each test a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace support {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

void FreshEngine();

// `count` frames of 1/60 s.
void Frames(int count);
// As many 1/60 s frames as make `seconds` (rounded to the nearest frame).
void Seconds(double seconds);

// An empty folder for this test alone, unique to the process and the test (a second run at the
// same time, in another worktree, gets another). `purpose` tells folders of one test apart; asked
// again, the folder is emptied. Every folder made is removed when the test program ends.
std::filesystem::path TempFolder(const std::string& purpose = "data");

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { FreshEngine(); }
    void TearDown() override;
};

}  // namespace support
