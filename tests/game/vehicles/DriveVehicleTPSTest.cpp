/*
 * Tests how the trainee boards, drives and leaves a car or a bike. Most tests put a fresh
 * BoardingRig into one chosen phase, call GetinCar or GetinBike once by hand, and compare the
 * pose, animator, sounds and cameras with a snapshot or a table row. DriveVehicleTPSRunTest
 * instead lets the engine's frame systems run whole sequences, from the trigger volume to standing
 * on foot again. Input, Runtime, the audio system and ControlManager::drivingRequest are global,
 * so the fixture resets them before and after each test. The direct tests must feed input and set
 * deltaTime themselves, as no frame loop does it for them.
 */
#include "BoardingRig.h"

#include "engine/physics/Physics.h"
#include "engine/animation/AnimatorSystem.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using engine::Input;
using engine::Runtime;
using game::DriveVehicleTPS;
using pkg::AIVehicle;
using pkg::ControlManager;
using vehicles_test::BoardingRig;

namespace {

using CarState = DriveVehicleTPS::PlayerCarStatus;
using BikeState = DriveVehicleTPS::PlayerBikeStatus;

// Speeds in the checks are per second, so one step is the speed times this: 3 m/s gives 0.05 m,
// 250 degrees per second gives about 4.17 degrees.
constexpr float kDt = 1.0f / 60.0f;

// The angle between two rotations without any rounding to zero, for measuring single steps.
float Degrees(const glm::quat& a, const glm::quat& b) {
    // abs is needed because q and -q are the same rotation, and min keeps a dot product rounded
    // above 1 from making acos return NaN. Near 1 the result is coarse: the next float below 1
    // already gives about 0.04 degrees, which is why the comparisons of small angles allow 0.05.
    return 2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)) * 57.29578f;
}

// Feeds the key and begins an input frame, so that a direct call made next sees the new state.
// Tests that run engine frames call FeedKey alone.
void HoldF(bool held) {
    Input::FeedKey("f", held);
    Input::BeginFrame();
}

// Holds one rig per test and the helpers that put it in the middle of a sequence. The tests write
// straight to the component's public state, so one phase can be tried without playing those before
// it.
class DriveVehicleTPSTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals are cleared before the rig is built, since BoardingRig creates its objects
        // in the runtime and a later reset would take them away.
        Runtime::Reset();
        Input::Reset();
        engine::AudioSystem::Reset();
        ControlManager::drivingRequest = false;
        rig = std::make_unique<BoardingRig>();
        drive = rig->drive;
        drive->m_Animator = rig->animator;  // what Start takes
        // Direct tests get their step from here. Arrival changes it to zero, and this line puts it
        // back for the next test.
        engine::Time::deltaTime = kDt;
    }
    void TearDown() override {
        // The rig goes first, while the runtime that holds its objects is still as the test left
        // it.
        rig.reset();
        Runtime::Reset();
        Input::Reset();
        engine::AudioSystem::Reset();
        ControlManager::drivingRequest = false;
    }

    // The trainee part way through the car sequence: chosen the car, seated on its seat point off
    // to one side, the door ajar at 20 degrees, the phase number not yet set.
    void MidCarSequence(CarState state, const char* clip, float t) {
        // The choice of vehicle is made by the real trigger code, which fills in the seat, handle
        // and door that GetinCar then uses. F is let go at once, or a Sit phase would read it as a
        // request to leave.
        HoldF(true);
        drive->OnTriggerStay(*rig->car.trigger);
        HoldF(false);
        ASSERT_TRUE(drive->gettingOnCar);
        drive->ComponentsStatus(false);
        rig->trainee->transform()->SetParent(rig->car.seat, true);
        // About 0.96 from the seat and 40 degrees off its facing, far more than one step covers.
        // So a single call moves the full 0.05 m and turns the full angle, and the checks can
        // expect exact steps.
        rig->trainee->transform()->localPosition = {0.5f, 0.2f, -0.8f};
        rig->trainee->transform()->localRotation = engine::Euler(0, 40, 0);
        // Between shut and the open angle of 45, so there is room to swing either way. One frame
        // at 250 per second opens it to about 24.17 or shuts it to about 15.83; at 300 it opens to
        // 25.
        rig->car.door->localRotation = engine::Euler(0, 20, 0);
        // Zero marks the number as untouched: a row that expects 0 afterwards proves the call did
        // not write it.
        rig->animator->SetFloat("CarStatus", 0.0f);
        rig->animator->SetBool("DriveCar", true);
        drive->playerCarStatus = state;
        rig->At(clip, t);
    }

    // The same set-up as for the car, without the door, so the step sizes worked out there hold
    // here too.
    void MidBikeSequence(BikeState state, const char* clip, float t) {
        HoldF(true);
        drive->OnTriggerStay(*rig->bike.trigger);
        HoldF(false);
        ASSERT_TRUE(drive->gettingOnBike);
        drive->ComponentsStatus(false);
        rig->trainee->transform()->SetParent(rig->bike.seat, true);
        rig->trainee->transform()->localPosition = {0.5f, 0.2f, -0.8f};
        rig->trainee->transform()->localRotation = engine::Euler(0, 40, 0);
        rig->animator->SetFloat("BikeStatus", 0.0f);
        rig->animator->SetBool("DriveBike", true);
        drive->playerBikeStatus = state;
        rig->At(clip, t);
    }

    // The state for the whole ride: the body is kinematic and its collider off, so physics does
    // not push the trainee while the sequence moves it by its transform.
    void ExpectOnFootPartsOff() {
        EXPECT_FALSE(rig->controller->enabled());
        EXPECT_FALSE(rig->obstacle->enabled());
        EXPECT_TRUE(rig->body->isKinematic);
        EXPECT_FALSE(rig->collider->enabled());
    }
    void ExpectOnFootPartsOn() {
        EXPECT_TRUE(rig->controller->enabled());
        EXPECT_TRUE(rig->obstacle->enabled());
        EXPECT_FALSE(rig->body->isKinematic);
        EXPECT_TRUE(rig->collider->enabled());
    }
    // The on-foot camera object is switched off as a whole, while the follow camera is switched by
    // its components, the audio listener among them. The target must be the vehicle's root, not
    // the seat.
    void ExpectDrivingCamera(engine::GameObject* vehicle) {
        EXPECT_FALSE(rig->onFootCamera->activeSelf());
        EXPECT_TRUE(rig->follow->enabled());
        EXPECT_TRUE(rig->follow->camera()->enabled());
        EXPECT_TRUE(rig->follow->audioListener()->enabled());
        EXPECT_TRUE(rig->indicator->enabled());
        EXPECT_EQ(rig->follow->target, vehicle->transform());
    }
    void ExpectWalkingCamera() {
        EXPECT_TRUE(rig->onFootCamera->activeSelf());
        EXPECT_FALSE(rig->follow->enabled());
        EXPECT_FALSE(rig->follow->camera()->enabled());
        EXPECT_FALSE(rig->follow->audioListener()->enabled());
        EXPECT_FALSE(rig->indicator->enabled());
    }

    std::unique_ptr<BoardingRig> rig;
    DriveVehicleTPS* drive = nullptr;
};

