#include "packages/character/FollowCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Slower than this the target stands; faster, it was put somewhere (a teleport), not walked.
constexpr float kWalkingSpeed = 0.3f;
constexpr float kTeleportSpeed = 30.0f;
// A walk this far from the way the target faces is a push or a slide, not where it goes.
constexpr float kMeantWalkDegrees = 30.0f;
// Farther than this from where the camera follows it, the target was put there: catch up at once.
constexpr float kCatchUpDistance = 3.0f;
// The camera rises over the target in these steps, up to this steep a look down.
constexpr float kLiftStep = 10.0f;
constexpr float kSteepestElevation = 80.0f;
// Steps toward the look point for a camera brushing a surface, each this share of the way left.
constexpr int kStepsIn = 8;
constexpr float kStepIn = 0.85f;
// Farther than this from the look point, a camera cannot touch the target's own body.
constexpr float kBodyClearance = 0.9f;
// Fully raised, the camera tilts up this many degrees from the target, which stays in the picture.
constexpr float kRaisedTilt = 20.0f;
// A line meeting a wall more slantwise than this backs off as if it met it at this slant.
constexpr float kShallowestSlant = 0.2f;

float YawOf(const glm::vec3& direction) { return std::atan2(direction.x, direction.z) * engine::kRad2Deg; }

