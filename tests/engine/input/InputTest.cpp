/*
 * Feeds key, axis, pointer and text events to Input, runs frames, and checks what the queries then
 * report. A fed event counts only once the next frame has run, so each test feeds first, advances
 * with Frames or Runtime::Frame, and then reads. Some tests add a probe system to a phase of the
 * frame, to see the input as Update or the fixed steps see it. Input, Runtime, Time::timeScale and
 * the Debug lines are static state that the tests work through, with no input object passed
 * around.
 */
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using support::Frames;

class InputTest : public support::EngineTest {};

TEST_F(InputTest, KeyDownAndUpEdgesLastOneFrameWhileHeldLasts) {
    Input::FeedKey("k", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));
    EXPECT_FALSE(Input::GetKeyUp("k"));

    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));

    Input::FeedKey("k", false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::GetKey("k"));

    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::GetKey("k"));
}

TEST_F(InputTest, EdgesAreSeenByUpdateOfTheFrameAfterTheEvent) {
    // What the game reads in Update: the Input phase runs first in the frame.
    Input::FeedKey("escape", true);
    // The probe overwrites this flag in every frame, so after the second frame it holds that
    // frame's answer and not a leftover from the first.
    bool seenInUpdate = false;
    Runtime::AddSystem(Runtime::Phase::Animate, "probe", [&] { seenInUpdate = Input::GetKeyDown("escape"); });
    Frames(1);
    EXPECT_TRUE(seenInUpdate);
    Frames(1);
    EXPECT_FALSE(seenInUpdate);
}

// The key is already up again when the frame starts. GetKey must still say true for that one
// frame, or code that polls only GetKey would miss a quick tap.
TEST_F(InputTest, TapWithinOneFrameReportsBothEdgesAndReadsAsHeldInThatFrame) {
    Input::FeedKey("v", true);
    Input::FeedKey("v", false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("v"));
    EXPECT_TRUE(Input::GetKeyUp("v"));
    EXPECT_TRUE(Input::GetKey("v"));
    Frames(1);
    EXPECT_FALSE(Input::GetKey("v"));
}

// What a FixedUpdate reads: frames of 1/60 s run no fixed step or one (0.02 s), long frames several.
TEST_F(InputTest, FixedStepsSeeEachTapOnceHoweverManyStepsAFrameRuns) {
    struct Case {
        const char* what;
        double frameSeconds;
    };
    // The second frame adds 0.04 s to each case. With 0.01 s first, the tap has to wait through a
    // frame without steps, and the 0.05 s in total then hold two steps of 0.02 s. With 0.06 s
    // first, three steps share one frame and only the first of them may see the tap.
    for (const Case& c : {Case{"a frame that runs no fixed step", 0.01}, Case{"one step", 0.02},
                          Case{"three steps", 0.06}}) {
        SCOPED_TRACE(c.what);
        // Each case starts over, so that neither time nor key state left from the case before can
        // change which step comes first after the tap.
        Runtime::Reset();
        Input::Reset();
        scenes::InstallFrameSystems();
        std::vector<std::pair<bool, bool>> steps;  // GetKey, GetKeyDown
        Runtime::AddSystem(Runtime::Phase::Physics, "probe",
                           [&] { steps.emplace_back(Input::GetKey("f"), Input::GetKeyDown("f")); });
        Input::FeedKey("f", true);
        Input::FeedKey("f", false);
        Runtime::Frame(c.frameSeconds);
        Runtime::Frame(0.04);
        // Two steps are the least that show both halves of the rule: one that hears the tap and
        // one after it that does not. The assertion also guards the access to steps[0].
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0], std::make_pair(true, true)) << "the first step after the tap";
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], std::make_pair(false, false)) << "step " << i;
    }
}

TEST_F(InputTest, FixedStepsSeeAHeldKeyInEveryStep) {
    int held = 0, downs = 0, steps = 0;
    Runtime::AddSystem(Runtime::Phase::Physics, "probe", [&] {
        ++steps;
        // A bool adds 0 or 1 here, so held and downs count the steps in which each query was true.
        held += Input::GetKey("f");
        downs += Input::GetKeyDown("f");
    });
    Input::FeedKey("f", true);
    // Six frames of 1/60 s make 0.1 s, about five fixed steps. The exact number is left open: held
    // is compared with steps, and the single down edge proves that at least one step ran.
    Frames(6);
    EXPECT_EQ(held, steps);
    EXPECT_EQ(downs, 1);
}