// What one frame of a sequence did besides changing state.
enum class Motion {
    None,          // the trainee and the door stay where they are
    DoorOpenFast,  // the door swings toward 45 degrees at 300 per second
    DoorOpen,      // ... at 250
    DoorShut,      // the door swings toward shut at 250
    ToSeat,        // the trainee walks toward the seat at 3 m/s and turns at 250
    SquareUp,      // the trainee turns toward the seat's facing at 500, in place
    ToHandle,      // the trainee walks toward the handle point at 3 m/s and turns at 250
    Finish,        // the sequence ends with the trainee on its feet
};

// The pose before the call. World and local rotation are both kept, because walking is measured in
// the world and squaring up against the seat.
struct Before {
    glm::vec3 position;
    glm::quat rotation;
    glm::quat localRotation;
    glm::quat door;
};

// A null door is allowed for tests that do not look at it; the door field then holds a plain
// default quaternion that nothing compares.
Before Snapshot(const BoardingRig& rig, const engine::Transform* door) {
    const engine::Transform* t = rig.trainee->transform();
    return {t->position(), t->rotation(), t->localRotation, door ? door->localRotation : glm::quat()};
}

// Expects one unclipped step straight at the goal: the distance covered is 0.05 m and the distance
// left shrinks by the same amount, which a sideways move would not give. The start must therefore
// be more than 0.05 m and 4.17 degrees from the goal.
void ExpectWalkedToward(const Before& before, const engine::Transform* trainee, const engine::Transform* goal) {
    const float step = 3.0f * kDt;
    EXPECT_NEAR(glm::distance(before.position, trainee->position()), step, 1e-4f);
    EXPECT_NEAR(glm::distance(trainee->position(), goal->position()),
                glm::distance(before.position, goal->position()) - step, 1e-4f);
    EXPECT_NEAR(Degrees(before.rotation, trainee->rotation()), 250.0f * kDt, 0.05f);
    // The turn's size alone would also pass for a turn the wrong way, so the angle left must have
    // shrunk.
    EXPECT_LT(Degrees(trainee->rotation(), goal->rotation()), Degrees(before.rotation, goal->rotation()));
}

