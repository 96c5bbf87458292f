/*
 * Drives cars, a bike and traffic through simulated frames on a flat road and checks motion,
 * sound, cameras and controls. A vehicle's AIVehicle status decides who moves it: the tests set
 * the status, feed keys or pointers through Input, run some seconds and then read the position and
 * speed back. ControlManager turns the keyboard or touch buttons into throttle and steer values,
 * while traffic steers along its own waypoints. Input stays as last fed, so a key pressed once
 * remains held through the later phases of a test.
 */
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/BikeController.h"
#include "packages/vehicles/CarController.h"
#include "packages/vehicles/ControlManager.h"
#include "packages/vehicles/TrafficManager.h"
#include "packages/vehicles/VehicleFollowCamera.h"
#include "packages/vehicles/VehicleRecord.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::GameObject;
using engine::Input;
using engine::Runtime;
using pkg::AIVehicle;
using pkg::ControlManager;

namespace {

using support::Seconds;

// Base fixture with a road and builders for cars, controls and buttons. The builders need the
// engine that SetUp starts, so they are called from test bodies.
class VehiclesTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        GameObject* floor = GameObject::Create("Road");
        // The box is 1 high and centred at y = -0.5, which puts the road surface at y = 0.
        floor->AddComponent<engine::BoxCollider>(glm::vec3(400, 1, 400), glm::vec3(0, -0.5f, 0));
    }

    // A car as the town builds one: body, handle trigger and points under the root.
    GameObject* MakeCar(const char* name, glm::vec3 at) {
        GameObject* car = GameObject::Create(name);
        car->transform()->SetPosition(at);
        // Centred at 0.75 with a height of 1.4, the body's underside sits at y = 0.05, just clear
        // of the road. Its half-length of 2.1 is what the stopping limits in the wall and
        // roadblock tests are built on.
        car->AddComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.4f, 4.2f), glm::vec3(0, 0.75f, 0));
        auto* record = car->AddComponent<pkg::CarRecord>();
        GameObject* handle = GameObject::Create("HandlePoint", car->transform());
        handle->transform()->localPosition = {-1.4f, 0, 0.3f};
        GameObject* trigger = GameObject::Create("HandleTrigger", car->transform());
        trigger->tag = "HandleTrigger";
        trigger->AddComponent<engine::BoxCollider>(glm::vec3(1.5f, 2, 2))->isTrigger = true;
        GameObject* door = GameObject::Create("DoorPivot", car->transform());
        GameObject* seat = GameObject::Create("SeatPoint", car->transform());
        record->handlePoint = handle->transform();
        record->doorPivot = door->transform();
        record->seatPoint = seat->transform();
        // Both pointers are overwritten by each call, so they refer to the car made last.
        ai = car->AddComponent<AIVehicle>();
        car_ = car->AddComponent<pkg::CarController>();
        return car;
    }

    ControlManager* MakeControls() {
        GameObject* go = GameObject::Create("ControlManager");
        return go->AddComponent<ControlManager>();
    }

    engine::Button* MakeButton(const char* name, glm::vec2 at, engine::Transform* canvas) {
        GameObject* go = engine::RectTransform::CreateObject(name, canvas);
        auto* rect = go->GetComponent<engine::RectTransform>();
        // Both anchors share one point, so the position given is an offset from that point of the
        // canvas and does not stretch with it.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->anchoredPosition = at;
        rect->sizeDelta = {100, 100};
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    static glm::vec2 CentreOf(engine::Button* button) {
        // Layout is brought up to date first, because a button may have been created or placed
        // since the last frame.
        engine::Canvas::ForceUpdateCanvases();
        return *engine::EventSystem::ScreenCenterOf(button->gameObject());
    }

    // Null until MakeCar has run.
    AIVehicle* ai = nullptr;
    pkg::CarController* car_ = nullptr;
};

