/*
 * Exercises the Animator as a state machine: the events raised while a state plays, explicit Play
 * calls, transitions, parameters, and its behaviour when disabled, paused, left without a
 * controller or destroyed. A typical test fills the fixture's shared controller, calls
 * MakeTrainee, registers the messages it wants to hear and then moves time. Frames runs the whole
 * frame loop, while Advance steps one animator by an exact number of seconds. Results come back
 * through the state info, the parameter getters, the log and the handlers on the trainee.
 */
#include "AnimationTestScene.h"

#include "engine/core/Object.h"

#include <cmath>

namespace engine::test {
namespace {

constexpr const char* kRep = "exerciseCounterValueEvent";

// ---------------------------------------------------------------------------------------------
// Events

struct SpeedCase {
    const char* name;
    float speed;
    int frames;
    double frameSeconds;
    float clipLength;
    // The cycles played are speed * frames * frameSeconds / clipLength, and the count is how often
    // that passes n + 0.9. SevenAndAHalfCyclesInOneFrame gives 2.5 * 0.3 / 0.1 = 7.5 cycles,
    // passing 0.9 up to 6.9, which is 7 events in a single frame.
    int expectedEvents;
};

class AnimatorEventTest : public AnimationTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorEventTest, EventIsRaisedOncePerCyclePassed) {
    const SpeedCase& c = GetParam();
    // Event times are fractions of the clip, so 0.9 fits the 0.1 s clips too. Keeping the event
    // short of the end leaves a margin for rounding: a run of 10 cycles has its last event at 9.9,
    // so small errors summed over 600 frames don't change the count.
    controller->AddState("Squat", c.clipLength).AddEvent(0.9f, kRep);
    Animator* animator = MakeTrainee();
    counter->Listen(kRep);
    animator->speed = c.speed;

    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->counts[kRep], c.expectedEvents);
    Frames(1, 0.0001);  // a sliver more never raises one again
    EXPECT_EQ(counter->counts[kRep], c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AnimatorEventTest,
    ::testing::Values(SpeedCase{"Idle", 0.2f, 600, 1.0 / 60.0, 1.0f, 2},       // 2 cycles in 10 s
                      SpeedCase{"Half", 0.5f, 600, 1.0 / 60.0, 1.0f, 5},
                      SpeedCase{"Normal", 1.0f, 600, 1.0 / 60.0, 1.0f, 10},
                      SpeedCase{"Double", 2.0f, 600, 1.0 / 60.0, 1.0f, 20},
                      SpeedCase{"Fastest", 2.5f, 600, 1.0 / 60.0, 1.0f, 25},
                      SpeedCase{"ThreeCyclesInOneFrame", 1.0f, 1, 0.3, 0.1f, 3},
                      SpeedCase{"SevenAndAHalfCyclesInOneFrame", 2.5f, 1, 0.3, 0.1f, 7}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, EventsAtStartAndEndOfACycleAreRaisedOnceEach) {
    // The end of one cycle and the start of the next are the same moment, so these two events
    // check that neither is lost or doubled at the seam.
    controller->AddState("Curl", 1.0f).AddEvent(0.0f, "Begin").AddEvent(1.0f, "End");
    Animator* animator = MakeTrainee();
    counter->Listen("Begin");
    counter->Listen("End");
    animator->Advance(0.5f);
    EXPECT_EQ(counter->counts["Begin"], 1);
    EXPECT_EQ(counter->counts["End"], 0);
    animator->Advance(0.5f);  // exactly at the end: raised once time moves past it
    EXPECT_EQ(counter->counts["End"], 0);
    animator->Advance(0.1f);
    EXPECT_EQ(counter->counts["End"], 1);
    // Moving from 1.0 to 1.1 raises the first cycle's End and also the second cycle's Begin.
    EXPECT_EQ(counter->counts["Begin"], 2);
    animator->Advance(2.0f);  // to 3.1: cycles ending at 2 and 3
    // Begin has been passed at 0, 1, 2 and 3, which makes four; End at 1, 2 and 3, which makes
    // three.
    EXPECT_EQ(counter->counts["Begin"], 4);
    EXPECT_EQ(counter->counts["End"], 3);
}

TEST_F(AnimationTest, EventsAddedOutOfOrderAreRaisedInTimeOrder) {
    controller->AddState("Squat Start", 1.0f, false)
        .AddEvent(0.8f, "OverHead")
        .AddEvent(0.3f, "Lift")
        .AddEvent(0.8f, "Count");  // same time: after the one added first
    Animator* animator = MakeTrainee();
    // The handlers are registered in an order that differs from the expected one, so heard can
    // match only if the event times decide.
    for (const char* m : {"OverHead", "Lift", "Count"}) counter->Listen(m);
    animator->Advance(1.0f);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Lift", "OverHead", "Count"}));
}

TEST_F(AnimationTest, NonLoopingStateRaisesEachEventOnceAndStopsAtOne) {
    controller->AddState("Drive Car", 2.0f, false).AddEvent(0.0f, "Begin").AddEvent(1.0f, "End");
    Animator* animator = MakeTrainee();
    counter->Listen("Begin");
    counter->Listen("End");
    // 300 frames are 5 s, two and a half times the length of the state. If it looped, Begin would
    // be heard three times and the normalized time would read 2.5.
    Frames(300);
    EXPECT_EQ(counter->counts["Begin"], 1);
    EXPECT_EQ(counter->counts["End"], 1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    animator->Play("Drive Car", 0, 0.0f);  // a restart plays it, and its events, again
    Frames(300);
    EXPECT_EQ(counter->counts["Begin"], 2);
    EXPECT_EQ(counter->counts["End"], 2);
}

TEST_F(AnimationTest, LoopingNormalizedTimeCountsCycles) {
    controller->AddState("Swim", 1.0f);
    Animator* animator = MakeTrainee();
    animator->Advance(2.3f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The whole part is kept: 2.3 means two finished cycles and 0.3 of the third, so code that
    // wants the position within a cycle has to take the fraction itself.
    EXPECT_NEAR(info.normalizedTime, 2.3f, 1e-5f);
    EXPECT_TRUE(info.IsName("Swim"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST_F(AnimationTest, StateSpeedAndAnimatorSpeedMultiply) {
    controller->AddState("Run", 2.0f).speed = 2.0f;
    Animator* animator = MakeTrainee();
    animator->speed = 0.5f;
    animator->Advance(1.0f);
    // One second at 0.5 * 2.0 plays one second of a 2 s clip, which is half a cycle. Using just
    // one of the two speeds would give 1.0 or 0.25.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
}

// Its handler for "A" changes the state from inside the animator's own event dispatch. The
// handlers read the animator pointer when the message arrives, so it may be set after the
// component is added, but it must be set before the first "A".
class Switcher : public Behaviour {
public:
    Animator* animator = nullptr;
    int heardB = 0;
    void Awake() override {
        RegisterMessage("A", [this] { animator->Play("Idle", 0, 0.0f); });
        RegisterMessage("B", [this] { ++heardB; });
    }
};

TEST_F(AnimationTest, HandlerThatSwitchesStateEndsTheOldStatesEvents) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Punch", 1.0f).AddEvent(0.2f, "A").AddEvent(0.6f, "B");
    controller->AddTransition("Punch", "Idle").WhenTrue("never");
    Animator* animator = MakeTrainee();
    auto* switcher = trainee->AddComponent<Switcher>();
    switcher->animator = animator;
    animator->Play("Punch", 0, 0.0f);
    // A single step of 3 s spans "A" at 0.2 and "B" at 0.6, so both are due in the same call. Once
    // the handler for "A" has switched to Idle, what is left of Punch's events must be dropped.
    animator->Advance(3.0f);
    EXPECT_EQ(switcher->heardB, 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// ---------------------------------------------------------------------------------------------
// Play

TEST_F(AnimationTest, PlayAtZeroRestartsAndKeepTimeLeavesTheStateAlone) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Squat", 1.0f);
    Animator* animator = MakeTrainee();
    animator->Play("Squat", 0, 0.0f);
    animator->Advance(0.7f);

    // Playing the current state without a time keeps it running from where it is, so a caller may
    // repeat the request each frame without holding the animation at its start.
    animator->Play("Squat");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-6f);
    // A NaN time means the same as leaving the time out. It compares unequal to everything, itself
    // included, so code handling it needs an isnan test and not ==.
    animator->Play("Squat", 0, std::nanf(""));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-6f);
    // An explicit 0 is different from no time at all: it restarts the state even though it is
    // already current.
    animator->Play("Squat", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->Play("Squat", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Idle");  // another state with kept time starts at its beginning
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimationTest, StateInfoBeforeTheFirstFrameShowsTheDefaultState) {
    controller->AddState("Walk", 1.0f);
    controller->AddState("Idle", 3.0f);
    // Walk was added first, so finding Idle below shows that the explicit default wins over the
    // order of adding. No frame has run either, so the getter has to work out the state itself.
    controller->SetDefaultState("Idle");
    Animator* animator = MakeTrainee();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 3.0f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
}

TEST_F(AnimationTest, UnknownStatesAndOtherLayersWarnOnceAndChangeNothing) {
    controller->AddState("Idle", 1.0f);
    Animator* animator = MakeTrainee();
    animator->Play("Fly");
    animator->Play("Fly");
    animator->Play("Idle", 1, 0.0f);
    // Two failed calls leave one line, which keeps a mistake repeated each frame from flooding the
    // log.
    EXPECT_EQ(LinesContaining("\"Fly\""), 1);
    EXPECT_EQ(LinesContaining("layer 1"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Another layer answers with an empty name and does not fall back to layer 0, which still
    // shows Idle.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).name.empty());
}

// ---------------------------------------------------------------------------------------------
// Transitions

struct TransitionCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing; one
    // with a capture would not convert.
    void (*set)(Animator&);
    // The state expected one frame after set has run. "Idle" stands for the cases where no
    // transition may be taken.
    const char* expected;
};

class AnimatorTransitionTest : public AnimationTest, public ::testing::WithParamInterface<TransitionCase> {
protected:
    // Gives Idle one way out for each kind of condition, chosen so that each test value meets at
    // most one of them. A level of 3 meets Equals 3 but not Greater 5, a level of 6 the reverse,
    // and 2 neither. Keep new conditions apart in the same way, or the result will depend on which
    // transition is tried first.
    void BuildController() {
        controller->AddBool("squat");
        controller->AddFloat("CarStatus");
        controller->AddInteger("level");
        controller->AddTrigger("punch");
        controller->AddState("Idle", 1.0f);
        for (const char* s : {"Squat", "Drive", "Reverse", "Level3", "NotLevel0", "Punch"}) controller->AddState(s, 1.0f);
        controller->AddTransition("Idle", "Squat").WhenTrue("squat");
        // The comparison is strict: the case that sets exactly 0.5 stays in Idle.
        controller->AddTransition("Idle", "Drive").When("CarStatus", AnimatorCondition::Mode::Greater, 0.5f);
        controller->AddTransition("Idle", "Reverse").When("CarStatus", AnimatorCondition::Mode::Less, -0.5f);
        controller->AddTransition("Idle", "Level3").When("level", AnimatorCondition::Mode::Equals, 3);
        // Despite its name, this state is entered for levels above 5, so 6 reaches it and 2 does
        // not.
        controller->AddTransition("Idle", "NotLevel0").When("level", AnimatorCondition::Mode::Greater, 5);
        controller->AddTransition("Idle", "Punch").When("punch", AnimatorCondition::Mode::If);
    }
};

TEST_P(AnimatorTransitionTest, ConditionLeadsToItsState) {
    BuildController();
    Animator* animator = MakeTrainee();
    // One frame with untouched parameters shows that the defaults meet none of the conditions, so
    // the later change of state comes from set alone.
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    GetParam().set(*animator);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorTransitionTest,
    ::testing::Values(TransitionCase{"BoolTrue", [](Animator& a) { a.SetBool("squat", true); }, "Squat"},
                      TransitionCase{"FloatAbove", [](Animator& a) { a.SetFloat("CarStatus", 1.0f); }, "Drive"},
                      TransitionCase{"FloatAtThresholdStays", [](Animator& a) { a.SetFloat("CarStatus", 0.5f); }, "Idle"},
                      TransitionCase{"FloatBelow", [](Animator& a) { a.SetFloat("CarStatus", -1.0f); }, "Reverse"},
                      TransitionCase{"IntEquals", [](Animator& a) { a.SetInteger("level", 3); }, "Level3"},
                      TransitionCase{"IntGreater", [](Animator& a) { a.SetInteger("level", 6); }, "NotLevel0"},
                      TransitionCase{"IntOther", [](Animator& a) { a.SetInteger("level", 2); }, "Idle"},
                      TransitionCase{"Trigger", [](Animator& a) { a.SetTrigger("punch"); }, "Punch"},
                      TransitionCase{"TriggerReset",
                                     [](Animator& a) {
                                         // Both calls happen before the next frame evaluates
                                         // transitions, so the trigger must be gone by then and
                                         // Idle stays.
                                         a.SetTrigger("punch");
                                         a.ResetTrigger("punch");
                                     },
                                     "Idle"}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, OneTransitionPerFrame) {
    controller->AddBool("go");
    controller->AddState("A", 1.0f);
    controller->AddState("B", 1.0f);
    controller->AddState("C", 1.0f);
    controller->AddTransition("A", "B").WhenTrue("go");
    controller->AddTransition("B", "C").WhenTrue("go");
    Animator* animator = MakeTrainee();
    // The flag stays true throughout, so the conditions for A to B and B to C hold together.
    // Without the limit of one transition per frame, the first frame would end in C and B would be
    // skipped.
    animator->SetBool("go", true);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
}

TEST_F(AnimationTest, TransitionAddedAfterTheAnimatorRanIsTaken) {
    controller->AddBool("go");
    controller->AddState("A", 1.0f);
    controller->AddState("B", 1.0f);
    controller->AddTransition("A", "B").WhenTrue("go");
    Animator* animator = MakeTrainee();
    animator->SetBool("go", true);
    Frames(1);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // The controller is extended while an animator is already using it. An animator that kept a
    // list of transitions from its first frame would stay in B, which has no way out of its own.
    controller->AddState("C", 1.0f);
    controller->AddAnyStateTransition("C").WhenTrue("go");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
}

TEST_F(AnimationTest, ExitTimeHoldsATransitionUntilTheStateHasPlayed) {
    controller->AddState("Open Door", 0.5f, false);
    controller->AddState("Sit", 1.0f);
    // The state lasts 0.5 s. After 24 frames it is at 0.8 of its length and must hold; 12 more
    // bring the total to 0.6 s, past the end, and Sit takes over.
    controller->AddTransition("Open Door", "Sit");  // no conditions: waits for the end
    Animator* animator = MakeTrainee();
    Frames(24);  // 0.4 s
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open Door"));
    Frames(12);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
}

TEST_F(AnimationTest, TriggerIsConsumedAndAnyStateDoesNotRestartItsOwnTarget) {
    controller->AddTrigger("punch");
    controller->AddBool("selfie");
    controller->AddState("Idle", 1.0f);
    controller->AddState("Punch", 1.0f);
    controller->AddState("Selfie", 1.0f);
    AnimatorTransition& punch = controller->AddAnyStateTransition("Punch").WhenTrue("punch");
    // With re-entry allowed, the trigger's consumption is all that keeps Punch from restarting. A
    // trigger that stayed set would start it again each frame, and its time would stay near zero.
    punch.canTransitionToSelf = true;
    // This one keeps the default for canTransitionToSelf. Its bool stays true after Selfie is
    // entered, so here it is the rule against re-entering the current state that lets the state
    // play on.
    controller->AddAnyStateTransition("Selfie").WhenTrue("selfie");
    Animator* animator = MakeTrainee();

    animator->SetTrigger("punch");
    Frames(1);
    Frames(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Punch"));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f);  // entered once, then played on

    animator->SetBool("selfie", true);
    // One frame to enter Selfie and thirty to play it, about half of its 1 s. The check against
    // 0.45 leaves room for a frame more or less.
    Frames(31);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Selfie"));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f);
}

// ---------------------------------------------------------------------------------------------
// Enabled, paused, parameters

TEST_F(AnimationTest, DisabledAnimatorStandsStillAndRaisesNothing) {
    controller->AddBool("squat");
    controller->AddState("Squat", 1.0f).AddEvent(0.5f, kRep);
    Animator* animator = MakeTrainee();
    counter->Listen(kRep);
    // 12 frames are 0.2 s, which stops short of the event at 0.5.
    Frames(12);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    animator->SetEnabled(false);
    // Two seconds would pass the event twice if the animator were still running.
    Frames(120);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_EQ(counter->counts[kRep], 0);
    animator->SetBool("squat", true);  // still takes parameters
    EXPECT_TRUE(animator->GetBool("squat"));

    animator->SetEnabled(true);
    // Play resumes from 0.2 and reaches about 0.7, passing 0.5 once. The time spent disabled is
    // not made up, as that would raise further events.
    Frames(30);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_EQ(counter->counts[kRep], 1);
}

TEST_F(AnimationTest, PausedGameFreezesTheAnimator) {
    controller->AddState("Squat", 1.0f);
    Animator* animator = MakeTrainee();
    Frames(6);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Time::timeScale = 0.0f;
    // The frames still run, a full second's worth, but a time scale of 0 must leave the animator
    // nothing to advance by.
    Frames(60);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

TEST_F(AnimationTest, UnknownOrMistypedParameterWarnsOncePerNameAndIsIgnored) {
    controller->AddBool("squat");
    controller->AddState("Idle", 1.0f);
    Animator* animator = MakeTrainee();
    for (int i = 0; i < 3; ++i) animator->SetBool("table", true);
    EXPECT_FALSE(animator->GetBool("table"));
    EXPECT_EQ(LinesContaining("\"table\""), 1);

    // The parameter exists but was declared as a bool, so the float setter must neither convert
    // the value nor store it. The check below still finds false.
    animator->SetFloat("squat", 1.0f);
    animator->SetFloat("squat", 2.0f);
    EXPECT_EQ(LinesContaining("\"squat\""), 1);
    EXPECT_FALSE(animator->GetBool("squat"));

    EXPECT_TRUE(animator->HasParameter("squat"));
    EXPECT_FALSE(animator->HasParameter("table"));
}

TEST_F(AnimationTest, AnimatorWithoutControllerIgnoresEverything) {
    // Has to come before MakeTrainee, which hands the member's current value to the animator.
    controller = nullptr;
    Animator* animator = MakeTrainee();
    animator->SetBool("squat", true);
    animator->Play("Squat");
    Frames(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_FALSE(animator->HasParameter("squat"));
}

TEST_F(AnimationTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
    controller->AddFloat("InputVertical");
    controller->AddState("Locomotion", 1.0f);
    Animator* animator = MakeTrainee();
    float last = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // The extra arguments are the damping time and the time step. A hundred steps of 0.02 s
        // make 2 s, twenty times the damping time of 0.1 s, so the value ends within 0.001 of the
        // target.
        animator->SetFloat("InputVertical", 1.0f, 0.1f, 0.02f);
        const float now = animator->GetFloat("InputVertical");
        // Equality is allowed because close to the target a step can become too small to change a
        // float.
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.0f);
        last = now;
    }
    EXPECT_NEAR(last, 1.0f, 1e-3f);
    // Without the damping arguments the value is set at once, with nothing left over from the
    // damped calls.
    animator->SetFloat("InputVertical", 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("InputVertical"), 0.0f);
}

TEST_F(AnimationTest, AnimatorsSharingAControllerKeepTheirOwnValuesAndTimes) {
    controller->AddBool("idle");
    controller->AddState("Stand", 1.0f);
    Animator* first = MakeTrainee();
    GameObject* owner = GameObject::Create("GymOwner");
    Animator* second = owner->AddComponent<Animator>();
    // Both animators point to the same controller object, so parameter values and play time must
    // live in each animator; the controller supplies just the definitions and defaults.
    second->controller = controller;
    first->SetBool("idle", true);
    first->Advance(0.5f);
    EXPECT_FALSE(second->GetBool("idle"));
    EXPECT_FLOAT_EQ(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimationTest, NewControllerStartsFromItsDefaults) {
    controller->AddBool("squat");
    controller->AddState("Squat", 1.0f);
    Animator* animator = MakeTrainee();
    animator->SetBool("squat", true);
    animator->Advance(0.5f);
    auto other = std::make_shared<AnimatorController>();
    // The name exists in both controllers, so a value carried over by name would show up as true
    // below.
    other->AddBool("squat", false);
    other->AddState("Rest", 2.0f);
    // No frame runs between this assignment and the checks, so the getters themselves must notice
    // the new controller and drop the old state and values.
    animator->controller = other;
    EXPECT_FALSE(animator->GetBool("squat"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimationTest, DestroyedAnimatorIsNoLongerAdvanced) {
    controller->AddState("Squat", 0.1f).AddEvent(0.5f, kRep);
    MakeTrainee();
    int raised = 0;
    // Counts into a local variable because the counter component is destroyed along with the
    // trainee and must not be read afterwards.
    counter->RegisterMessage(kRep, [&raised] { ++raised; });
    Object::Destroy(trainee);
    // Half a second is five cycles of the 0.1 s state, so an animator that was still advanced
    // would raise about five events.
    Frames(30);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace engine::test
