// The gameplay components' tests play the real "GamePlay" scene (tests/support/GamePlayScene.h)
// with its sound standing still, so every one-shot played stays listed and a test can count them.
#pragma once

#include "engine/core/Runtime.h"
#include "tests/support/GamePlayScene.h"

namespace game::test {

using engine::GameObject;
using support::Frames;
using support::GamePlayScene;
using support::Seconds;
using support::Steps;

class GamePlayTest : public support::GamePlaySceneTest {
protected:
    void SetUp() override {
        support::GamePlaySceneTest::SetUp();
        engine::Runtime::RemoveSystem(engine::Runtime::Phase::Animate, "audio");
    }
};

}  // namespace game::test
