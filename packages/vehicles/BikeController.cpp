/*
 * Tunes the shared driving for a bike and, after each driving step, rolls the lean pivot toward an
 * angle set by steering and speed.
 */
#include "packages/vehicles/BikeController.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

#include <cmath>

namespace pkg {

BikeController::BikeController() {
    topSpeed = 13.0f;
    reverseSpeed = 2.0f;
    acceleration = 7.0f;
    steerRate = 110.0f;
    fullSteerSpeed = 3.0f;
    idlePitch = 1.0f;
    topPitch = 2.4f;
}

void BikeController::AfterStep(const DriveInput& input) {
    if (!leanPivot) return;
    // At 6.5 of 13 m/s pace is 0.5, so full right lock with a 20 degree maximum leans to -10.
    const float pace = engine::Clamp(std::abs(speed()) / std::max(topSpeed, 0.01f), 0.0f, 1.0f);
    // Leaning right is a negative roll about the forward axis.
    const float wanted = -engine::Clamp(input.steer, -1.0f, 1.0f) * maxLeanAngle * pace;
    lean_ = engine::MoveTowards(lean_, wanted, leanSpeed * engine::Time::deltaTime);
    leanPivot->localRotation = engine::Euler(0.0f, 0.0f, lean_);
}

}  // namespace pkg