TEST_F(VehiclesTest, RecordsAreFoundFromTheHandleTrigger) {
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    GameObject* bike = GameObject::Create("Bike1");
    bike->AddComponent<pkg::BikeRecord>();
    bike->AddComponent<AIVehicle>();
    bike->AddComponent<pkg::BikeController>();

    // The route from a touched trigger to its vehicle: climb to the root, then ask the root for
    // its record and controller.
    GameObject* root = car->transform()->Find("HandleTrigger")->root()->gameObject();
    ASSERT_EQ(root, car);
    auto* record = root->GetComponent<pkg::CarRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->handlePoint->gameObject()->name, "HandlePoint");
    EXPECT_EQ(record->doorPivot->gameObject()->name, "DoorPivot");
    EXPECT_EQ(root->GetComponent<pkg::BikeRecord>(), nullptr);
    EXPECT_NE(root->GetComponent<pkg::CarController>(), nullptr);
    EXPECT_EQ(root->GetComponent<pkg::BikeController>(), nullptr);

    EXPECT_EQ(bike->GetComponent<pkg::CarRecord>(), nullptr);
    EXPECT_NE(bike->GetComponent<pkg::BikeRecord>(), nullptr);
    // Asking for the base record type finds the derived one, so code that doesn't care about the
    // kind of vehicle can use VehicleRecord.
    EXPECT_NE(bike->GetComponent<pkg::VehicleRecord>(), nullptr);
    EXPECT_EQ(bike->GetComponent<pkg::CarController>(), nullptr);
}

TEST_F(VehiclesTest, CarDrivesOnlyAtStatusThree) {
    MakeControls();
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    // Held for the whole test, so the status is the only thing that changes between the phases.
    Input::FeedKey("w", true);
    for (int status : {AIVehicle::kEmptyEngineOff, AIVehicle::kEmptyEngineRunning}) {
        ai->status = status;
        Seconds(1.0f);
        const glm::vec3 p = car->transform()->position();
        // Only x and z are measured, which leaves the car free to settle vertically onto the road.
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.0f, 1e-3f) << status;
    }
    ai->status = AIVehicle::kPlayer;
    Seconds(1.0f);
    EXPECT_GT(car->transform()->position().z, 2.0f);
    EXPECT_GT(car_->speed(), 5.0f);

    ai->status = AIVehicle::kEmptyEngineRunning;  // the driver got out: it brakes to a stop
    // The throttle key is still down here, so the stop comes from the status change and not from a
    // released key.
    Seconds(1.5f);
    EXPECT_EQ(car_->speed(), 0.0f);
    const glm::vec3 parked = car->transform()->position();
    Seconds(1.0f);
    EXPECT_NEAR(glm::distance(car->transform()->position(), parked), 0.0f, 0.01f);
}

TEST_F(VehiclesTest, SteeringTurnsAndBrakingReverses) {
    MakeControls();
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    ai->status = AIVehicle::kPlayer;
    Input::FeedKey("w", true);
    Input::FeedKey("d", true);
    Seconds(2.0f);
    EXPECT_GT(car->transform()->position().x, 1.0f);  // turned right
    Input::FeedKey("w", false);
    Input::FeedKey("d", false);
    Input::FeedKey("s", true);
    // Long enough for the car to lose its forward speed first and then go backward. Speed is
    // signed, so reversing shows as a value below zero.
    Seconds(3.0f);
    EXPECT_LT(car_->speed(), 0.0f);
    EXPECT_GE(car_->speed(), -car_->reverseSpeed);
}

TEST_F(VehiclesTest, WallStopsTheCar) {
    MakeControls();
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>(glm::vec3(20, 4, 1));
    // A 4 high box centred at y = 2 stands on the road, and its near face is at z = 12 - 0.5 =
    // 11.5.
    wall->transform()->SetPosition({0, 2, 12});
    ai->status = AIVehicle::kPlayer;
    Input::FeedKey("w", true);
    Seconds(5.0f);
    // The limit is 9.5. Half the car's length is 2.1, so a car touching the wall has its centre at
    // 9.4, which leaves 0.1 of tolerance.
    EXPECT_LT(car->transform()->position().z, 12.0f - 0.5f - 2.0f);
    // The speed itself has to drop as well, since a blocked car that kept its speed value would
    // pass the position check alone.
    EXPECT_LT(car_->speed(), 1.0f);
}

TEST_F(VehiclesTest, TrafficFollowsItsLoopAtStatusTwo) {
    GameObject* car = MakeCar("Traffic1", {0, 0, 0});
    // A square with sides of 30. The first point lies straight ahead of the car, so it sets off
    // without a turn.
    for (glm::vec3 p : {glm::vec3(0, 0, 30), glm::vec3(30, 0, 30), glm::vec3(30, 0, 0), glm::vec3(0, 0, 0)}) {
        GameObject* point = GameObject::Create("Waypoint");
        point->transform()->SetPosition(p);
        ai->waypoints.push_back(point->transform());
    }
    GameObject* manager = GameObject::Create("TrafficManager");
    manager->AddComponent<pkg::TrafficManager>()->traffic = {ai};
    Seconds(0.1f);
    // The test never sets this status, so it comes from the manager taking over the cars in its
    // list.
    EXPECT_EQ(ai->status, AIVehicle::kTraffic);
    EXPECT_EQ(pkg::TrafficManager::instance.get(), manager->GetComponent<pkg::TrafficManager>());
    Seconds(8.0f);
    EXPECT_GE(ai->currentWaypoint(), 1);
    EXPECT_GT(car->transform()->position().z, 20.0f);
    Seconds(20.0f);
    // Still on the square's roads: never far from its edges.
    const glm::vec3 p = car->transform()->position();
    // Takes the distance to the nearest of the four lines through the square's sides. At (27, 15)
    // the distances are 27, 3, 15 and 15, so the result is 3; a car cutting through the middle at
    // (15, 15) would give 15 and fail.
    EXPECT_LT(std::min({std::abs(p.x), std::abs(p.x - 30), std::abs(p.z), std::abs(p.z - 30)}), 6.0f);
}