glm::vec3 GroundForward(const engine::Transform* t) {
    glm::vec3 f = t->forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

// Share of the way to go this frame for a damping rate: frame-rate independent easing.
float Ease(float rate, float dt) { return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void FollowCamera::Turn(float degrees) { yaw_ = std::remainder(yaw_ + degrees, 360.0f); }

FollowCamera::Rig FollowCamera::FollowRig() const { return {yaw_ + 180.0f, distance, height, lookHeight, 0.0f}; }

FollowCamera::Rig FollowCamera::ShotRig(const CameraShot& shot) const {
    return {YawOf(GroundForward(target)) + shot.bearing, shot.distance, shot.height, shot.lookHeight, shot.lookAhead};
}

void FollowCamera::TurnTowardWalk(float dt) {
    const glm::vec3 now = target->position();
    glm::vec3 walked = now - lastTargetPosition_;
    lastTargetPosition_ = now;
    walked.y = 0.0f;
    if (dt <= 0.0f || headingDamping <= 0.0f) return;
    const float speed = glm::length(walked) / dt;
    if (speed < kWalkingSpeed || speed > kTeleportSpeed) return;
    // Only a walk the target faces along is where it means to go: a body that strafes into a desk
    // and slides forward along it still faces sideways, and the view holds.
    const float walkYaw = YawOf(walked);
    if (std::abs(engine::DeltaAngle(walkYaw, YawOf(GroundForward(target)))) > kMeantWalkDegrees) return;
    // Full follow straight ahead, none from the edge of the cone outward: a strafe holds the view.
    const float edge = std::cos(followCone * engine::kDeg2Rad);
    const float ahead = std::cos(engine::DeltaAngle(yaw_, walkYaw) * engine::kDeg2Rad);
    const float share = engine::Clamp01((ahead - edge) / std::max(1e-3f, 1.0f - edge));
    if (share <= 0.0f) return;
    yaw_ = std::remainder(engine::LerpAngle(yaw_, walkYaw, Ease(headingDamping * share, dt)), 360.0f);
}

void FollowCamera::Place(const Rig& rig, float dt, bool snap) {
    const glm::vec3 ahead = GroundForward(target) * rig.lookAhead + kUp * rig.lookHeight;
    // The camera is placed from the eased feet, but kept clear along the line from where the target
    // really is, so nothing solid ever stands between the two.
    const glm::vec3 focus = feet_ + ahead;
    const glm::vec3 anchor = target->position() + ahead;
    const glm::vec3 outward = engine::Euler(0.0f, rig.bearing, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
    const float rise = rig.height - rig.lookHeight;
    const float length = std::max(1e-3f, std::hypot(rig.distance, rise));
    const float elevation = std::atan2(rise, rig.distance) * engine::kRad2Deg;

    auto wanted = [&](float lift) {
        const float e = std::min(elevation + lift, kSteepestElevation) * engine::kDeg2Rad;
        return focus + (outward * std::cos(e) + kUp * std::sin(e)) * length;
    };

    // The lowest lift that keeps the camera off the look point: raised at once, lowered gently.
    const float needed = std::min(minDistance, length);
    float wantedLift = 0.0f;
    while (glm::distance(ClearOf(anchor, wanted(wantedLift)), anchor) < needed &&
           elevation + wantedLift < kSteepestElevation)
        wantedLift += kLiftStep;
    lift_ = (snap || wantedLift >= lift_) ? wantedLift : lift_ + (wantedLift - lift_) * Ease(easeOutRate, dt);

    // In at once as far as the way is blocked, back out gently.
    const glm::vec3 place = wanted(lift_);
    const glm::vec3 clear = ClearOf(anchor, place);
    const float room = glm::distance(clear, anchor) / std::max(1e-4f, glm::distance(place, anchor));
    reach_ = (snap || room <= reach_) ? room : reach_ + (room - reach_) * Ease(easeOutRate, dt);

    glm::vec3 at = room > 1e-4f ? anchor + (clear - anchor) * std::min(1.0f, reach_ / room) : anchor;
    // A line that just clears an edge passes close by it: a camera eased out along it would brush
    // the surface and look through it. Step in until it stands free (far enough from the look
    // point that the target's own body is not what it touches).
    for (int step = 0; step < kStepsIn && glm::distance(at, anchor) > kBodyClearance &&
                       engine::Physics::CheckSphere(at, wallMargin * 0.5f);
         ++step) {
        at = anchor + (at - anchor) * kStepIn;
        reach_ *= kStepIn;
    }
    // Raised over the target, the camera tilts up from it to show the way on as well, keeping the
    // target low in the picture rather than looking down on its head alone.
    const float raised = engine::Clamp01(lift_ / std::max(1.0f, kSteepestElevation - elevation));
    glm::vec3 look = focus - at;
    const float lookLength = glm::length(look);
    if (lookLength > 1e-4f) {
        look /= lookLength;
        const glm::vec3 upward = kUp - look * glm::dot(kUp, look);
        const float tilt = kRaisedTilt * raised * engine::kDeg2Rad;
        if (glm::length(upward) > 1e-4f) look = look * std::cos(tilt) + glm::normalize(upward) * std::sin(tilt);
    }
    engine::Transform* self = transform();
    self->SetPosition(at);
    self->LookAt(at + look);
}

glm::vec3 FollowCamera::ClearOf(const glm::vec3& anchor, const glm::vec3& place) const {
    const glm::vec3 line = place - anchor;
    const float reach = glm::length(line);
    engine::RaycastHit hit;
    // The ray starts inside the target's own collider, which a ray does not meet from within.
    if (reach < 1e-4f || !engine::Physics::Raycast(anchor, line, reach, hit)) return place;
    // Stood off the surface it met, square to it: a line slanting up a wall keeps its height.
    const glm::vec3 off = hit.point + hit.normal * wallMargin;
    const glm::vec3 back = off - anchor;
    // Clear of a second surface too (off one wall and into another, in a corner)?
    if (!engine::Physics::Raycast(anchor, back, glm::length(back))) return off;
    // A corner: short of the surface along the line instead, as far as the margin needs.
    const float slant = std::max(kShallowestSlant, std::abs(glm::dot(line / reach, hit.normal)));
    return anchor + line / reach * std::max(0.0f, hit.distance - wallMargin / slant);
}

void FollowCamera::SnapBehindTarget() {
    if (!target) return;
    yaw_ = YawOf(GroundForward(target));
    lastTargetPosition_ = feet_ = target->position();
    shotBlend_ = 0.0f;
    Place(FollowRig(), 0.0f, true);
    placed_ = true;
}

void FollowCamera::OnEnable() { placed_ = false; }

void FollowCamera::LateUpdate() {
    if (!target) return;
    if (!placed_) {
        SnapBehindTarget();
        return;
    }
    const float dt = engine::Time::deltaTime;
    Turn(engine::Input::GetAxis("gamepad right x") * stickTurnSpeed * dt);
    TurnTowardWalk(dt);
    const glm::vec3 now = target->position();
    feet_ = glm::distance(feet_, now) > kCatchUpDistance ? now : glm::mix(feet_, now, Ease(positionDamping, dt));

    const CameraShot* shot = closeUp ? closeUp() : nullptr;
    if (shot) shot_ = *shot;
    const float glide = shotGlideSeconds > 0.0f ? dt / shotGlideSeconds : 1.0f;
    shotBlend_ = engine::MoveTowards(shotBlend_, shot ? 1.0f : 0.0f, glide);

    Rig rig = FollowRig();
    if (shotBlend_ > 0.0f) {
        const Rig framed = ShotRig(shot_);
        const float t = Smooth(shotBlend_);
        rig = {engine::LerpAngle(rig.bearing, framed.bearing, t), glm::mix(rig.distance, framed.distance, t),
               glm::mix(rig.height, framed.height, t), glm::mix(rig.lookHeight, framed.lookHeight, t),
               glm::mix(rig.lookAhead, framed.lookAhead, t)};
    }
    Place(rig, dt, false);
}

}  // namespace pkg
