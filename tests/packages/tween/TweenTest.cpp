/*
 * Runs tweens on engine objects frame by frame and checks where the object stands, whether the
 * handle still plays and how often the completion callback ran. The fixture steps time in tenths
 * of a second, so a frame count converts directly to elapsed time: five frames finish a 0.5 s
 * move. The edge cases are paused time, a destroyed or null object, zero length and a move started
 * from a callback. The easing curves are checked separately as plain functions of progress,
 * without an engine fixture.
 */
#include "packages/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <tuple>

using engine::GameObject;
using pkg::Ease;
using pkg::Tween;

namespace {

class TweenTest : public support::EngineTest {
protected:
    // Frames of 0.1 s: the tweens' lengths are whole tenths.
    static void Frames(int n) { support::Frames(n, 0.1); }
};

TEST_F(TweenTest, LandsOnTargetAndCallsBackOnce) {
    GameObject* strip = GameObject::Create("levelImage_Child");
    strip->transform()->localPosition = {0, 5, 0};
    int calls = 0;
    Tween move = Tween::MoveLocal(strip, {-1000, 5, 0}, 0.5f, Ease::Linear).OnComplete([&] { ++calls; });

    Frames(2);
    // 0.2 s of 0.5 s is 40% of the way, and 40% of -1000 is -400.
    EXPECT_NEAR(strip->transform()->localPosition.x, -400.0f, 1e-3f);
    EXPECT_TRUE(move.isPlaying());
    EXPECT_EQ(calls, 0);

    Frames(3);
    // Compared exactly, so the landing has to give the target itself, with no leftover from
    // summing 0.1 s steps.
    EXPECT_EQ(strip->transform()->localPosition, glm::vec3(-1000, 5, 0));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move.isPlaying());

    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PausedTimeHoldsTheMove) {
    GameObject* strip = GameObject::Create("strip");
    Tween::MoveLocal(strip, {10, 0, 0}, 1.0f);
    Frames(2);
    engine::Time::timeScale = 0.0f;
    Frames(20);
    // Twenty paused frames would be 2 s, twice the tween's length, yet x stays at 10 * 0.2 = 2.
    // That figure also fixes the default ease as linear.
    EXPECT_NEAR(strip->transform()->localPosition.x, 2.0f, 1e-3f);
    engine::Time::timeScale = 1.0f;
    Frames(8);
    EXPECT_EQ(strip->transform()->localPosition.x, 10.0f);
}

TEST_F(TweenTest, DestroyedObjectEndsQuietly) {
    GameObject* strip = GameObject::Create("strip");
    int calls = 0;
    Tween move = Tween::MoveLocal(strip, {10, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    Frames(1);
    engine::Object::Destroy(strip);
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.isPlaying());
}

TEST_F(TweenTest, CallbackMayStartTheNextMove) {
    GameObject* strip = GameObject::Create("strip");
    int landed = 0;
    Tween::MoveLocal(strip, {10, 0, 0}, 0.2f).OnComplete([&] {
        ++landed;
        Tween::MoveLocal(strip, {0, 0, 0}, 0.2f).OnComplete([&] { ++landed; });
    });
    // The second move begins in the landing frame but takes no step in it, so x still reads 10
    // here.
    Frames(2);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(strip->transform()->localPosition.x, 10.0f);
    Frames(2);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(strip->transform()->localPosition.x, 0.0f);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheNextFrame) {
    GameObject* strip = GameObject::Create("strip");
    int calls = 0;
    Tween::MoveLocal(strip, {3, 0, 0}, 0.0f).OnComplete([&] { ++calls; });
    // Nothing fires inside the MoveLocal call, which leaves the caller time to attach the
    // callback.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(strip->transform()->localPosition.x, 3.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, NullObjectIsAlreadyOver) {
    int calls = 0;
    // A null object still yields a usable handle, so OnComplete can be chained on it.
    Tween move = Tween::MoveLocal(nullptr, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Frames(20);
    EXPECT_FALSE(move.isPlaying());
    EXPECT_EQ(calls, 0);
}

class EaseTest : public ::testing::TestWithParam<std::tuple<Ease, float, float>> {};

TEST_P(EaseTest, MapsProgress) {
    const auto [ease, t, expected] = GetParam();
    EXPECT_NEAR(pkg::Evaluate(ease, t), expected, 1e-6f);
}

// Progress outside 0 to 1 is clamped, as 1.5 and -0.5 show. InOutQuad at 0.25 gives 2 * 0.25 *
// 0.25 = 0.125.
INSTANTIATE_TEST_SUITE_P(
    EveryEase, EaseTest,
    ::testing::Values(std::tuple{Ease::Linear, 0.0f, 0.0f}, std::tuple{Ease::Linear, 0.25f, 0.25f},
                      std::tuple{Ease::Linear, 1.0f, 1.0f}, std::tuple{Ease::Linear, 1.5f, 1.0f},
                      std::tuple{Ease::Linear, -0.5f, 0.0f}, std::tuple{Ease::InQuad, 0.5f, 0.25f},
                      std::tuple{Ease::InQuad, 1.0f, 1.0f}, std::tuple{Ease::OutQuad, 0.5f, 0.75f},
                      std::tuple{Ease::OutQuad, 1.0f, 1.0f}, std::tuple{Ease::InOutQuad, 0.25f, 0.125f},
                      std::tuple{Ease::InOutQuad, 0.5f, 0.5f}, std::tuple{Ease::InOutQuad, 1.0f, 1.0f},
                      std::tuple{Ease::InOutSine, 0.0f, 0.0f}, std::tuple{Ease::InOutSine, 0.5f, 0.5f},
                      std::tuple{Ease::InOutSine, 1.0f, 1.0f}));

}  // namespace