// A traffic car on a long loop heading north from the origin, its horn counted.
class TrafficHeldUpTest : public VehiclesTest {
protected:
    GameObject* MakeTraffic() {
        GameObject* car = MakeCar("Traffic1", {0, 0, 0});
        for (glm::vec3 p : {glm::vec3(0, 0, 150), glm::vec3(40, 0, 150), glm::vec3(40, 0, 0), glm::vec3(0, 0, 0)}) {
            GameObject* point = GameObject::Create("Waypoint");
            point->transform()->SetPosition(p);
            ai->waypoints.push_back(point->transform());
        }
        // Set directly, so these tests need no TrafficManager.
        ai->status = AIVehicle::kTraffic;
        // The callback counts into the fixture, which therefore has to outlive the car's last
        // frame.
        ai->hornSounded = [this] { ++horns; };
        return car;
    }

    static void Block(const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject* block = GameObject::Create(name);
        block->transform()->SetPosition(at);
        // The collider is raised by half its height, so `at` names the point on the road where the
        // block stands. A height of 1.5 puts the centre at 0.75.
        block->AddComponent<engine::BoxCollider>(size, glm::vec3(0, size.y * 0.5f, 0));
    }

    // Runs `seconds` of frames, noting the longest the car stood still and whether it backed up.
    void Drive(float seconds) {
        for (int frame = 0; frame < support::FrameCount(seconds); ++frame) {
            support::Frames(1);
            // Measures one unbroken standstill, counting each frame as 1/60 s. Any frame at 0.3 or
            // faster resets it to zero, so 240 slow frames in a row are needed to reach 4 s.
            standing = std::abs(car_->speed()) < 0.3f ? standing + 1.0f / 60.0f : 0.0f;
            longestStanding = std::max(longestStanding, standing);
            // Counts only the change into reverse, so a long reverse is one reversal. It must run
            // before wasReversing is updated: the sequence no, yes, yes, no, yes gives 2.
            if (ai->reversing() && !wasReversing) ++reversals;
            wasReversing = ai->reversing();
        }
    }

    // These totals carry over from one Drive call to the next within a test.
    int horns = 0;
    int reversals = 0;
    bool wasReversing = false;
    float standing = 0.0f;
    float longestStanding = 0.0f;
};

TEST_F(TrafficHeldUpTest, ACarParkedInTheLaneIsPassedOnTheLeftAfterOneHoot) {
    GameObject* car = MakeTraffic();
    // Directly in the car's path, covering z from 37.8 to 42.2 but less than 1 to either side of
    // the lane's centre, so there is room to pass.
    Block("ParkedCar", {0, 0, 40}, {1.9f, 1.5f, 4.4f});
    Drive(25.0f);
    const glm::vec3 at = car->transform()->position();
    EXPECT_GT(at.z, 70.0f) << "went on past it";
    EXPECT_NEAR(at.x, 0.0f, 1.0f) << "back in its lane";
    EXPECT_EQ(horns, 1);
    EXPECT_EQ(reversals, 0);
    EXPECT_LT(longestStanding, 4.0f);
}

TEST_F(TrafficHeldUpTest, ARoadBlockedRightAcrossIsBackedAwayFromAndTriedAgain) {
    GameObject* car = MakeTraffic();
    // Spans x from -15 to 15 across the car's path, far wider than the parked car, so the swerve
    // that passes that one does not help here.
    Block("Roadblock", {0, 0, 40}, {30.0f, 1.5f, 1.0f});
    Drive(30.0f);
    EXPECT_GE(reversals, 2) << "it keeps trying";
    EXPECT_GE(horns, 2);
    EXPECT_LT(longestStanding, 8.0f) << "it never just waits";
    // Half the block's thickness and half the car's length are taken off 40, with 0.05 of
    // tolerance, so the car's centre has to stay below 37.45.
    EXPECT_LT(car->transform()->position().z, 40.0f - 0.5f - 2.1f + 0.05f) << "and never drives into the block";
}

