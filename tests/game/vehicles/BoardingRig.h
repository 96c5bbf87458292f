// BoardingRig: a trainee beside one car and one bike, with the managers and cameras the boarding
// sequences switch, laid out as the town lays them out (each vehicle a root object).
#pragma once

#include "game/vehicles/DriveVehicleTPS.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"

#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/BikeController.h"
#include "packages/vehicles/CarController.h"
#include "packages/vehicles/ControlManager.h"
#include "packages/vehicles/TrafficManager.h"
#include "packages/vehicles/VehicleFollowCamera.h"
#include "packages/vehicles/VehicleRecord.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>

namespace vehicles_test {

// The trainee's driving clips as a controller: one state per phase, entered as the phase number
// ("CarStatus", "BikeStatus") changes, each 0.5 s long so a whole sequence takes a few seconds;
// climbing in and out take a second each, time enough to slide the metre between handle and seat.
inline std::shared_ptr<engine::AnimatorController> DrivingController() {
    using Mode = engine::AnimatorCondition::Mode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddFloat("CarStatus");
    c->AddFloat("BikeStatus");
    c->AddBool("DriveCar");
    c->AddBool("DriveBike");
    c->AddFloat("InputVertical");
    c->AddFloat("InputHorizontal");
    c->AddState("Locomotion", 1.0f, true);
    const char* car[] = {"Drive Car", "Car In", "Car Roll Door", "Car Sit", "Car Out", "Car Close Door"};
    // Indices 1 and 4, climbing in and out, get 1 s and the rest 0.5 s. Index 3, sitting, gets the
    // same true flag as Locomotion.
    for (int i = 0; i < 6; ++i) c->AddState(car[i], i == 1 || i == 4 ? 1.0f : 0.5f, i == 3);
    // Each state is reached from its neighbour when CarStatus equals its index plus one: 2 enters
    // "Car In", 6 enters "Car Close Door". A skipped number leaves the animator where it is.
    // Nothing here leads from Locomotion into "Drive Car", so that state has to be played by name.
    for (int i = 1; i < 6; ++i) c->AddTransition(car[i - 1], car[i]).When("CarStatus", Mode::Equals, float(i + 1)).Fade(0);
    // Needs both conditions: DriveCar false and 0.6 of the 0.5 s clip played, so walking resumes
    // 0.3 s into closing the door at the earliest.
    c->AddTransition("Car Close Door", "Locomotion").WhenFalse("DriveCar").ExitTime(0.6f).Fade(0);
    const char* bike[] = {"Drive Bike", "Bike Sit", "Bike Off"};
    for (int i = 0; i < 3; ++i) c->AddState(bike[i], 0.5f, i == 1);
    // The same numbering as for the car, with 2 for sitting and 3 for getting off.
    for (int i = 1; i < 3; ++i) c->AddTransition(bike[i - 1], bike[i]).When("BikeStatus", Mode::Equals, float(i + 1)).Fade(0);
    // 0.85 of a 0.5 s clip is 0.425 s before walking can resume.
    c->AddTransition("Bike Off", "Locomotion").WhenFalse("DriveBike").ExitTime(0.85f).Fade(0);
    return c;
}

inline std::shared_ptr<engine::AudioClip> Click() {
    // 4410 samples at 44100 Hz on one channel make 0.1 s of sound. Both door sounds carry this
    // clip name, so tell them apart by their source.
    return engine::AudioClip::Create("click", std::vector<float>(4410, 0.1f), 1, 44100);
}

// What the town's walkers would steer around; here only its enabled flag matters.
struct NavigationObstacle : engine::Behaviour {};

// Plain pointers to one vehicle's objects in the scene. Copying the struct copies the pointers,
// not the vehicle, and it frees nothing.
struct Vehicle {
    engine::GameObject* root = nullptr;
    engine::Transform* handle = nullptr;
    engine::Transform* seat = nullptr;
    engine::Transform* door = nullptr;
    engine::BoxCollider* trigger = nullptr;
    pkg::AIVehicle* ai = nullptr;
};

// Constructing this builds the whole scene. It has no destructor, so the scene objects are not
// removed when the rig goes out of scope.
struct BoardingRig {
    engine::GameObject* trainee = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* collider = nullptr;
    pkg::ThirdPersonController* controller = nullptr;
    NavigationObstacle* obstacle = nullptr;
    game::DriveVehicleTPS* drive = nullptr;

