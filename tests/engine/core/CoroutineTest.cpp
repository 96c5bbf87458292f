/*
 * Steps the engine frame by frame and checks where a component's coroutines run, pause and end.
 * Routines moves a counter on before or after its waits, so a test can tell from outside how far a
 * body got. A test starts routines through the component, advances with Frames and compares the
 * counters; game time, and so the timed waits, follows Time::timeScale.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Routines : public Behaviour {
public:
    Coroutine Countdown(float seconds) {
        ++started;
        co_await WaitForSeconds{seconds};
        ++finished;
    }
    Coroutine EveryFrame() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Coroutine StopsItself() {
        ++started;
        co_await NextFrame{};
        StopAllCoroutines();
        ++afterStop;  // still valid until the next suspension
        co_await NextFrame{};
        ++finished;   // never reached
    }
    // The flag is read through the pointer at each poll, so it must outlive the wait; a copy taken
    // at the call would miss the later change.
    Coroutine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        ++finished;
    }
    int started = 0, finished = 0, ticks = 0, afterStop = 0;
};

using support::Frames;

class CoroutineTest : public support::EngineTest {};

TEST_F(CoroutineTest, WaitForSecondsCountsGameTimeAndFreezesAtScaleZero) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->StartCoroutine(r->Countdown(2.0f));
    EXPECT_EQ(r->started, 1);  // runs at once up to its first wait
    Frames(60);
    Time::timeScale = 0.0f;
    Frames(600);
    EXPECT_EQ(r->finished, 0);
    Time::timeScale = 1.0f;
    Frames(59);
    EXPECT_EQ(r->finished, 0);
    // 60 frames before the pause and 59 after make 119/60 s, just short of the 2 s wait. Two more
    // give 121/60 s, which leaves a frame of slack for rounding.
    Frames(2);
    EXPECT_EQ(r->finished, 1);
}

TEST_F(CoroutineTest, StopCoroutineAndStopAll) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    CoroutineHandle ticking = r->StartCoroutine(r->EveryFrame());
    // 0.1 s is about 6 frames, so this one ends within the 3 + 10 frames below and shows that
    // stopping one handle leaves the other routine running.
    r->StartCoroutine(r->Countdown(0.1f));
    Frames(3);
    r->StopCoroutine(ticking);
    const int ticks = r->ticks;
    Frames(10);
    EXPECT_EQ(r->ticks, ticks);
    EXPECT_EQ(r->finished, 1);

    r->StartCoroutine(r->EveryFrame());
    r->StartCoroutine(r->Countdown(5.0f));
    r->StopAllCoroutines();
    // 400 frames are about 6.7 s, past the 5 s wait, so a countdown that had survived would have
    // raised finished to 2.
    Frames(400);
    EXPECT_EQ(r->finished, 1);
}

TEST_F(CoroutineTest, RoutineStoppingItsOwnComponentRunsToItsNextSuspension) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->StartCoroutine(r->StopsItself());
    Frames(5);
    EXPECT_EQ(r->afterStop, 1);
    EXPECT_EQ(r->finished, 0);
}

TEST_F(CoroutineTest, EndsWithDeactivationAndDestruction) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Routines>();
    r->StartCoroutine(r->EveryFrame());
    Frames(2);
    go->SetActive(false);
    const int ticks = r->ticks;
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(r->ticks, ticks);  // reactivation does not resume it

    r->StartCoroutine(r->EveryFrame());
    Object::Destroy(go);
    Frames(3);  // no use of the destroyed component
    SUCCEED();
}

TEST_F(CoroutineTest, StartOnInactiveObjectDoesNothingAndWaitUntilPolls) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Routines>();
    bool flag = false;
    r->StartCoroutine(r->Until(&flag));
    Frames(3);
    EXPECT_EQ(r->finished, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(r->finished, 1);

    go->SetActive(false);
    // A refused start returns handle 0. started stays 0 as well, because calling Countdown does
    // not by itself run any of its body.
    EXPECT_EQ(r->StartCoroutine(r->Countdown(0)), 0u);
    EXPECT_EQ(r->started, 0);
}

}  // namespace