// A second press without a release between, as key repeat sends it, leaves the key held and must
// not look like a new press.
TEST_F(InputTest, RepeatedPressWhileHeldGivesNoNewEdge) {
    Input::FeedKey("w", true);
    Frames(1);
    Input::FeedKey("w", true);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetKey("w"));
}

TEST_F(InputTest, KeyNamesMatchWhateverTheCase) {
    Input::FeedKey("Escape", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
}

TEST_F(InputTest, KnownAndUnknownKeyNames) {
    for (const char* name : {"k", "v", "f", "escape", "w", "a", "s", "d", "up", "down", "left", "right",
                             "space", "return", "backspace", "f11", "f1", "f12", "7", "left shift"})
        EXPECT_TRUE(Input::IsKeyName(name)) << name;
    // These lie just outside the accepted names: f0 and f13 border the function keys, esc is no
    // short form of escape, shift lacks its side, and kk and fx only begin like real names.
    for (const char* name : {"", "f0", "f13", "esc", "shift", "kk", "fx"})
        EXPECT_FALSE(Input::IsKeyName(name)) << name;
}

TEST_F(InputTest, UnknownKeyIsRefusedWithALogLine) {
    Input::FeedKey("jump", true);
    Frames(1);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Debug::Contains("unknown key name \"jump\""));
}

// A bound button drives the key's edges and held state, and also stays readable under its own
// name. The binding persists, so the part with the time stopped still has gamepad y acting as f.
TEST_F(InputTest, ABoundGamepadButtonReadsAsItsKey) {
    Input::BindKey("gamepad y", "f");
    Input::FeedKey("gamepad y", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("f"));
    EXPECT_TRUE(Input::GetKey("F"));
    EXPECT_TRUE(Input::GetKeyDown("gamepad y"));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("f"));
    EXPECT_TRUE(Input::GetKey("f"));
    Input::FeedKey("gamepad y", false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("f"));
    EXPECT_FALSE(Input::GetKey("f"));

    // The pad's back button resumes from the pause screen as Escape does; its other buttons are
    // unheard there like the keys they stand for.
    Input::BindKey("gamepad start", "escape");
    Time::timeScale = 0.0f;
    Input::FeedKey("gamepad start", true);
    Input::FeedKey("gamepad y", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetKeyDown("f"));
    Time::timeScale = 1.0f;

    // The target of a binding must be a known key name; a refused one leaves a log line naming
    // both sides.
    Input::BindKey("gamepad y", "jump");
    EXPECT_TRUE(Debug::Contains("cannot bind \"gamepad y\" to \"jump\""));
}

TEST_F(InputTest, AxesHoldTheirLastValueWithinRange) {
    EXPECT_EQ(Input::GetAxis("gamepad left x"), 0.0f);
    Input::FeedAxis("gamepad left x", 0.5f);
    Input::FeedAxis("Gamepad Right Trigger", 3.0f);
    EXPECT_EQ(Input::GetAxis("gamepad left x"), 0.0f);  // fed values count from the next frame
    // The second frame has no new feed, so the checks after it show that an axis keeps its value,
    // unlike an edge. The trigger's 3.0 is clamped to 1.0, and its name matches in another case.
    Frames(1);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("gamepad left x"), 0.5f);
    EXPECT_EQ(Input::GetAxis("gamepad right trigger"), 1.0f);

    // A NaN is dropped and the earlier 0.5 stays. An unknown axis reads as 0 and is logged.
    Input::FeedAxis("gamepad left x", std::nanf(""));
    Input::FeedAxis("gamepad wheel", 1.0f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("gamepad left x"), 0.5f);
    EXPECT_EQ(Input::GetAxis("gamepad wheel"), 0.0f);
    EXPECT_TRUE(Debug::Contains("unknown axis \"gamepad wheel\""));
}

TEST_F(InputTest, PointerPressAndRelease) {
    Input::FeedPointer({100, 50}, true);
    Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(100, 50));
    // The count is asserted before GetTouch, because an index out of range returns a default touch
    // and logs an error instead of stopping the test.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // The delta is the way moved since the last frame: from x 100 to 130 gives 30. Without a
    // further feed the touch turns Stationary in the next frame.
    Input::FeedPointer({130, 50}, true);
    Frames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 0));

    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::FeedPointer({130, 50}, false);
    Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    // A released touch stays listed for one more frame as Ended, although GetPointer is already
    // false; only the frame after that drops it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(130, 50));  // the mouse stays where it was let go
}