    Vehicle car;
    pkg::CarRecord* carRecord = nullptr;
    pkg::CarController* carControl = nullptr;
    engine::AudioSource* openSound = nullptr;
    engine::AudioSource* closeSound = nullptr;
    Vehicle bike;
    pkg::BikeRecord* bikeRecord = nullptr;
    pkg::BikeController* bikeControl = nullptr;

    pkg::ControlManager* controls = nullptr;
    engine::GameObject* prompt = nullptr;
    pkg::TrafficManager* traffic = nullptr;
    engine::GameObject* onFootCamera = nullptr;
    pkg::VehicleFollowCamera* follow = nullptr;
    game::IntelligentDistanceCalculator* indicator = nullptr;

    engine::Transform* view = nullptr;  // a camera view node of the car

    BoardingRig() {
        using engine::GameObject;
        GameObject* floor = GameObject::Create("Road");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the height at which
        // the vehicles and the trainee stand.
        floor->AddComponent<engine::BoxCollider>(glm::vec3(200, 1, 200), glm::vec3(0, -0.5f, 0));

        GameObject* managers = GameObject::Create("Managers");
        controls = managers->AddComponent<pkg::ControlManager>();
        controls->controlMode = pkg::ControlManager::kKeyboard;
        prompt = GameObject::Create("GetInPrompt");
        // Hidden from the start, so finding it active later means something showed it.
        prompt->SetActive(false);
        controls->getInPrompt = prompt;
        traffic = managers->AddComponent<pkg::TrafficManager>();
        onFootCamera = GameObject::Create("MainCamera");
        onFootCamera->AddComponent<engine::Camera>();
        traffic->onFootCamera = onFootCamera;
        GameObject* vehicleCamera = GameObject::Create("VehicleCamera");
        follow = vehicleCamera->AddComponent<pkg::VehicleFollowCamera>();
        // The vehicle camera, its listener, the indicator and the follow script all start
        // disabled, leaving the on-foot camera as the active view. A boarding test can then see
        // each one being switched.
        vehicleCamera->AddComponent<engine::Camera>()->SetEnabled(false);
        vehicleCamera->AddComponent<engine::AudioListener>()->SetEnabled(false);
        indicator = vehicleCamera->AddComponent<game::IntelligentDistanceCalculator>();
        indicator->SetEnabled(false);
        follow->destinationIndicator = indicator;
        follow->SetEnabled(false);
        traffic->vehicleCamera = follow;

        // Both vehicles are turned, by 30 and -60 degrees, and stand away from the origin, so code
        // that mixes up local and world offsets ends in the wrong place.
        car = MakeVehicle("Car1", {6, 0, 0}, 30.0f);
        carRecord = car.root->AddComponent<pkg::CarRecord>();
        carRecord->handlePoint = car.handle;
        carRecord->seatPoint = car.seat;
        carRecord->doorPivot = car.door;
        carRecord->cameraDistance = 6.5f;
        carRecord->cameraHeight = 2.2f;
        carRecord->cameraAngle = 9.0f;
        view = GameObject::Create("BonnetView", car.root->transform())->transform();
        carRecord->cameraViews = {view};
        carControl = car.root->AddComponent<pkg::CarController>();
        // Two sources sit on the same object, so a lookup by type doesn't tell them apart; the rig
        // keeps a pointer to each.
        openSound = car.root->AddComponent<engine::AudioSource>();
        openSound->playOnAwake = false;
        openSound->clip = Click();
        closeSound = car.root->AddComponent<engine::AudioSource>();
        closeSound->playOnAwake = false;
        closeSound->clip = Click();
        carControl->openDoorSound = openSound;
        carControl->closeDoorSound = closeSound;

        bike = MakeVehicle("Bike1", {-6, 0, 4}, -60.0f);
        bikeRecord = bike.root->AddComponent<pkg::BikeRecord>();
        bikeRecord->handlePoint = bike.handle;
        bikeRecord->seatPoint = bike.seat;
        // Only the distance is set for the bike; camera height and angle keep the record's own
        // defaults, unlike the car's.
        bikeRecord->cameraDistance = 4.0f;
        bikeControl = bike.root->AddComponent<pkg::BikeController>();

        trainee = GameObject::Create("Trainee");
        body = trainee->AddComponent<engine::Rigidbody>();
        // Keeps contacts from tipping the capsule over; heading changes have to come from code,
        // not from physics.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        // Height 1.8 centred at 0.9 puts the bottom of the capsule at the trainee's origin, so
        // positions are those of the feet.
        collider = trainee->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
        obstacle = trainee->AddComponent<NavigationObstacle>();
        trainee->AddComponent<pkg::MovementInput>();
        controller = trainee->AddComponent<pkg::ThirdPersonController>();
        animator = trainee->AddComponent<engine::Animator>();
        animator->controller = DrivingController();
        drive = trainee->AddComponent<game::DriveVehicleTPS>();
        // The null entry is deliberate input: the component also has to run over an empty slot in
        // its list.
        drive->characterComponents = {body, collider, obstacle, nullptr, controller};
    }

