// VehicleController: the arcade driving shared by cars and bikes. Every fixed step it takes a
// DriveInput from whoever is in charge (see AIVehicle::status) — the player's controls at status 3
// (ControlManager: keys in keyboard mode, on-screen pedals and steering in touch mode), the traffic
// AI at status 2 — and turns it into speed and heading: throttle accelerates to `topSpeed`,
// braking stops and then reverses, steering turns the vehicle faster the faster it goes. Parked
// (status 0 or 1) the vehicle brakes to a standstill.
//
// The vehicle moves through the engine's physics: its Rigidbody's velocity is set each step (one
// with rotation frozen is added at Start when the root has none), so walls stop it. The engine
// sound loops whenever the status says the engine runs; it grows louder with speed, and its pitch
// rises with speed on audio sources that can change pitch.
//
// Depends on engine/core, engine/physics, engine/audio.
#pragma once

#include "packages/vehicles/DriveInput.h"

#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace pkg {

class AIVehicle;

class VehicleController : public engine::Behaviour {
public:
    AIVehicle* aiVehicle = nullptr;  // null: the AIVehicle on this object
    engine::AudioSource* engineSound = nullptr;

    float topSpeed = 16.0f;           // metres per second ahead
    float reverseSpeed = 5.0f;        // metres per second backward
    float acceleration = 6.0f;        // metres per second squared at full throttle
    float brakeDeceleration = 14.0f;  // metres per second squared at full brake
    float coastDeceleration = 2.5f;   // metres per second squared with no throttle
    float steerRate = 75.0f;          // degrees per second at full lock, once at `fullSteerSpeed`
    float fullSteerSpeed = 5.0f;      // metres per second
    float idlePitch = 0.8f;           // engine sound pitch standing still ...
    float topPitch = 2.0f;            // ... and at top speed
    float idleVolume = 0.45f;         // engine sound volume standing still ...
    float topVolume = 0.9f;           // ... and at top speed

    // Forward speed in metres per second (negative backing up).
    float speed() const { return speed_; }
    // The input of the last step.
    DriveInput lastInput() const { return input_; }
    bool drivenByPlayer() const;
    // The engine note for the current speed.
    float enginePitch() const;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

protected:
    // After each step's motion, with the input it used (a bike leans into the turn).
    virtual void AfterStep(const DriveInput&) {}

private:
    DriveInput InputNow();
    void UpdateEngineSound();

    engine::Rigidbody* body_ = nullptr;
    float speed_ = 0.0f;
    DriveInput input_;
};

}  // namespace pkg