TEST_F(InputTest, ClickWithinOneFrameKeepsBothEventsInOrder) {
    Input::FeedPointer({10, 20}, true);
    Input::FeedPointer({10, 20}, false);
    Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    // GetPointerDown and GetPointerUp are both true here and cannot tell which came first. The
    // event list keeps the order, and it is emptied by the next frame.
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Up);
    Frames(1);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, FingersAreTouchesBesideTheMouse) {
    Input::FeedPointer({5, 5}, true, 0);
    Input::FeedPointer({600, 300}, true, 2);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(600, 300));
}

TEST_F(InputTest, TouchOutsideTheRangeLogsAnError) {
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(Debug::Contains("GetTouch(3)"));
}

TEST_F(InputTest, TypedTextLastsOneFrameWithEditingKeysInOrder) {
    Input::FeedText("ab");
    Input::FeedKey("backspace", true);
    Input::FeedKey("backspace", false);
    Input::FeedText("é");
    Input::FeedKey("return", true);
    Frames(1);
    // Presses of backspace and return add \b and \n at their place in the text, while the release
    // of backspace adds nothing. The é arrives as its two UTF-8 bytes, so the string has six
    // bytes.
    EXPECT_EQ(Input::inputString(), "ab\b\xC3\xA9\n");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

// F pressed on the pause screen, W held from before the pause until after it, a tap made while an
// advert showed: none of them reaches the game, then or once the time runs again.
TEST_F(InputTest, KeysPressedOrHeldWhileTheTimeStandsStillReachNobodyUntilLetGo) {
    Input::FeedKey("w", true);
    Frames(1);
    ASSERT_TRUE(Input::GetKey("w"));

    // From here the held W reads as up although no release was fed. Stopping the time silences a
    // key until it is let go and pressed again.
    Time::timeScale = 0.0f;
    Input::FeedKey("f", true);
    Frames(1);
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FALSE(Input::GetKeyDown("f"));
    EXPECT_FALSE(Input::GetKey("f"));
    EXPECT_FALSE(Input::anyKey());
    Input::FeedKey("k", true);
    Input::FeedKey("k", false);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("k"));
    EXPECT_FALSE(Input::anyKeyDown());

    Time::timeScale = 1.0f;
    Frames(1);
    EXPECT_FALSE(Input::GetKey("f")) << "still held from the pause screen";
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FALSE(Input::GetKeyDown("k"));
    Input::FeedKey("f", false);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("f")) << "its press was never heard";

    Input::FeedKey("f", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("f")) << "pressed anew after the resume";
    EXPECT_TRUE(Input::GetKey("f"));
    EXPECT_FALSE(Input::GetKey("w"));
    // W has been down since before the pause, so it needs a release of its own before a new press
    // counts.
    Input::FeedKey("w", false);
    Frames(1);
    Input::FeedKey("w", true);
    Frames(1);
    EXPECT_TRUE(Input::GetKey("w"));
}

// The trigger handler that boards a car reads F in the fixed steps, which only run again after the
// resume: a tap made on the pause screen, or the release of a key pressed there, reaches none.
TEST_F(InputTest, NoFixedStepAfterTheResumeHearsWhatWasPressedWhileTheTimeStoodStill) {
    int heard = 0, steps = 0;
    Runtime::AddSystem(Runtime::Phase::Physics, "probe", [&] {
        ++steps;
        // Summing the bools lets a single true answer in any step spoil the final zero. K stays
        // down across the resume, so its release falls where fixed steps run again.
        heard += Input::GetKey("f") + Input::GetKeyDown("f") + Input::GetKeyUp("f") + Input::GetKeyUp("k");
    });
    Time::timeScale = 0.0f;
    Input::FeedKey("f", true);
    Input::FeedKey("f", false);
    Frames(1);
    Input::FeedKey("k", true);
    Frames(1);
    Time::timeScale = 1.0f;
    Frames(1);
    Input::FeedKey("k", false);
    Frames(6);
    // Without this check the zero below would also pass if no fixed step had run at all.
    EXPECT_GT(steps, 2);
    EXPECT_EQ(heard, 0);
}

// Escape, pointers and typed text are exempt from the silence, since a pause screen has to be
// operated while timeScale is 0.
TEST_F(InputTest, WhileTheTimeStandsStillTheBackKeyPointersAndTypingStillArrive) {
    Time::timeScale = 0.0f;
    Input::FeedKey("escape", true);
    Input::FeedPointer({40, 40}, true);
    Input::FeedText("a");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::inputString(), "a");
}

}  // namespace
