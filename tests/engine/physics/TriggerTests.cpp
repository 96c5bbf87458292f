/*
 * Checks when trigger enter, stay and exit calls are sent and who receives them. Each test places
 * bodies and trigger boxes, attaches listeners that write lines such as "Trainee enter squat1" to
 * the fixture's shared log, runs physics steps and then compares the log or counts its lines. An
 * overlap gives one enter, a stay per step starting with the step of the enter, and one exit. The
 * later tests end overlaps by disabling, deactivating or destroying one side, change the scene
 * from inside the callbacks, and pin the order of calls within a step.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterOnceThenStayEveryStepThenExitOnce) {
    GameObject* trainee = Body("Trainee", {-5, 0, 0});
    GameObject* squat = Box("squat1", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);
    Listen(squat);

    // This step runs with the two apart, which shows that adding the colliders alone sends
    // nothing.
    Steps();
    EXPECT_TRUE(log.empty());

    trainee->transform()->SetPosition({0, 0, 0});
    Steps();
    // The whole log is compared, so the order counts: both sides hear the enter before either
    // hears a stay, and the first stay belongs to the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"Trainee enter squat1", "squat1 enter Trainee", "Trainee stay squat1",
                                             "squat1 stay Trainee"}));
    Steps(3);
    EXPECT_EQ(Count("Trainee enter squat1"), 1);
    // One stay from the step of the enter plus three from Steps(3).
    EXPECT_EQ(Count("Trainee stay squat1"), 4);
    EXPECT_EQ(Count("squat1 stay Trainee"), 4);

    trainee->transform()->SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(Count("Trainee exit squat1"), 1);
    EXPECT_EQ(Count("squat1 exit Trainee"), 1);
    // Still 4: the step that finds the two apart sends the exit in place of a stay.
    EXPECT_EQ(Count("Trainee stay squat1"), 4);
}

TEST_F(TriggerTest, KinematicBodyMovedByMovePositionEntersInThatStep) {
    GameObject* trainee = Body("Trainee", {-5, 0, 0});
    Box("Water", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);

    // The move is only requested here and takes effect in the step, so the overlap test must use
    // the position after the move for the enter to arrive in that same step.
    trainee->GetComponent<Rigidbody>()->MovePosition({0.5f, 0, 0});
    Steps();
    EXPECT_EQ(Count("Trainee enter Water"), 1);
    EXPECT_FLOAT_EQ(trainee->transform()->position().x, 0.5f);
}

TEST_F(TriggerTest, ChildCollidersReportToTheBodyAndToThemselves) {
    GameObject* trainee = GameObject::Create("Trainee");
    trainee->AddComponent<Rigidbody>()->isKinematic = true;
    // The collider sits on the child and the Rigidbody on the parent. One contact must therefore
    // reach two objects: the one that owns the body and the one that owns the collider.
    GameObject* hand = GameObject::Create("Hand", trainee->transform());
    hand->AddComponent<SphereCollider>(0.2f);
    Listen(trainee);
    Listen(hand);
    Box("HandleTrigger", {0, 0, 0}, glm::vec3(1.0f), true);

    Steps();
    EXPECT_EQ(Count("Trainee enter HandleTrigger"), 1);
    EXPECT_EQ(Count("Hand enter HandleTrigger"), 1);
}

TEST_F(TriggerTest, StaticCollidersAndSolidPairsNeverReport) {
    GameObject* a = Box("StaticTrigger", {0, 0, 0}, glm::vec3(2.0f), true);
    // Overlaps StaticTrigger, so the zero counts below come from the kind of pair and not from
    // distance.
    GameObject* b = Box("StaticWall", {0.5f, 0, 0}, glm::vec3(2.0f), false);
    GameObject* body = Body("SolidBody", {0, 0, 0}, true);
    Box("SecondTrigger", {0.2f, 0, 0}, glm::vec3(2.0f), true);  // touches the body: reported
    Listen(a);
    Listen(b);
    Listen(body);

    Steps();
    EXPECT_EQ(Count("StaticTrigger enter StaticWall"), 0);
    EXPECT_EQ(Count("StaticWall enter StaticTrigger"), 0);
    EXPECT_EQ(Count("SolidBody enter StaticWall"), 0);  // solid against solid is a contact, not a trigger
    EXPECT_EQ(Count("SolidBody enter StaticTrigger"), 1);
    EXPECT_EQ(Count("SolidBody enter SecondTrigger"), 1);
}

TEST_F(TriggerTest, DisabledBehavioursHearNothing) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    Box("squat1", {0, 0, 0}, glm::vec3(2.0f), true);
    // The listener is disabled before the first step, so even the enter must not reach it.
    Listen(trainee)->SetEnabled(false);
    Steps();
    EXPECT_TRUE(log.empty());
}

// What ends an overlap besides moving apart, and when the exit arrives.
struct Ending {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // receives the trigger's object and ends the overlap from that side.
    void (*end)(GameObject* trigger);
    bool beforeNextStep;  // exit already sent when the call returns
};

// PrefsTest-style parameterising through WithParamInterface adds the parameter alone; the fixture
// already brings the ::testing::Test base, which TestWithParam would add a second time.
class TriggerEndingTest : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndingTest, SendsOneExitToTheOtherSide) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* table = Box("tableCollider", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);
    Steps();
    // Asserted, since without an overlap under way the exit counts below would mean nothing.
    ASSERT_EQ(Count("Trainee enter tableCollider"), 1);

    GetParam().end(table);
    // Disabling and deactivating send the exit inside the call itself; Object::Destroy only marks
    // its target, so there the count is still 0.
    EXPECT_EQ(Count("Trainee exit tableCollider"), GetParam().beforeNextStep ? 1 : 0);
    Steps(3);
    EXPECT_EQ(Count("Trainee exit tableCollider"), 1);
    // The single stay dates from the first step. None may follow once the overlap has been ended,
    // not even in the step after a Destroy.
    EXPECT_EQ(Count("Trainee stay tableCollider"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TriggerEndingTest,
    ::testing::Values(
        Ending{"DisableCollider", [](GameObject* t) { t->GetComponent<Collider>()->SetEnabled(false); }, true},
        Ending{"DeactivateObject", [](GameObject* t) { t->SetActive(false); }, true},
        Ending{"DeactivateParent",
               [](GameObject* t) {
                   GameObject* parent = GameObject::Create("Reception");
                   t->transform()->SetParent(parent->transform());
                   // The trigger's own active flag is not touched; being inactive through its
                   // parent must end the overlap just the same.
                   parent->SetActive(false);
               },
               true},
        Ending{"DestroyObject", [](GameObject* t) { Object::Destroy(t); }, false},
        Ending{"DestroyCollider", [](GameObject* t) { Object::Destroy(t->GetComponent<Collider>()); }, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DestroyedBodyLeavesTheTriggerWithAnExit) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* water = Box("Water", {0, 0, 0}, glm::vec3(2.0f), true);
    // The listener is on the trigger this time, so the surviving side has to be told about a body
    // that is going away.
    Listen(water);
    Steps();
    Object::Destroy(trainee);
    Steps();
    EXPECT_EQ(Count("Water exit Trainee"), 1);
    Steps();
    // A further step must not repeat the exit for a pair that has already ended.
    EXPECT_EQ(Count("Water exit Trainee"), 1);
}

TEST_F(TriggerTest, ExitArrivesDuringEndOfFrameWhenNoStepFollowsTheDestroy) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* table = Box("tableCollider", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);
    Steps();
    Object::Destroy(table);
    Runtime::Frame(0.001);  // too short for a fixed step: the destruction itself ends the overlap
    EXPECT_EQ(Count("Trainee exit tableCollider"), 1);
}

TEST_F(TriggerTest, ReenteringAfterReenableStartsAFreshOverlap) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* squat = Box("squat1", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);
    Steps();
    squat->SetActive(false);
    // A step with the trigger inactive: it must add neither an exit, already sent by SetActive,
    // nor an enter.
    Steps();
    squat->SetActive(true);
    Steps();
    // One enter from the first step and one after reactivation; the ended overlap is not resumed.
    EXPECT_EQ(Count("Trainee enter squat1"), 2);
    EXPECT_EQ(Count("Trainee exit squat1"), 1);
}

// A behaviour that changes the world from inside its trigger calls.
class Meddler : public Behaviour {
public:
    // The pointers left null and spawn left false switch their action off, so each test picks only
    // the changes it needs.
    GameObject* toDisable = nullptr;
    GameObject* toDestroy = nullptr;
    std::vector<std::string>* log = nullptr;
    bool spawn = false;
    void OnTriggerEnter(Collider& other) override {
        // Acting on "first" alone ties the changes to one known moment, while the enters of the
        // other triggers may still be due in the same step.
        if (other.gameObject()->name != "first") return;
        if (toDisable) toDisable->GetComponent<Collider>()->SetEnabled(false);
        if (toDestroy) Object::Destroy(toDestroy);
        if (spawn) {
            GameObject* fresh = GameObject::Create("spawned");
            // Placed at the body's own position, so the new trigger overlaps it from the start and
            // only the timing decides when it is reported.
            fresh->transform()->SetPosition(transform()->position());
            fresh->AddComponent<BoxCollider>(glm::vec3(1.0f))->isTrigger = true;
            spawn = false;
        }
    }
};

TEST_F(TriggerTest, CallbacksMayDisableDestroyAndCreateCollidersMidStep) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* first = Box("first", {0, 0, 0}, glm::vec3(2.0f), true);
    GameObject* second = Box("second", {0, 0, 0}, glm::vec3(2.0f), true);
    GameObject* third = Box("third", {0, 0, 0}, glm::vec3(2.0f), true);
    auto* meddler = trainee->AddComponent<Meddler>();
    meddler->toDisable = second;
    meddler->toDestroy = third;
    meddler->spawn = true;
    // The log comes from this listener; Meddler changes the scene but writes nothing.
    Listen(trainee);
    (void)first;

    Steps();
    // "second" was disabled before its own enter came up: it never enters, so it never exits.
    EXPECT_EQ(Count("Trainee enter second"), 0);
    EXPECT_EQ(Count("Trainee exit second"), 0);
    // "third" was only marked for destruction: this step still reports it, the end of frame ends it.
    EXPECT_EQ(Count("Trainee enter third"), 1);
    EXPECT_EQ(Count("Trainee exit third"), 1);
    // A collider created during the callbacks is not part of the step under way; the next step
    // picks it up.
    EXPECT_EQ(Count("Trainee enter spawned"), 0);

    Steps();
    EXPECT_EQ(Count("Trainee enter spawned"), 1);
    // One stay in each of the two steps: the changes around it leave the overlap with "first"
    // alone.
    EXPECT_EQ(Count("Trainee stay first"), 2);
}

TEST_F(TriggerTest, DisablingTheOtherSideInsideEnterSkipsItsStay) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    GameObject* first = Box("first", {0, 0, 0}, glm::vec3(2.0f), true);
    trainee->AddComponent<Meddler>()->toDisable = first;
    Listen(trainee);
    Steps();
    // The exit is sent from within the enter, and the stay due later in the step must notice that
    // the pair is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"Trainee enter first", "Trainee exit first"}));
}

// Records FixedUpdate and trigger calls in one sequence.
class StepOrder : public Behaviour {
public:
    // Points at the fixture's log and must be set before the first step, as the callbacks use it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed"); }
    void OnTriggerEnter(Collider&) override { log->push_back("enter"); }
    void OnTriggerStay(Collider&) override { log->push_back("stay"); }
};

TEST_F(TriggerTest, TriggerCallsFollowEveryFixedUpdateOfTheirStep) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    Box("squat1", {0, 0, 0}, glm::vec3(2.0f), true);
    GameObject* other = GameObject::Create("GamePlay");
    trainee->AddComponent<StepOrder>()->log = &log;
    // The second object has no collider and adds only a "fixed" line per step. It shows that
    // trigger calls wait for all objects' FixedUpdate, not just for the trainee's own.
    other->AddComponent<StepOrder>()->log = &log;

    Runtime::Frame(0.001);  // Start runs; no step yet
    Runtime::Frame(0.04);   // two steps in one frame
    // Each step gives two "fixed" lines, one per object. The first step then adds enter and stay,
    // the second only stay.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "fixed", "enter", "stay", "fixed", "fixed", "stay"}));
}

TEST_F(TriggerTest, PausedTimeRunsNoStepAndNoCalls) {
    GameObject* trainee = Body("Trainee", {0, 0, 0});
    Box("squat1", {0, 0, 0}, glm::vec3(2.0f), true);
    Listen(trainee);
    Time::timeScale = 0.0f;
    Steps(5);
    EXPECT_TRUE(log.empty());
    // timeScale is shared by the whole program, so it is put back both for the step below and for
    // the tests that run later.
    Time::timeScale = 1.0f;
    Steps();
    EXPECT_EQ(Count("Trainee enter squat1"), 1);
}

}  // namespace
}  // namespace engine::test