TEST_F(VehiclesTest, ControlModeComesFromTheSetting) {
    EXPECT_EQ(MakeControls()->controlMode, ControlManager::kKeyboard);
    engine::Settings::Set("controls.mode", "touch");
    // No frame runs between creating the manager and this check, so the setting must already be
    // applied when AddComponent returns. A new manager is made for each value for that reason.
    EXPECT_EQ(MakeControls()->controlMode, ControlManager::kTouch);
    engine::Settings::Set("controls.mode", "joypad");
    // An unknown value falls back to the keyboard and leaves a log message that quotes it.
    EXPECT_EQ(MakeControls()->controlMode, ControlManager::kKeyboard);
    EXPECT_TRUE(engine::Debug::Contains("controls.mode \"joypad\""));
}

TEST_F(VehiclesTest, GetInRaisesAndGetOutLowersTheDrivingRequest) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    ControlManager* controls = MakeControls();
    controls->controlMode = ControlManager::kTouch;
    controls->getInButton = MakeButton("GetIn", {100, 100}, canvas->transform());
    controls->getOutButton = MakeButton("GetOut", {300, 100}, canvas->transform());
    // One frame runs first so that the manager and buttons are live before any pointer input
    // arrives.
    Runtime::Frame(1.0 / 60.0);
    ASSERT_EQ(ControlManager::instance.get(), controls);

    const glm::vec2 in = CentreOf(controls->getInButton);
    // Press and release are both fed before the next frame, so a tap shorter than a frame still
    // has to count as a click.
    Input::FeedPointer(in, true);
    Input::FeedPointer(in, false);
    Runtime::Frame(1.0 / 60.0);
    // The request is static and is read through the class, so it is not tied to one manager
    // object.
    EXPECT_TRUE(ControlManager::drivingRequest);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_TRUE(ControlManager::drivingRequest);  // it stays raised

    const glm::vec2 out = CentreOf(controls->getOutButton);
    Input::FeedPointer(out, true);
    Input::FeedPointer(out, false);
    Runtime::Frame(1.0 / 60.0);
    EXPECT_FALSE(ControlManager::drivingRequest);
}

TEST_F(VehiclesTest, TouchPedalsDriveWhileHeld) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    ControlManager* controls = MakeControls();
    controls->controlMode = ControlManager::kTouch;
    controls->throttleButton = MakeButton("Throttle", {1100, 100}, canvas->transform());
    controls->steerLeftButton = MakeButton("Left", {100, 100}, canvas->transform());
    GameObject* panel = GameObject::Create("TouchDriving");
    // The panel follows the driving state: hidden while nobody drives, shown once a car has the
    // player status.
    controls->touchDrivingControls = panel;
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    Runtime::Frame(1.0 / 60.0);
    EXPECT_FALSE(panel->activeSelf());  // nobody drives

    ai->status = AIVehicle::kPlayer;
    Input::FeedKey("w", true);  // keys do nothing in touch mode
    Seconds(0.5f);
    EXPECT_EQ(car_->speed(), 0.0f);
    EXPECT_TRUE(panel->activeSelf());

    // Separate pointer ids stand for two fingers, which lets both buttons be held at once. Each
    // release further down must use the same id as its press.
    Input::FeedPointer(CentreOf(controls->throttleButton), true, 0);
    Input::FeedPointer(CentreOf(controls->steerLeftButton), true, 1);
    Seconds(1.0f);
    EXPECT_GT(car_->speed(), 3.0f);
    // The car starts out facing +z, so a left turn takes it toward negative x.
    EXPECT_LT(car->transform()->position().x, 0.0f);
    EXPECT_EQ(controls->PlayerInput().throttle, 1.0f);
    EXPECT_EQ(controls->PlayerInput().steer, -1.0f);

    Input::FeedPointer(CentreOf(controls->throttleButton), false, 0);
    Input::FeedPointer(CentreOf(controls->steerLeftButton), false, 1);
    // A single frame is enough for both values to return to exactly zero, so the input is not
    // eased out.
    Runtime::Frame(1.0 / 60.0);
    EXPECT_EQ(controls->PlayerInput().throttle, 0.0f);
    EXPECT_EQ(controls->PlayerInput().steer, 0.0f);
}