void ExpectStoodStill(const Before& before, const engine::Transform* trainee) {
    EXPECT_NEAR(glm::distance(before.position, trainee->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(Degrees(before.rotation, trainee->rotation()), 0.0f, 0.05f);
}

// Checks size and direction apart, as for walking: the door turned by rate times kDt, and it ended
// nearer the goal than it began.
void ExpectDoorTurned(const Before& before, const engine::Transform* door, const glm::quat& goal, float rate) {
    EXPECT_NEAR(Degrees(before.door, door->localRotation), rate * kDt, 0.05f);
    EXPECT_LT(Degrees(door->localRotation, goal), Degrees(before.door, goal));
}

// The fully open door, in the door's local rotation; shut is the identity.
const glm::quat kDoorOpen = engine::Euler(0, 45, 0);

// ---------------------------------------------------------------------------------------------
// The car, one frame at a time

struct CarRow {
    // Also becomes the test's name, so it must be unique in its table and hold only letters and
    // digits.
    const char* name;
    CarState state;
    const char* clip;  // the trainee's animation state while `state` runs
    float t;
    bool leave;        // F held
    CarState next;
    float carStatus;   // 0: left as it was
    Motion motion;
    // Starts true for each row, so false means that this very call cleared it.
    bool driveCarAfter;
};

// Rows sit on both sides of each time limit to pin that the limit itself belongs to the earlier
// part: OutCar waits at 0.1, opens the door at 0.3 and steps out at 0.31. DriveCar is cleared
// while the door is being shut in CloseDoor, not by the finishing call, so the Finish row still
// expects true. In play the shutting frames come first and the flag ends up false.
const CarRow kCarRows[] = {
    {"OpenDoorDoneGoesIn", CarState::OpenDoor, "Drive Car", 1.0f, false, CarState::inCar, 2, Motion::None, true},
    {"OpenDoorSwingsPast06", CarState::OpenDoor, "Drive Car", 0.61f, false, CarState::OpenDoor, 0, Motion::DoorOpenFast, true},
    {"OpenDoorWaitsAt06", CarState::OpenDoor, "Drive Car", 0.6f, false, CarState::OpenDoor, 0, Motion::None, true},
    {"InCarDoneRollsDoor", CarState::inCar, "Car In", 1.0f, false, CarState::RollDoor, 3, Motion::None, true},
    {"InCarSlidesToSeatPast03", CarState::inCar, "Car In", 0.31f, false, CarState::inCar, 0, Motion::ToSeat, true},
    {"InCarSquaresUpUntil03", CarState::inCar, "Car In", 0.3f, false, CarState::inCar, 0, Motion::SquareUp, true},
    {"RollDoorDoneSits", CarState::RollDoor, "Car Roll Door", 1.0f, false, CarState::Sit, 4, Motion::None, true},
    {"RollDoorPullsShutPast05", CarState::RollDoor, "Car Roll Door", 0.51f, false, CarState::RollDoor, 0, Motion::DoorShut, true},
    {"RollDoorWaitsAt05", CarState::RollDoor, "Car Roll Door", 0.5f, false, CarState::RollDoor, 0, Motion::None, true},
    {"SitLeavesOnRequestAfterOnePlay", CarState::Sit, "Car Sit", 1.0f, true, CarState::OutCar, 5, Motion::None, true},
    {"SitIgnoresEarlyRequest", CarState::Sit, "Car Sit", 0.99f, true, CarState::Sit, 0, Motion::None, true},
    {"SitStaysWithoutRequest", CarState::Sit, "Car Sit", 3.5f, false, CarState::Sit, 0, Motion::None, true},
    {"OutCarDoneClosesDoor", CarState::OutCar, "Car Out", 1.0f, false, CarState::CloseDoor, 6, Motion::None, true},
    {"OutCarStepsOutPast03", CarState::OutCar, "Car Out", 0.31f, false, CarState::OutCar, 0, Motion::ToHandle, true},
    {"OutCarOpensDoorUntil03", CarState::OutCar, "Car Out", 0.3f, false, CarState::OutCar, 0, Motion::DoorOpen, true},
    {"OutCarWaitsUntil01", CarState::OutCar, "Car Out", 0.1f, false, CarState::OutCar, 0, Motion::None, true},
    {"CloseDoorFinishesPast05", CarState::CloseDoor, "Car Close Door", 0.51f, false, CarState::Idle, 0, Motion::Finish, true},
    {"CloseDoorShutsAndClearsFlagUntil05", CarState::CloseDoor, "Car Close Door", 0.5f, false, CarState::CloseDoor, 0, Motion::DoorShut, false},
    {"CloseDoorWaitsUntil02", CarState::CloseDoor, "Car Close Door", 0.2f, false, CarState::CloseDoor, 0, Motion::None, true},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const CarRow& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds the table row to an ordinary fixture, so the set-up and helpers above
// can be reused as they are.
class CarFrame : public DriveVehicleTPSTest, public ::testing::WithParamInterface<CarRow> {};

TEST_P(CarFrame, StepsAsTheTableSays) {
    const CarRow& row = GetParam();
    MidCarSequence(row.state, row.clip, row.t);
    // Silences whatever the set-up started, so the sound checks below hear only what GetinCar
    // played.
    engine::AudioSystem::Reset();
    const Before before = Snapshot(*rig, rig->car.door);
    HoldF(row.leave);

    drive->GetinCar();

    EXPECT_EQ(drive->playerCarStatus, row.next);
    EXPECT_FLOAT_EQ(rig->animator->GetFloat("CarStatus"), row.carStatus);
    EXPECT_EQ(rig->animator->GetBool("DriveCar"), row.driveCarAfter);
    // A phase change rewinds the clip that is playing; its name is still the old one right after
    // the call. OpenDoorDoneGoesIn, for example, expects Drive Car at time 0, although the state
    // is already inCar.
    if (row.next != row.state && row.motion != Motion::Finish) {
        EXPECT_EQ(rig->phase(), row.clip);
        EXPECT_FLOAT_EQ(rig->phaseTime(), 0.0f) << "the new phase starts its clip again";
    } else {
        // The call must leave the time alone. The seated clip may count past one play, so the Sit
        // row at 3.5 expects 3.5, while the other phases are capped at 1.
        EXPECT_FLOAT_EQ(rig->phaseTime(), std::min(row.t, row.state == CarState::Sit ? row.t : 1.0f));
    }

    const engine::Transform* trainee = rig->trainee->transform();
    switch (row.motion) {
        case Motion::None:
            ExpectStoodStill(before, trainee);
            EXPECT_NEAR(Degrees(before.door, rig->car.door->localRotation), 0.0f, 0.05f);
            break;
        case Motion::DoorOpenFast: ExpectDoorTurned(before, rig->car.door, kDoorOpen, 300.0f); break;
        case Motion::DoorOpen: ExpectDoorTurned(before, rig->car.door, kDoorOpen, 250.0f); break;
        // The glm constructor takes w first, so this is the identity, the door fully shut.
        case Motion::DoorShut: ExpectDoorTurned(before, rig->car.door, glm::quat(1, 0, 0, 0), 250.0f); break;
        case Motion::ToSeat: ExpectWalkedToward(before, trainee, rig->car.seat); break;
        case Motion::ToHandle: ExpectWalkedToward(before, trainee, rig->car.handle); break;
        case Motion::SquareUp:
            EXPECT_NEAR(glm::distance(before.position, trainee->position()), 0.0f, 1e-5f);
            // One frame at 500 per second is about 8.33 degrees. From 40 that leaves about 31.67,
            // which the next check wants below 40 to show the turn went toward the seat's facing.
            EXPECT_NEAR(Degrees(before.localRotation, trainee->localRotation), 500.0f * kDt, 0.05f);
            EXPECT_LT(Degrees(trainee->localRotation, glm::quat(1, 0, 0, 0)), 40.0f);
            break;
        case Motion::Finish:
            EXPECT_FALSE(drive->gettingOnCar);
            EXPECT_EQ(trainee->parent(), nullptr);
            // Leaving the seat as parent must not move the trainee in the world.
            EXPECT_NEAR(glm::distance(before.position, trainee->position()), 0.0f, 1e-4f);
            EXPECT_TRUE(rig->closeSound->isPlaying());
            ExpectOnFootPartsOn();
            break;
    }
    if (row.motion != Motion::Finish) ExpectOnFootPartsOff();

    // Holds for the row that leaves as well: the call that goes from Sit to OutCar still shows the
    // driving camera. By CloseDoor the walking camera is back, even in the row that only waits.
    if (row.state == CarState::Sit) ExpectDrivingCamera(rig->car.root);
    if (row.state == CarState::CloseDoor) ExpectWalkingCamera();
    if (row.state == CarState::inCar) { EXPECT_FALSE(rig->carRecord->driverSeated); }
    // Of the phase changes in the table, only getting up from the seat plays the opening sound;
    // the one on arrival at the handle has its own test.
    const bool opensDoorAudibly = row.next == CarState::OutCar && row.state == CarState::Sit;
    EXPECT_EQ(rig->openSound->isPlaying(), opensDoorAudibly);
    if (row.state == CarState::RollDoor) { EXPECT_EQ(rig->closeSound->isPlaying(), row.next == CarState::Sit); }
}

INSTANTIATE_TEST_SUITE_P(Table, CarFrame, ::testing::ValuesIn(kCarRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveVehicleTPSTest, SeatedCarIsDrivenByThePlayerThroughItsOwnCameraSettings) {
    MidCarSequence(CarState::Sit, "Car Sit", 0.2f);
    rig->car.ai->status = AIVehicle::kEmptyEngineOff;
    drive->GetinCar();
    EXPECT_EQ(rig->car.ai->status, AIVehicle::kPlayer);
    EXPECT_FLOAT_EQ(rig->follow->distance, 6.5f);
    EXPECT_FLOAT_EQ(rig->follow->height, 2.2f);
    EXPECT_FLOAT_EQ(rig->follow->angle, 9.0f);
    ASSERT_EQ(rig->follow->cameraViews.size(), 1u);
    EXPECT_EQ(rig->follow->cameraViews[0], rig->view);
}

TEST_F(DriveVehicleTPSTest, LeavingTheCarLeavesItsEngineRunning) {
    MidCarSequence(CarState::Sit, "Car Sit", 1.0f);
    HoldF(true);
    drive->GetinCar();
    EXPECT_EQ(rig->car.ai->status, AIVehicle::kEmptyEngineRunning);
}

// 0.4 lies in the stretch after 0.2 and up to 0.5 where CloseDoor swings the door, so one step of
// about 4.17 degrees from 20 is expected.
TEST_F(DriveVehicleTPSTest, ClosingTheDoorFindsItThroughTheCarAtTheHandle) {
    MidCarSequence(CarState::CloseDoor, "Car Close Door", 0.4f);
    // Whatever `door` holds, the door swung is the car's own.
    drive->door = nullptr;
    drive->GetinCar();
    EXPECT_NEAR(Degrees(rig->car.door->localRotation, engine::Euler(0, 20, 0)), 250.0f * kDt, 0.05f);
}

// 0.9 is past the 0.5 limit, so this single call ends the sequence and has to remove the pitch and
// roll.
TEST_F(DriveVehicleTPSTest, FinishStandsTheTraineeUprightWithItsHeading) {
    MidCarSequence(CarState::CloseDoor, "Car Close Door", 0.9f);
    const glm::quat tilted = engine::Euler(10, 70, -5);
    rig->trainee->transform()->SetRotation(tilted);
    drive->GetinCar();
    const engine::Transform* trainee = rig->trainee->transform();
    EXPECT_NEAR(glm::dot(trainee->up(), engine::kUp), 1.0f, 1e-5f);
    // The old forward direction laid flat on the ground and brought back to length 1. A dot
    // product of 1 with the new forward means the heading was kept.
    const glm::vec3 wasFacing = glm::normalize(glm::vec3((tilted * engine::kForward).x, 0, (tilted * engine::kForward).z));
    EXPECT_NEAR(glm::dot(trainee->forward(), wasFacing), 1.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// The approach, shared by both machines

TEST_F(DriveVehicleTPSTest, ApproachRidesOnTheSeatAndWalksToTheHandle) {
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    HoldF(false);
    // One metre is twenty steps away, so the first step is a full one. The snapshot is in world
    // space, so being parented to the seat during the call does not count as movement.
    rig->trainee->transform()->SetPosition(rig->car.handle->position() + glm::vec3(1, 0, 0));
    const Before before = Snapshot(*rig, nullptr);

    drive->GetinCar();

    // Idle is also the approach: with a car chosen, GetinCar walks to the handle in this state
    // until the trainee arrives.
    EXPECT_EQ(drive->playerCarStatus, CarState::Idle);
    EXPECT_EQ(rig->trainee->transform()->parent(), rig->car.seat);
    ExpectOnFootPartsOff();
    ExpectWalkedToward(before, rig->trainee->transform(), rig->car.handle);
}

TEST_F(DriveVehicleTPSTest, AtTheHandleButFacingAwayTheTraineeTurnsInPlaceFirst) {
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    HoldF(false);
    rig->trainee->transform()->SetPosition(rig->car.handle->position());
    rig->trainee->transform()->SetRotation(rig->car.handle->rotation() * engine::Euler(0, 30, 0));

    int frames = 0;
    // The cap turns a trainee that never arrives into a failed count instead of an endless loop.
    // The position is checked after each call, as the turn must not pull the trainee off the
    // handle point.
    while (drive->playerCarStatus == CarState::Idle && frames < 100) {
        drive->GetinCar();
        ++frames;
        EXPECT_NEAR(glm::distance(rig->trainee->transform()->position(), rig->car.handle->position()), 0.0f, 1e-4f);
    }
    // 30 degrees at 250 per second is 7.2 frames: the eighth lands on the handle's facing.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(drive->playerCarStatus, CarState::OpenDoor);
}

struct ArrivalRow {
    const char* name;
    glm::vec3 offset;  // from the handle point, metres
    bool arrives;
};

const ArrivalRow kArrivalRows[] = {
    {"OnThePoint", {0, 0, 0}, true},
    {"NineMicronsOff", {0.000009f, 0, 0}, true},
    {"TenMicronsOff", {0.0000101f, 0, 0}, false},
};

void PrintTo(const ArrivalRow& row, std::ostream* os) { *os << row.name; }

class Arrival : public DriveVehicleTPSTest, public ::testing::WithParamInterface<ArrivalRow> {};

TEST_P(Arrival, NeedsThePointWithinAHundredThousandthOfAMetre) {
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    HoldF(false);
    // The position is set last, after the parent and the rotation, so the tiny offset is measured
    // from the final arrangement. The facing matches the handle exactly, which leaves distance as
    // the only thing that can prevent arrival.
    rig->trainee->transform()->SetParent(rig->car.seat, true);
    rig->trainee->transform()->SetRotation(rig->car.handle->rotation());
    rig->trainee->transform()->SetPosition(rig->car.handle->position() + GetParam().offset);
    // At the usual 0.05 m per step the trainee would reach the point within the call and the last
    // row would arrive as well.
    engine::Time::deltaTime = 0.0f;  // no step: only the test itself decides
    drive->GetinCar();
    EXPECT_EQ(drive->playerCarStatus == CarState::OpenDoor, GetParam().arrives);
}

INSTANTIATE_TEST_SUITE_P(Table, Arrival, ::testing::ValuesIn(kArrivalRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveVehicleTPSTest, ArrivingOpensTheDoorSequence) {
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    HoldF(false);
    // Begins in another clip and part way through it, so finding Drive Car at time 0 proves that
    // the call itself switched the clip. The later phase changes keep the clip's name and only
    // rewind it.
    rig->At("Locomotion", 0.7f);
    rig->trainee->transform()->SetPosition(rig->car.handle->position());
    rig->trainee->transform()->SetRotation(rig->car.handle->rotation());

    drive->GetinCar();

    EXPECT_EQ(drive->playerCarStatus, CarState::OpenDoor);
    EXPECT_FLOAT_EQ(rig->animator->GetFloat("CarStatus"), 1.0f);
    EXPECT_TRUE(rig->animator->GetBool("DriveCar"));
    EXPECT_EQ(rig->phase(), "Drive Car");
    EXPECT_FLOAT_EQ(rig->phaseTime(), 0.0f);
    EXPECT_TRUE(rig->openSound->isPlaying());
}

// ---------------------------------------------------------------------------------------------
// The bike, one frame at a time

struct BikeRow {
    const char* name;
    BikeState state;
    const char* clip;
    float t;
    bool leave;
    BikeState next;
    float bikeStatus;  // 0: left as it was
    Motion motion;
    bool driveBikeAfter;
};

// As with the car, each limit belongs to the earlier part: GettingOff waits at 0.4, walks to the
// handle and clears DriveBike at 0.8, and finishes at 0.81. That is why the Finish row still
// expects the flag the set-up raised.
const BikeRow kBikeRows[] = {
    {"GettingOnDoneSits", BikeState::GettingOn, "Drive Bike", 1.0f, false, BikeState::Sit, 2, Motion::None, true},
    {"GettingOnSwingsOntoSeatPast04", BikeState::GettingOn, "Drive Bike", 0.41f, false, BikeState::GettingOn, 0, Motion::ToSeat, true},
    {"GettingOnWaitsUntil04", BikeState::GettingOn, "Drive Bike", 0.4f, false, BikeState::GettingOn, 0, Motion::None, true},
    {"SitLeavesOnRequestAfterOnePlay", BikeState::Sit, "Bike Sit", 1.0f, true, BikeState::GettingOff, 3, Motion::None, true},
    {"SitIgnoresEarlyRequest", BikeState::Sit, "Bike Sit", 0.5f, true, BikeState::Sit, 0, Motion::None, true},
    {"SitStaysWithoutRequest", BikeState::Sit, "Bike Sit", 2.0f, false, BikeState::Sit, 0, Motion::None, true},
    {"GettingOffFinishesPast08", BikeState::GettingOff, "Bike Off", 0.81f, false, BikeState::Idle, 0, Motion::Finish, true},
    {"GettingOffStepsOffAndClearsFlagUntil08", BikeState::GettingOff, "Bike Off", 0.8f, false, BikeState::GettingOff, 0, Motion::ToHandle, false},
    {"GettingOffWaitsUntil04", BikeState::GettingOff, "Bike Off", 0.4f, false, BikeState::GettingOff, 0, Motion::None, true},
};

void PrintTo(const BikeRow& row, std::ostream* os) { *os << row.name; }

class BikeFrame : public DriveVehicleTPSTest, public ::testing::WithParamInterface<BikeRow> {};

TEST_P(BikeFrame, StepsAsTheTableSays) {
    const BikeRow& row = GetParam();
    MidBikeSequence(row.state, row.clip, row.t);
    const Before before = Snapshot(*rig, nullptr);
    HoldF(row.leave);

    drive->GetinBike();

    EXPECT_EQ(drive->playerBikeStatus, row.next);
    EXPECT_FLOAT_EQ(rig->animator->GetFloat("BikeStatus"), row.bikeStatus);
    EXPECT_EQ(rig->animator->GetBool("DriveBike"), row.driveBikeAfter);
    if (row.next != row.state && row.motion != Motion::Finish) { EXPECT_FLOAT_EQ(rig->phaseTime(), 0.0f); }

    const engine::Transform* trainee = rig->trainee->transform();
    switch (row.motion) {
        case Motion::None: ExpectStoodStill(before, trainee); break;
        case Motion::ToSeat: ExpectWalkedToward(before, trainee, rig->bike.seat); break;
        case Motion::ToHandle: ExpectWalkedToward(before, trainee, rig->bike.handle); break;
        case Motion::Finish:
            EXPECT_FALSE(drive->gettingOnBike);
            EXPECT_EQ(trainee->parent(), nullptr);
            ExpectOnFootPartsOn();
            break;
        // The door motions and SquareUp have no place in the bike's table, so a row that uses one
        // fails here instead of passing unchecked.
        default: FAIL() << "a bike has no door";
    }
    if (row.motion != Motion::Finish) ExpectOnFootPartsOff();
    if (row.state == BikeState::Sit) ExpectDrivingCamera(rig->bike.root);
    if (row.state == BikeState::GettingOff) ExpectWalkingCamera();
    if (row.state == BikeState::GettingOn) { EXPECT_FALSE(rig->bikeRecord->driverSeated); }
    if (row.state == BikeState::Sit && row.next == BikeState::GettingOff) { EXPECT_EQ(rig->bike.ai->status, AIVehicle::kEmptyEngineRunning); }
    // The audio is not reset after the set-up, so this covers choosing the bike as well as the
    // frame itself.
    EXPECT_TRUE(engine::AudioSystem::PlayingSources().empty()) << "bikes make no door sounds";
}

INSTANTIATE_TEST_SUITE_P(Table, BikeFrame, ::testing::ValuesIn(kBikeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Requests and the trigger

struct RequestRow {
    const char* name;
    int mode;
    bool fHeld;
    bool flagRaised;
    bool boards;
    bool leaves;
};

// With the keyboard the same key asks to board and to leave, and the phase decides which is meant.
// In touch mode one flag carries both: raised means board and lowered means leave, so one of the
// two is true in each touch row. F has no effect there and the flag none on the keyboard.
const RequestRow kRequestRows[] = {
    {"KeyboardF", ControlManager::kKeyboard, true, false, true, true},
    {"KeyboardIgnoresTheFlag", ControlManager::kKeyboard, false, true, false, false},
    {"KeyboardNothing", ControlManager::kKeyboard, false, false, false, false},
    {"TouchIgnoresF", ControlManager::kTouch, true, true, true, false},
    {"TouchFlagRaised", ControlManager::kTouch, false, true, true, false},
    {"TouchFlagLowered", ControlManager::kTouch, false, false, false, true},
};

void PrintTo(const RequestRow& row, std::ostream* os) { *os << row.name; }

class Request : public DriveVehicleTPSTest, public ::testing::WithParamInterface<RequestRow> {};

TEST_P(Request, FollowsTheControlMode) {
    const RequestRow& row = GetParam();
    rig->controls->controlMode = row.mode;
    ControlManager::drivingRequest = row.flagRaised;
    HoldF(row.fHeld);
    EXPECT_EQ(DriveVehicleTPS::BoardingRequested(), row.boards);
    EXPECT_EQ(DriveVehicleTPS::LeavingRequested(), row.leaves);
}

INSTANTIATE_TEST_SUITE_P(Table, Request, ::testing::ValuesIn(kRequestRows),
                         [](const auto& info) { return std::string(info.param.name); });

// F is not held, so the trigger shows the prompt but chooses no vehicle.
TEST_F(DriveVehicleTPSTest, StandingAtTheHandleShowsThePromptAndLeavingHidesIt) {
    drive->OnTriggerStay(*rig->car.trigger);
    EXPECT_TRUE(rig->prompt->activeSelf());
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_FALSE(drive->gettingOnBike);
    EXPECT_EQ(drive->carComponents, nullptr);
    drive->OnTriggerExit(*rig->car.trigger);
    EXPECT_FALSE(rig->prompt->activeSelf());
}

TEST_F(DriveVehicleTPSTest, OtherVolumesAreNoneOfItsBusiness) {
    rig->car.trigger->gameObject()->tag = "squat";
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    EXPECT_FALSE(rig->prompt->activeSelf());
    EXPECT_FALSE(drive->gettingOnCar);
    // Shown by hand so that the exit has something it could wrongly hide; the volume's tag must
    // keep it from touching the prompt.
    rig->prompt->SetActive(true);
    drive->OnTriggerExit(*rig->car.trigger);
    EXPECT_TRUE(rig->prompt->activeSelf());
}

TEST_F(DriveVehicleTPSTest, BoardingACarChoosesItsPartsAndLeavesTheStatesAlone) {
    drive->playerCarStatus = CarState::Idle;
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    EXPECT_TRUE(drive->gettingOnCar);
    EXPECT_FALSE(drive->gettingOnBike);
    EXPECT_EQ(drive->carComponents, rig->carRecord);
    EXPECT_EQ(drive->m_AIVehicle, rig->car.ai);
    EXPECT_EQ(drive->m_VehicleControl, rig->carControl);
    EXPECT_EQ(drive->handleTrigger, rig->car.handle);
    EXPECT_EQ(drive->door, rig->car.door);
    EXPECT_EQ(drive->sitPoint, rig->car.seat);
    EXPECT_FALSE(rig->prompt->activeSelf());
    // Choosing a car must leave the phase alone: Idle is what makes the next GetinCar calls walk
    // to the handle.
    EXPECT_EQ(drive->playerCarStatus, CarState::Idle);
}

TEST_F(DriveVehicleTPSTest, BoardingABikeKeepsTheDoorItHad) {
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    // A second trigger replaces the first choice though the car was already being boarded. A bike
    // supplies a new handle and seat but no door, so the car's door stays.
    drive->OnTriggerStay(*rig->bike.trigger);
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_TRUE(drive->gettingOnBike);
    EXPECT_EQ(drive->bikeComponents, rig->bikeRecord);
    EXPECT_EQ(drive->m_AIVehicle, rig->bike.ai);
    EXPECT_EQ(drive->m_BikeControl, rig->bikeControl);
    EXPECT_EQ(drive->handleTrigger, rig->bike.handle);
    EXPECT_EQ(drive->sitPoint, rig->bike.seat);
    EXPECT_EQ(drive->door, rig->car.door);
}

TEST_F(DriveVehicleTPSTest, AVehicleWithBothRecordsIsRiddenAsABike) {
    // The bike record gets its own seat and handle points, so the checks can tell which record
    // supplied them. Those two come from the bike, while the door is still the car's.
    auto* bikeToo = rig->car.root->AddComponent<pkg::BikeRecord>();
    engine::GameObject* saddle = engine::GameObject::Create("Saddle", rig->car.root->transform());
    engine::GameObject* kerb = engine::GameObject::Create("Kerb", rig->car.root->transform());
    bikeToo->seatPoint = saddle->transform();
    bikeToo->handlePoint = kerb->transform();
    HoldF(true);
    drive->OnTriggerStay(*rig->car.trigger);
    EXPECT_TRUE(drive->gettingOnBike);
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_EQ(drive->handleTrigger, kerb->transform());
    EXPECT_EQ(drive->sitPoint, saddle->transform());
    EXPECT_EQ(drive->door, rig->car.door);
}

TEST_F(DriveVehicleTPSTest, AHandleOnSomethingThatIsNoVehicleOnlyShowsThePrompt) {
    // Has the right tag and a trigger collider but no vehicle record above it, so the prompt
    // appears and F finds nothing to board.
    engine::GameObject* kiosk = engine::GameObject::Create("Kiosk");
    engine::GameObject* volume = engine::GameObject::Create("HandleTrigger", kiosk->transform());
    volume->tag = "HandleTrigger";
    auto* trigger = volume->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    trigger->isTrigger = true;
    HoldF(true);
    drive->OnTriggerStay(*trigger);
    EXPECT_TRUE(rig->prompt->activeSelf());
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_FALSE(drive->gettingOnBike);
    EXPECT_EQ(drive->handleTrigger, nullptr);
}

TEST_F(DriveVehicleTPSTest, ComponentsStatusSwitchesEveryOnFootPart) {
    drive->ComponentsStatus(false);
    ExpectOnFootPartsOff();
    drive->ComponentsStatus(true);
    ExpectOnFootPartsOn();
}

// ---------------------------------------------------------------------------------------------
// Whole sequences, frame by frame through the engine

class DriveVehicleTPSRunTest : public DriveVehicleTPSTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since it resets the runtime that the frame systems are
        // then installed for.
        DriveVehicleTPSTest::SetUp();
        scenes::InstallFrameSystems();
        // Undoes the base fixture's shortcut, so the component has to take the animator itself
        // when it starts.
        drive->m_Animator = nullptr;
        // The trainee stands in the car's handle volume.
        rig->trainee->transform()->SetPosition(rig->car.trigger->transform()->position());
    }
};

using support::Frames;
using support::FramesUntil;

TEST_F(DriveVehicleTPSRunTest, HoldingFBoardsDrivesAwayInTheCarAndGetsOutAgain) {
    Frames(2);  // the first fixed step comes with the second frame
    EXPECT_EQ(drive->m_Animator, rig->animator) << "taken when the component starts";
    EXPECT_TRUE(rig->prompt->activeSelf());
    Input::FeedKey("f", true);
    const int toSeat = FramesUntil([&] { return drive->playerCarStatus == CarState::Sit; });
    // The wait can also end by running out of frames, so the state is checked before going on.
    ASSERT_EQ(drive->playerCarStatus, CarState::Sit) << "after " << toSeat << " frames";
    EXPECT_FALSE(rig->prompt->activeSelf());
    // The frame that enters Sit only changes the phase; the camera and the vehicle's status follow
    // on the next one.
    Frames(1);
    ExpectDrivingCamera(rig->car.root);
    EXPECT_EQ(rig->car.ai->status, AIVehicle::kPlayer);
    EXPECT_EQ(rig->trainee->transform()->parent(), rig->car.seat);
    EXPECT_NEAR(glm::distance(rig->trainee->transform()->position(), rig->car.seat->position()), 0.0f, 1e-3f);
    EXPECT_NEAR(Degrees(rig->car.door->localRotation, glm::quat(1, 0, 0, 0)), 0.0f, 0.5f);

    // F still held: out as soon as the seated clip has played once.
    FramesUntil([&] { return drive->playerCarStatus == CarState::CloseDoor; });
    ASSERT_EQ(drive->playerCarStatus, CarState::CloseDoor);
    // Released while the door is closing. Held on, it would board the car again as soon as the
    // trainee is out, because the handle volume is right there.
    Input::FeedKey("f", false);
    FramesUntil([&] { return !drive->gettingOnCar; });
    EXPECT_EQ(drive->playerCarStatus, CarState::Idle);
    EXPECT_EQ(rig->trainee->transform()->parent(), nullptr);
    ExpectOnFootPartsOn();
    ExpectWalkingCamera();
    EXPECT_EQ(rig->car.ai->status, AIVehicle::kEmptyEngineRunning);
    EXPECT_FALSE(rig->animator->GetBool("DriveCar"));
    EXPECT_NEAR(glm::distance(rig->trainee->transform()->position(), rig->car.handle->position()), 0.0f, 1e-3f);
}

TEST_F(DriveVehicleTPSRunTest, AStillHeldFStartsANewCycleOnceOut) {
    Frames(1);
    Input::FeedKey("f", true);
    // Idle is also the state before boarding, so waiting for it straight away would end at once.
    // Passing through CloseDoor first makes sure a whole ride has gone by.
    FramesUntil([&] { return drive->playerCarStatus == CarState::CloseDoor; });
    FramesUntil([&] { return drive->playerCarStatus == CarState::Idle; });
    ASSERT_EQ(drive->playerCarStatus, CarState::Idle);
    // Back in the handle volume with F down: the physics step picks the car again.
    const int frames = FramesUntil([&] { return drive->gettingOnCar; }, 10);
    EXPECT_LT(frames, 10);
}

// A quick tap of F, pressed and let go between two frames: it boards, even when the next frame
// runs no physics step (the first one does not), and once seated another tap gets out.
TEST_F(DriveVehicleTPSRunTest, AQuickTapOfFBoardsAndAnotherGetsOut) {
    // Both events arrive before a frame runs, so the key is already up when the component looks.
    // The press must be remembered until the trigger can act on it.
    Input::FeedKey("f", true);
    Input::FeedKey("f", false);
    Frames(2);
    EXPECT_TRUE(drive->gettingOnCar);
    FramesUntil([&] { return drive->playerCarStatus == CarState::Sit; });
    ASSERT_EQ(drive->playerCarStatus, CarState::Sit);
    Frames(120);  // the seated clip has played once
    ASSERT_EQ(drive->playerCarStatus, CarState::Sit) << "no request, no leaving";
    Input::FeedKey("f", true);
    Input::FeedKey("f", false);
    // One frame has to be enough: the seated clip has already played once, so the tap takes effect
    // immediately.
    Frames(1);
    EXPECT_EQ(drive->playerCarStatus, CarState::OutCar);
}

TEST_F(DriveVehicleTPSRunTest, TouchModeLowersTheFlagEarlyAndIsHeardOnceSeated) {
    rig->controls->controlMode = ControlManager::kTouch;
    Frames(1);
    ControlManager::drivingRequest = true;
    FramesUntil([&] { return drive->playerCarStatus == CarState::Sit; });
    ASSERT_EQ(drive->playerCarStatus, CarState::Sit);
    // The flag is a lasting state, not a pulse. Lowered too early it is not lost, but keeps asking
    // until the seated clip has played once, and then the trainee gets out.
    ControlManager::drivingRequest = false;  // the get-out control, at once
    Frames(1);
    EXPECT_EQ(drive->playerCarStatus, CarState::Sit) << "the seated clip has not played once yet";
    const int waited = FramesUntil([&] { return drive->playerCarStatus != CarState::Sit; });
    EXPECT_EQ(drive->playerCarStatus, CarState::OutCar);
    EXPECT_GT(waited, 10);
    FramesUntil([&] { return !drive->gettingOnCar; });
    EXPECT_EQ(drive->playerCarStatus, CarState::Idle);
    // The trainee is back by the handle, where a raised flag would board again.
    Frames(30);
    EXPECT_FALSE(drive->gettingOnCar) << "with the flag down nothing boards again";
}

TEST_F(DriveVehicleTPSRunTest, RidingTheBikeThereAndBack) {
    // Moves the trainee out of the car's handle volume, where the fixture put it, before the first
    // frame runs.
    rig->trainee->transform()->SetPosition(rig->bike.trigger->transform()->position());
    Frames(1);
    Input::FeedKey("f", true);
    FramesUntil([&] { return drive->playerBikeStatus == BikeState::Sit; });
    ASSERT_EQ(drive->playerBikeStatus, BikeState::Sit);
    Input::FeedKey("f", false);
    Frames(1);
    ExpectDrivingCamera(rig->bike.root);
    EXPECT_EQ(rig->bike.ai->status, AIVehicle::kPlayer);
    // These frames also let the seated clip play once. The press below lasts a single frame, and
    // an earlier one would be ignored, as SitIgnoresEarlyRequest shows.
    Frames(60);
    EXPECT_EQ(drive->playerBikeStatus, BikeState::Sit) << "stays on without a request";
    Input::FeedKey("f", true);
    Frames(1);
    Input::FeedKey("f", false);
    FramesUntil([&] { return !drive->gettingOnBike; });
    EXPECT_EQ(drive->playerBikeStatus, BikeState::Idle);
    ExpectOnFootPartsOn();
    ExpectWalkingCamera();
    EXPECT_EQ(rig->trainee->transform()->parent(), nullptr);
}

}  // namespace
