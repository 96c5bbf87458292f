/*
 * Boarding and leaving move the trainee directly, with its collider off and its body kinematic. A
 * handle volume picks the vehicle and caches its record's points, and one flag per vehicle kind
 * makes Update run that kind's state machine. A state moves the trainee or the door during part of
 * the animation, and on ending it sets the animator's status number and calls Restart, so the next
 * state counts from zero. The seated step repeats the camera handover every frame until a leave
 * request, and Finish restores the on-foot parts and the idle state.
 */
#include "game/vehicles/DriveVehicleTPS.h"

#include "packages/character/ThirdPersonController.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/BikeController.h"
#include "packages/vehicles/CarController.h"
#include "packages/vehicles/ControlManager.h"
#include "packages/vehicles/TrafficManager.h"
#include "packages/vehicles/VehicleFollowCamera.h"
#include "packages/vehicles/VehicleRecord.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

constexpr const char* kHandleTag = "HandleTrigger";
constexpr const char* kBoardKey = "f";

// The trainee walks to the handle and into the seat at this many metres per second.
constexpr float kWalkSpeed = 3.0f;
// Degrees per second of the trainee's turns; the fast one squares it up with the seat.
constexpr float kTurnRate = 250.0f;
// A half turn at this rate takes 180 / 500 = 0.36 seconds.
constexpr float kSettleRate = 500.0f;
// Degrees per second of the door: flung open, then pulled and pushed shut more gently.
constexpr float kDoorFlingRate = 300.0f;
constexpr float kDoorRate = 250.0f;
// An open door stands this many degrees about its hinge.
constexpr float kDoorOpenDegrees = 45.0f;

// Relative to the door's pivot, where the identity rotation means shut.
glm::quat DoorOpen() { return engine::Euler(0.0f, kDoorOpenDegrees, 0.0f); }

// Looked up afresh on each call and null when no manager exists, so callers test it before use.
pkg::ControlManager* Controls() { return pkg::ControlManager::instance.get(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests and the trainee's on-foot parts

bool DriveVehicleTPS::BoardingRequested() {
    const pkg::ControlManager* controls = Controls();
    if (!controls) return false;
    return (controls->controlMode == pkg::ControlManager::kKeyboard && engine::Input::GetKey(kBoardKey)) ||
           (controls->controlMode == pkg::ControlManager::kTouch && pkg::ControlManager::drivingRequest);
}

// The keyboard half is the same test as for boarding. The seated states check PhaseTime() first,
// so an F still held from boarding counts only once the seated clip has played through.
bool DriveVehicleTPS::LeavingRequested() {
    const pkg::ControlManager* controls = Controls();
    if (!controls) return false;
    return (controls->controlMode == pkg::ControlManager::kKeyboard && engine::Input::GetKey(kBoardKey)) ||
           (controls->controlMode == pkg::ControlManager::kTouch && !pkg::ControlManager::drivingRequest);
}

// The obstacle may be null; the other three parts must be set. Repeating a call with the same
// value changes nothing further, which lets Approach() call it every frame.
void DriveVehicleTPS::ComponentsStatus(bool active) {
    CharacterComponents& c = characterComponents;
    c.myThirdPersonCharacter->SetEnabled(active);
    if (c.myNavMeshObstacle) c.myNavMeshObstacle->SetEnabled(active);
    // A kinematic body is not pushed by forces or gravity, which would otherwise fight the
    // positions the sequence sets.
    c.myRigidbody->isKinematic = !active;
    c.myCollider->SetEnabled(active);
}

// ---------------------------------------------------------------------------------------------
// Engine entry points

void DriveVehicleTPS::Start() { m_Animator = GetComponent<engine::Animator>(); }

// At most one sequence runs: boarding raises one flag and lowers the other. With both down, the
// trainee is on foot and nothing happens here.
void DriveVehicleTPS::Update() {
    if (gettingOnCar) {
        GetinCar();
    } else if (gettingOnBike) {
        GetinBike();
    }
}

void DriveVehicleTPS::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(kHandleTag)) return;
    pkg::ControlManager* controls = Controls();
    if (!controls) return;
    if (controls->getInPrompt) controls->getInPrompt->SetActive(true);
    // The prompt is already showing by now, so standing at the handle without asking still
    // displays it.
    if (!BoardingRequested()) return;

    // The handle can sit at any depth in the vehicle; the record and controllers are looked for on
    // its topmost object.
    engine::GameObject* vehicle = other.transform()->root()->gameObject();
    if (auto* car = vehicle->GetComponent<pkg::CarRecord>()) {
        carComponents = car;
        // The seated state writes to this without a null test, so a boardable root needs an
        // AIVehicle. The controller fetched next may be null, which only silences the door.
        m_AIVehicle = vehicle->GetComponent<pkg::AIVehicle>();
        m_VehicleControl = vehicle->GetComponent<pkg::CarController>();
        handleTrigger = car->handlePoint;
        door = car->doorPivot;
        sitPoint = car->seatPoint;
        // Only the flag is raised. The sequence continues from playerCarStatus, which begins as
        // Idle and is put back there by Finish().
        gettingOnCar = true;
        gettingOnBike = false;
        if (controls->getInPrompt) controls->getInPrompt->SetActive(false);
    }
    // A root carrying both records ends up on the bike, keeping the car's door.
    if (auto* bike = vehicle->GetComponent<pkg::BikeRecord>()) {
        bikeComponents = bike;
        m_AIVehicle = vehicle->GetComponent<pkg::AIVehicle>();
        m_BikeControl = vehicle->GetComponent<pkg::BikeController>();
        handleTrigger = bike->handlePoint;
        sitPoint = bike->seatPoint;
        gettingOnCar = false;
        gettingOnBike = true;
        if (controls->getInPrompt) controls->getInPrompt->SetActive(false);
    }
}

