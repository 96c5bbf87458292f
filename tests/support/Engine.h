// Engine: the one fixture and the helpers every test program shares.
//
// FreshEngine() starts a test from a fresh process: engine::ResetForTests, the packages' and the
// game's own statics, and every frame system installed in the game's order. EngineTest does it
// before each test and ends every object after it. Frames and Seconds (Frames.h) run the real
// loop; TempFolder gives each test a folder of its own.
#pragma once

#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace support {

void FreshEngine();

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
