/*
 * Poses the camera in LateUpdate in one of two ways: copied exactly from a view node, or computed
 * behind the target from a smoothed heading. Update only picks the view. The smoothed heading
 * lives on between frames and starts afresh whenever the target differs from the one last
 * followed.
 */
#include "packages/vehicles/VehicleFollowCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace pkg {
namespace {

// Degrees about the vertical axis from the horizontal part of forward: 0 along +z, 90 along +x.
float YawOf(const engine::Transform* t) {
    const glm::vec3 f = t->forward();
    return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

}  // namespace

engine::Camera* VehicleFollowCamera::camera() const { return GetComponent<engine::Camera>(); }

engine::AudioListener* VehicleFollowCamera::audioListener() const { return GetComponent<engine::AudioListener>(); }

void VehicleFollowCamera::NextView() {
    // The chase view counts as one, so two extra views cycle 0, 1, 2, 0.
    const int views = 1 + static_cast<int>(cameraViews.size());
    view_ = (view_ + 1) % views;
}

// Switched on for a drive: start right behind the vehicle rather than where the last drive ended.
void VehicleFollowCamera::OnEnable() { lastTarget_ = nullptr; }

void VehicleFollowCamera::Update() {
    if (engine::Input::GetKeyDown("c")) NextView();
}

void VehicleFollowCamera::LateUpdate() {
    if (!target) return;
    engine::Transform* self = transform();
    // The list is public and may have shrunk since the key press; a null entry falls through to
    // the chase view.
    if (view_ > static_cast<int>(cameraViews.size())) view_ = 0;
    if (view_ > 0 && cameraViews[view_ - 1]) {
        engine::Transform* node = cameraViews[view_ - 1];
        self->SetPosition(node->position());
        self->SetRotation(node->rotation());
        return;
    }
    const float targetYaw = YawOf(target);
    if (target != lastTarget_) {
        yaw_ = targetYaw;
        lastTarget_ = target;
    }
    // The exponential makes the easing independent of frame rate: damping 4 at 0.1 s closes about
    // 33 percent of the gap, and two steps of 0.05 s close the same.
    const float share = headingDamping <= 0.0f ? 1.0f : 1.0f - std::exp(-headingDamping * engine::Time::deltaTime);
    yaw_ = engine::LerpAngle(yaw_, targetYaw, share);
    const glm::quat heading = engine::Euler(0.0f, yaw_, 0.0f);
    self->SetPosition(target->position() + heading * glm::vec3(0.0f, 0.0f, -distance) + glm::vec3(0.0f, height, 0.0f));
    self->SetRotation(engine::Euler(angle, yaw_, 0.0f));
}

}  // namespace pkg