void DriveVehicleTPS::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kHandleTag)) return;
    if (pkg::ControlManager* controls = Controls(); controls && controls->getInPrompt)
        controls->getInPrompt->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// The car

void DriveVehicleTPS::GetinCar() {
    using S = PlayerCarStatus;
    // The number given to "CarStatus" equals the enum value of the state being entered, from 1 for
    // OpenDoor to 6 for CloseDoor. A new state needs both kept in step.
    switch (playerCarStatus) {
        case S::Idle:
            Approach();
            // Position and rotation must both match, so whichever finishes first waits for the
            // other.
            if (ArrivedAtHandle()) {
                Restart();
                m_Animator->SetFloat("CarStatus", 1.0f);
                m_Animator->SetBool("DriveCar", true);
                m_Animator->Play("Drive Car", 0);
                PlaySound(true);
                playerCarStatus = S::OpenDoor;
            }
            break;
        case S::OpenDoor: {
            const float t = PhaseTime();
            if (t >= 1.0f) {
                m_Animator->SetFloat("CarStatus", 2.0f);
                Restart();
                playerCarStatus = S::inCar;
            } else if (t > 0.6f) {
                // The door waits for the first 60% of the clip. Its 45 degrees at 300 per second
                // take 0.15 seconds, so the remaining 40% suffices for clips of about 0.38 seconds
                // or longer.
                TurnDoorToward(door, DoorOpen(), kDoorFlingRate);
            }
            break;
        }
        // Approach() made the seat the trainee's parent, so an identity local rotation below means
        // aligned with the seat, whichever way the car faces.
        case S::inCar: {
            carComponents->driverSeated = false;
            const float t = PhaseTime();
            if (t >= 1.0f) {
                m_Animator->SetFloat("CarStatus", 3.0f);
                Restart();
                playerCarStatus = S::RollDoor;
            } else if (t > 0.3f) {
                MoveToward(sitPoint);
                TurnToward(sitPoint->rotation(), kTurnRate);
            } else {
                // Square up with the seat first, so the trainee slides in facing forward.
                transform()->localRotation =
                    engine::RotateTowards(transform()->localRotation, engine::kIdentityRotation, kSettleRate * engine::Time::deltaTime);
            }
            break;
        }
        case S::RollDoor: {
            const float t = PhaseTime();
            if (t >= 1.0f) {
                m_Animator->SetFloat("CarStatus", 4.0f);
                Restart();
                // Played as the phase ends, after the door has had the second half of the clip to
                // swing shut.
                PlaySound(false);
                playerCarStatus = S::Sit;
            } else if (t > 0.5f) {
                TurnDoorToward(door, engine::kIdentityRotation, kDoorRate);
            }
            break;
        }
        case S::Sit:
            SeatedStep(*carComponents);
            if (PhaseTime() >= 1.0f && LeavingRequested()) {
                m_Animator->SetFloat("CarStatus", 5.0f);
                Restart();
                // Must follow SeatedStep(), which sets the status to kPlayer on every seated
                // frame, this one included; the other order would leave the car under player
                // control.
                m_AIVehicle->status = pkg::AIVehicle::kEmptyEngineRunning;
                PlaySound(true);
                playerCarStatus = S::OutCar;
            }
            break;
        case S::OutCar: {
            // Thresholds are tested from the highest down, so each branch covers one window: the
            // door from 0.1 to 0.3, the walk out from 0.3 to 1. The door needs 45 / 250 = 0.18
            // seconds, which fits its window when the clip lasts at least 0.9 seconds.
            const float t = PhaseTime();
            if (t >= 1.0f) {
                m_Animator->SetFloat("CarStatus", 6.0f);
                Restart();
                playerCarStatus = S::CloseDoor;
            } else if (t > 0.3f) {
                MoveToward(handleTrigger);
                TurnToward(handleTrigger->rotation(), kTurnRate);
            } else if (t > 0.1f) {
                TurnDoorToward(door, DoorOpen(), kDoorRate);
            }
            break;
        }
        case S::CloseDoor: {
            // The on-foot camera returns here, while the trainee is still parented to the seat and
            // its controller is still off.
            StandingStep();
            const float t = PhaseTime();
            if (t > 0.5f) {
                Finish(true);
            } else if (t > 0.2f) {
                // The car the trainee stands at, whatever `door` was left holding.
                const auto* car = handleTrigger->root()->gameObject()->GetComponent<pkg::CarRecord>();
                if (car) TurnDoorToward(car->doorPivot, engine::kIdentityRotation, kDoorRate);
                m_Animator->SetBool("DriveCar", false);
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The bike

void DriveVehicleTPS::GetinBike() {
    using S = PlayerBikeStatus;
    // The car's pattern without a door or sounds. "BikeStatus" likewise equals the enum value of
    // the state being entered, 1 to 3.
    switch (playerBikeStatus) {
        case S::Idle:
            Approach();
            if (ArrivedAtHandle()) {
                Restart();
                m_Animator->SetFloat("BikeStatus", 1.0f);
                m_Animator->SetBool("DriveBike", true);
                m_Animator->Play("Drive Bike", 0);
                playerBikeStatus = S::GettingOn;
            }
            break;
        case S::GettingOn: {
            bikeComponents->driverSeated = false;
            const float t = PhaseTime();
            if (t >= 1.0f) {
                m_Animator->SetFloat("BikeStatus", 2.0f);
                Restart();
                playerBikeStatus = S::Sit;
            } else if (t > 0.4f) {
                // The first 40% of the clip plays on the spot before the trainee moves onto the
                // seat.
                MoveToward(sitPoint);
                TurnToward(sitPoint->rotation(), kTurnRate);
            }
            break;
        }
        case S::Sit:
            SeatedStep(*bikeComponents);
            if (PhaseTime() >= 1.0f && LeavingRequested()) {
                m_Animator->SetFloat("BikeStatus", 3.0f);
                Restart();
                // As with the car, this has to come after SeatedStep() to replace the player
                // status it sets.
                m_AIVehicle->status = pkg::AIVehicle::kEmptyEngineRunning;
                playerBikeStatus = S::GettingOff;
            }
            break;
        case S::GettingOff: {
            StandingStep();
            const float t = PhaseTime();
            // The walk back to the handle has the window from 0.4 to 0.8. For a 1 second clip that
            // is 0.4 seconds, or 1.2 metres at the walking speed.
            if (t > 0.8f) {
                Finish(false);
            } else if (t > 0.4f) {
                MoveToward(handleTrigger);
                TurnToward(handleTrigger->rotation(), kTurnRate);
                m_Animator->SetBool("DriveBike", false);
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Steps shared by both sequences

float DriveVehicleTPS::PhaseTime() const { return m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

// Replays the current layer 0 state from its beginning. Without the rewind, the next state would
// read a share that has already reached 1 and could end on its first frame.
void DriveVehicleTPS::Restart() { m_Animator->Play(m_Animator->GetCurrentAnimatorStateInfo(0).name, 0, 0.0f); }

void DriveVehicleTPS::Approach() {
    // Riding on the seat from the first step, the trainee travels with the vehicle.
    transform()->SetParent(sitPoint, true);
    // Off before the first step, so the trainee's own collider cannot catch on the vehicle as it
    // closes in.
    ComponentsStatus(false);
    MoveToward(handleTrigger);
    TurnToward(handleTrigger->rotation(), kTurnRate);
}

// Compares world poses, so it also holds when the vehicle, and the handle with it, has moved
// during the approach.
bool DriveVehicleTPS::ArrivedAtHandle() const {
    return engine::SamePosition(transform()->position(), handleTrigger->position()) &&
           engine::SameRotation(transform()->rotation(), handleTrigger->rotation());
}

void DriveVehicleTPS::MoveToward(const engine::Transform* point) {
    engine::Transform* self = transform();
    self->SetPosition(engine::MoveTowards(self->position(), point->position(), kWalkSpeed * engine::Time::deltaTime));
}

void DriveVehicleTPS::TurnToward(const glm::quat& rotation, float degreesPerSecond) {
    engine::Transform* self = transform();
    self->SetRotation(engine::RotateTowards(self->rotation(), rotation, degreesPerSecond * engine::Time::deltaTime));
}

// Works on the local rotation, unlike TurnToward(), so the door swings about its own hinge frame
// whatever the car's heading. The pivot must not be null.
void DriveVehicleTPS::TurnDoorToward(engine::Transform* pivot, const glm::quat& rotation, float degreesPerSecond) {
    pivot->localRotation = engine::RotateTowards(pivot->localRotation, rotation, degreesPerSecond * engine::Time::deltaTime);
}

// Applied in full every seated frame, so a setting changed elsewhere meanwhile is overwritten on
// the next one. Each camera part is optional and skipped when null.
void DriveVehicleTPS::SeatedStep(const pkg::VehicleRecord& record) {
    if (pkg::TrafficManager* traffic = pkg::TrafficManager::instance.get()) {
        if (traffic->onFootCamera) traffic->onFootCamera->SetActive(false);
        if (pkg::VehicleFollowCamera* follow = traffic->vehicleCamera) {
            follow->cameraViews = record.cameraViews;
            follow->distance = record.cameraDistance;
            follow->height = record.cameraHeight;
            follow->angle = record.cameraAngle;
            // The vehicle's topmost object, reached through its handle, rather than the trainee on
            // the seat.
            follow->target = handleTrigger->root();
            follow->SetEnabled(true);
            if (engine::Camera* camera = follow->camera()) camera->SetEnabled(true);
            if (engine::AudioListener* listener = follow->audioListener()) listener->SetEnabled(true);
            if (follow->destinationIndicator) follow->destinationIndicator->SetEnabled(true);
        }
    }
    // Outside the traffic manager's block, so the player gets control of the vehicle even where
    // there are no cameras to switch.
    m_AIVehicle->status = pkg::AIVehicle::kPlayer;
}

// Undoes the camera half of SeatedStep() only; the vehicle's status was already changed when the
// leave request was accepted.
void DriveVehicleTPS::StandingStep() {
    pkg::TrafficManager* traffic = pkg::TrafficManager::instance.get();
    if (!traffic) return;
    if (traffic->onFootCamera) traffic->onFootCamera->SetActive(true);
    if (pkg::VehicleFollowCamera* follow = traffic->vehicleCamera) {
        follow->SetEnabled(false);
        if (engine::Camera* camera = follow->camera()) camera->SetEnabled(false);
        if (engine::AudioListener* listener = follow->audioListener()) listener->SetEnabled(false);
        if (follow->destinationIndicator) follow->destinationIndicator->SetEnabled(false);
    }
}

// Lowering the flag keeps Update() from running the sequence again, and the idle status at the end
// makes the next boarding start with the approach.
void DriveVehicleTPS::Finish(bool car) {
    if (car) {
        gettingOnCar = false;
    } else {
        gettingOnBike = false;
    }
    // Detached before the controller and physics come back, so the trainee on foot no longer
    // travels with the vehicle.
    transform()->SetParent(nullptr, true);
    ComponentsStatus(true);
    if (car) PlaySound(false);
    // Back on its feet: upright, facing where it faced.
    transform()->SetRotation(engine::Euler(0.0f, transform()->eulerAngles().y, 0.0f));
    if (car) {
        playerCarStatus = PlayerCarStatus::Idle;
    } else {
        playerBikeStatus = PlayerBikeStatus::Idle;
    }
}

// Only the car sequence calls this. A car without a controller, or a controller without that
// sound, stays silent and the sequence carries on.
void DriveVehicleTPS::PlaySound(bool open) {
    if (!m_VehicleControl) return;
    engine::AudioSource* sound = open ? m_VehicleControl->openDoorSound : m_VehicleControl->closeDoorSound;
    if (sound) sound->Play();
}

}  // namespace game
