// Engine: the one fixture and the helpers every test program shares.
//
// FreshEngine() starts a test from a fresh process: engine::ResetForTests, the packages' and the
// game's own statics, and every frame system installed in the game's order. EngineTest does it
// before each test and ends every object after it. Frames and Seconds (Frames.h) run the real
// loop; TempFolder gives each test a folder of its own.
#pragma once

#include "tests/support/Frames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>


namespace support {

void FreshEngine();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { FreshEngine(); }
    void TearDown() override;
};

}  // namespace support