    static Vehicle MakeVehicle(const char* name, glm::vec3 at, float yaw) {
        using engine::GameObject;
        Vehicle v;
        v.root = GameObject::Create(name);
        v.root->transform()->SetPosition(at);
        v.root->transform()->SetEulerAngles({0, yaw, 0});
        // The solid body is 1.8 wide, so its left side lies at x = -0.9; the offsets below are
        // measured from the same root.
        v.root->AddComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.4f, 4.0f), glm::vec3(0, 0.7f, 0));
        GameObject* trigger = GameObject::Create("HandleTrigger", v.root->transform());
        trigger->tag = "HandleTrigger";
        trigger->transform()->localPosition = {-1.8f, 0, 0.4f};
        // Spans x from -2.6 to -1.0 in the vehicle's space, ending 0.1 short of the body's side,
        // so the trainee can stand in it without touching the vehicle.
        v.trigger = trigger->AddComponent<engine::BoxCollider>(glm::vec3(1.6f, 2, 2), glm::vec3(0, 1, 0));
        v.trigger->isTrigger = true;
        GameObject* handle = GameObject::Create("HandlePoint", v.root->transform());
        handle->transform()->localPosition = {-1.4f, 0, 0.4f};
        // The handle is half a metre out from the side and inside the trigger. The 90 degree yaw
        // turns its forward to the vehicle's +x, so someone lined up with it faces the vehicle.
        handle->transform()->localRotation = engine::Euler(0, 90, 0);
        v.handle = handle->transform();
        GameObject* door = GameObject::Create("DoorPivot", v.root->transform());
        door->transform()->localPosition = {-0.9f, 0.5f, 1.0f};
        v.door = door->transform();
        GameObject* seat = GameObject::Create("SeatPoint", v.root->transform());
        // Lies 1.0 across, 0.4 up and 0.3 back from the handle, about 1.1 in all, which is the
        // slide the one-second climbing clips have to cover.
        seat->transform()->localPosition = {-0.4f, 0.4f, 0.1f};
        v.seat = seat->transform();
        v.ai = v.root->AddComponent<pkg::AIVehicle>();
        return v;
    }

    // The animator showing `state` at normalized time t, as if its clip had played that far.
    void At(const std::string& state, float t) { animator->Play(state, 0, t); }
    // A fraction of the clip, not seconds: 0.5 means 0.5 s in "Car In" but 0.25 s in "Car Roll
    // Door".
    float phaseTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    std::string phase() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

}  // namespace vehicles_test
