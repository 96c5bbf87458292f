/*
 * Drives a vehicle from one signed forward speed. Each fixed step reads back the speed physics
 * left, asks the player's controls or the traffic AI for input according to the vehicle's status,
 * changes speed and heading, then hands the result to the body and to the subclass hook. The
 * engine sound follows the same speed once a frame.
 */
#include "packages/vehicles/VehicleController.h"

#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/ControlManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

// Sources that offer pitch get the engine note; the rest hear the speed through volume alone.
template <class Source>
void SetPitch(Source& source, float pitch) {
    // The check is made at compile time, so a source type without a pitch member still builds and
    // the call does nothing.
    if constexpr (requires { source.pitch = pitch; }) source.pitch = pitch;
}

}  // namespace

void VehicleController::Start() {
    if (!aiVehicle) aiVehicle = GetComponent<AIVehicle>();
    if (!aiVehicle)
        engine::Debug::LogWarning("vehicle " + gameObject()->name + " has no AIVehicle: it stays parked");
    body_ = GetComponent<engine::Rigidbody>();
    // Only a body added here gets these settings; one already on the object keeps its own
    // constraints and mass.
    if (!body_) {
        body_ = gameObject()->AddComponent<engine::Rigidbody>();
        body_->constraints = engine::RigidbodyConstraints::FreezeRotation;
        body_->mass = 1000.0f;
    }
}

bool VehicleController::drivenByPlayer() const { return aiVehicle && aiVehicle->drivenByPlayer(); }

DriveInput VehicleController::InputNow() {
    if (!aiVehicle) return {};
    switch (aiVehicle->status) {
        case AIVehicle::kPlayer:
            // With no manager the vehicle gets empty input and coasts to a stop.
            if (ControlManager* controls = ControlManager::instance.get()) return controls->PlayerInput();
            return {};
        case AIVehicle::kTraffic: return aiVehicle->TrafficInput(speed_, engine::Time::deltaTime);
        default: break;
    }
    // Parked: the handbrake is on.
    return {speed_ > 0.0f ? -1.0f : (speed_ < 0.0f ? 1.0f : 0.0f), 0.0f};
}

void VehicleController::FixedUpdate() {
    const float dt = engine::Time::deltaTime;
    engine::Transform* self = transform();
    // What the push-out left of last step's velocity: a wall takes the speed away.
    if (body_ && !body_->isKinematic) speed_ = glm::dot(body_->velocity, self->forward());

    input_ = InputNow();
    const float throttle = engine::Clamp(input_.throttle, -1.0f, 1.0f);
    // Kept from before the pedals act, so the parked check below can tell when braking has crossed
    // zero.
    const float speedBefore = speed_;
    if (throttle > 0.0f) {
        // Throttle against the direction of travel brakes; once the speed has changed sign, the
        // same throttle accelerates the other way.
        const float rate = speed_ < 0.0f ? brakeDeceleration : acceleration;
        speed_ = std::min(topSpeed, speed_ + throttle * rate * dt);
    } else if (throttle < 0.0f) {
        const float rate = speed_ > 0.0f ? brakeDeceleration : acceleration;
        speed_ = std::max(-reverseSpeed, speed_ + throttle * rate * dt);
    } else {
        speed_ = engine::MoveTowards(speed_, 0.0f, coastDeceleration * dt);
    }
    // A parked vehicle brakes to a standstill and stays there instead of rocking about zero.
    const bool parked = !aiVehicle || (aiVehicle->status != AIVehicle::kPlayer && aiVehicle->status != AIVehicle::kTraffic);
    // From 0.1 m/s, a braking step worth 0.2 would give -0.1; the product is negative, so the
    // speed becomes 0.
    if (parked && speedBefore * speed_ <= 0.0f) speed_ = 0.0f;

    // A standing vehicle cannot turn. With a full-steer speed of 3 m/s, 1.5 m/s gives half the
    // steer rate.
    const float grip = engine::Clamp(std::abs(speed_) / fullSteerSpeed, 0.0f, 1.0f);
    // Reversing flips the turn, as steered wheels do.
    const float turn = engine::Clamp(input_.steer, -1.0f, 1.0f) * steerRate * grip * dt * (speed_ < 0.0f ? -1.0f : 1.0f);
    // Turned before the velocity is built below, so the motion follows the new heading.
    // Multiplying on the left yaws about the world's up axis.
    if (turn != 0.0f) self->SetRotation(engine::Euler(0.0f, turn, 0.0f) * self->rotation());

    const glm::vec3 ahead = self->forward() * speed_;
    if (body_ && !body_->isKinematic) {
        // The vertical part stays as physics left it, so gravity keeps acting.
        body_->velocity = glm::vec3(ahead.x, body_->velocity.y, ahead.z);
    } else {
        self->SetPosition(self->position() + ahead * dt);
    }
    AfterStep(input_);
}

// Halfway to top speed, a range of 1.0 to 2.4 gives 1.7. The 0.01 floor avoids dividing by a zero
// top speed.
float VehicleController::enginePitch() const {
    return engine::Lerp(idlePitch, topPitch, std::abs(speed_) / std::max(topSpeed, 0.01f));
}

void VehicleController::Update() { UpdateEngineSound(); }

void VehicleController::UpdateEngineSound() {
    if (!engineSound) return;
    if (!aiVehicle || !aiVehicle->engineRunning()) {
        if (engineSound->isPlaying()) engineSound->Stop();
        return;
    }
    const float pace = std::abs(speed_) / std::max(topSpeed, 0.01f);
    engineSound->volume = engine::Lerp(idleVolume, topVolume, pace);
    SetPitch(*engineSound, enginePitch());
    // Started only when silent, so the loop is not restarted each frame.
    if (!engineSound->isPlaying()) {
        engineSound->loop = true;
        engineSound->Play();
    }
}

void VehicleController::OnDisable() {
    // Speed and ground velocity go together, so the vehicle neither slides on while disabled nor
    // resumes its old pace; falling is left alone.
    speed_ = 0.0f;
    if (body_ && !body_->isKinematic) body_->velocity = glm::vec3(0.0f, body_->velocity.y, 0.0f);
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
}

}  // namespace pkg