TEST_F(VehiclesTest, EngineSoundRunsWithTheEngine) {
    MakeControls();
    GameObject* car = MakeCar("Car1", {0, 0, 0});
    auto* engineSound = car->AddComponent<engine::AudioSource>();
    // With automatic playback off, anything heard was started by the car's controller.
    engineSound->playOnAwake = false;
    // 4410 samples at 44100 per second last 0.1 s, shorter than the 0.2 s waits below, so the
    // sound can only still be playing there if it loops.
    engineSound->clip = engine::AudioClip::Create("engineHum", std::vector<float>(4410, 0.1f), 1, 44100);
    car_->engineSound = engineSound;
    Seconds(0.2f);
    EXPECT_FALSE(engineSound->isPlaying());
    ai->status = AIVehicle::kEmptyEngineRunning;
    Seconds(0.2f);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(engineSound->loop);
    // An engine running without a driver stays at the idle pitch and volume; both must rise once
    // the car is driven.
    EXPECT_NEAR(car_->enginePitch(), car_->idlePitch, 1e-4f);
    EXPECT_NEAR(engineSound->volume, car_->idleVolume, 1e-4f);
    ai->status = AIVehicle::kPlayer;
    Input::FeedKey("w", true);
    Seconds(1.0f);
    EXPECT_GT(car_->enginePitch(), car_->idlePitch);
    EXPECT_GT(engineSound->volume, car_->idleVolume);
    ai->status = AIVehicle::kEmptyEngineOff;
    // The throttle key is still held, yet switching the engine off silences it.
    Seconds(0.2f);
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(VehiclesTest, FollowCameraFramesTheTarget) {
    GameObject* car = MakeCar("Car1", {5, 0, 5});
    // Turned by 90 degrees the car faces +x, so "behind" lies along x and a camera that ignored
    // the car's heading would fail.
    car->transform()->SetEulerAngles({0, 90, 0});
    GameObject* cameraObject = GameObject::Create("VehicleCamera");
    auto* follow = cameraObject->AddComponent<pkg::VehicleFollowCamera>();
    follow->target = car->transform();
    follow->distance = 6;
    follow->height = 2;
    follow->angle = 10;
    Runtime::Frame(1.0 / 60.0);
    const glm::vec3 c = cameraObject->transform()->position();
    // 5 - 6 = -1: the camera is the full distance behind after a single frame, without gliding
    // into place.
    EXPECT_NEAR(c.x, -1.0f, 1e-3f);
    EXPECT_NEAR(c.y, 2.0f, 1e-3f);
    EXPECT_NEAR(c.z, 5.0f, 1e-3f);
    // 0.95 allows about 18 degrees between the view and the car's heading, which leaves room for
    // the downward tilt of 10.
    EXPECT_GT(glm::dot(cameraObject->transform()->forward(), glm::vec3(1, 0, 0)), 0.95f);

    GameObject* bonnet = GameObject::Create("Bonnet", car->transform());
    bonnet->transform()->localPosition = {0, 1.2f, 1.5f};
    follow->cameraViews = {bonnet->transform()};
    Input::FeedKey("c", true);
    Runtime::Frame(1.0 / 60.0);
    // Index 0 is the chase view, so the first entry in cameraViews is reached as 1.
    EXPECT_EQ(follow->viewIndex(), 1);
    // In this view the camera sits on the view point itself, and distance and height no longer
    // apply.
    EXPECT_NEAR(glm::distance(cameraObject->transform()->position(), bonnet->transform()->position()), 0.0f, 1e-4f);
}

TEST_F(VehiclesTest, BikeLeansIntoTheTurn) {
    MakeControls();
    GameObject* bike = GameObject::Create("Bike1");
    bike->AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.2f, 2.0f), glm::vec3(0, 0.6f, 0));
    bike->AddComponent<pkg::BikeRecord>();
    auto* bikeAi = bike->AddComponent<AIVehicle>();
    auto* controller = bike->AddComponent<pkg::BikeController>();
    GameObject* frame = GameObject::Create("Frame", bike->transform());
    // The lean is applied to this child, so it can be measured against the bike's own right axis.
    controller->leanPivot = frame->transform();
    bikeAi->status = AIVehicle::kPlayer;
    Input::FeedKey("w", true);
    Input::FeedKey("d", true);
    Seconds(2.0f);
    // An upright frame gives 0 and a lean to the left gives a negative value. 0.05 is roughly 3
    // degrees to the right.
    EXPECT_GT(glm::dot(frame->transform()->up(), bike->transform()->right()), 0.05f);  // top toward the turn
    EXPECT_LE(controller->speed(), controller->topSpeed);
}

}  // namespace
