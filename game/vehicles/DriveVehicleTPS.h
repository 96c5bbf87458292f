// DriveVehicleTPS: lets the trainee get into a parked car or bike, drive it and get out again.
//
// Standing in a vehicle's "HandleTrigger" volume shows the get-in prompt; F (keyboard mode) or the
// on-screen get-in control (touch mode) starts an animated sequence: walk to the handle point, open
// the door, climb in, close the door, sit. While seated the vehicle package drives and its follow
// camera replaces the on-foot one; the leave request plays the sequence backwards and hands the
// trainee back to the on-foot controller.
//
// Each sequence is a state machine that moves at most one state a frame. A state ends when the
// trainee reaches a point or when the trainee's current animation state (layer 0) has played a
// share t of its clip; the clips' lengths set the pace.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace pkg {
class AIVehicle;
class BikeController;
class BikeRecord;
class CarController;
class CarRecord;
class ThirdPersonController;
class TrafficManager;
class VehicleRecord;
}  // namespace pkg

namespace game {

class GamePlayScript;

class DriveVehicleTPS : public engine::Behaviour {
public:
    // The trainee's on-foot parts, switched off while it is in a vehicle.
    struct CharacterComponents {
        engine::Rigidbody* myRigidbody = nullptr;
        engine::Collider* myCollider = nullptr;
        // Keeps walkers from routing through the trainee; the town may have none.
        engine::Behaviour* myNavMeshObstacle = nullptr;
        GamePlayScript* gamePlayScript = nullptr;
        pkg::ThirdPersonController* myThirdPersonCharacter = nullptr;
    };

    enum class PlayerCarStatus { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
    enum class PlayerBikeStatus { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

    CharacterComponents characterComponents;
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    engine::Animator* m_Animator = nullptr;
    pkg::CarRecord* carComponents = nullptr;
    pkg::BikeRecord* bikeComponents = nullptr;
    pkg::AIVehicle* m_AIVehicle = nullptr;
    pkg::CarController* m_VehicleControl = nullptr;
    pkg::BikeController* m_BikeControl = nullptr;
    engine::Transform* handleTrigger = nullptr;
    engine::Transform* door = nullptr;
    engine::Transform* sitPoint = nullptr;

    // Switches the on-foot parts: controller, obstacle and collider on, body dynamic, or all off.
    void ComponentsStatus(bool active);
    // One frame of the car sequence.
    void GetinCar();
    // One frame of the bike sequence.
    void GetinBike();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The asking, by control mode: F held on the keyboard, or the on-screen flag raised (board)
    // or lowered (leave).
    static bool BoardingRequested();
    static bool LeavingRequested();

private:
    float PhaseTime() const;
    void Restart();
    void Approach();
    bool ArrivedAtHandle() const;
    void MoveToward(const engine::Transform* point);
    void TurnToward(const glm::quat& rotation, float degreesPerSecond);
    static void TurnDoorToward(engine::Transform* pivot, const glm::quat& rotation, float degreesPerSecond);
    void SeatedStep(const pkg::VehicleRecord& record);
    static void StandingStep();
    // Ends the car (true) or bike sequence with the trainee on its feet.
    void Finish(bool car);
    void PlaySound(bool open);
};

}  // namespace game
