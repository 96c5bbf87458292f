#include "packages/vehicles/AIVehicle.h"

#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace pkg {
namespace {

std::vector<AIVehicle*>& Active() {
    static std::vector<AIVehicle*> vehicles;
    return vehicles;
}

// Beyond this many degrees off the vehicle's nose, the AI steers at full lock.
constexpr float kFullLockAngle = 35.0f;
// The AI steers for a point this far ahead on its line, so it keeps to the line and swings out and
// back in smoothly.
constexpr float kSteerAhead = 8.0f;
// Slower than this, a held-up vehicle counts as standing.
constexpr float kStandingSpeed = 0.5f;
// While passing, it only keeps from running into what is right at its nose.
constexpr float kPassingClearance = 1.5f;
// A vehicle without a box collider is taken to be this big.
constexpr glm::vec3 kDefaultSize{1.8f, 1.5f, 4.0f};

}  // namespace

void AIVehicle::OnEnable() { Active().push_back(this); }

void AIVehicle::OnDisable() { std::erase(Active(), this); }

AIVehicle* AIVehicle::FirstWithStatus(int wanted) {
    for (AIVehicle* v : Active())
        if (v->status == wanted && !v->destroyRequested()) return v;
    return nullptr;
}

bool AIVehicle::SteerPoint(glm::vec3& point) {
    const int count = static_cast<int>(waypoints.size());
    const engine::Transform* self = transform();
    // Passes every point already within reach (and skips missing ones) in one call.
    for (int tries = 0; tries < count; ++tries) {
        current_ = ((current_ % count) + count) % count;
        const engine::Transform* goal = waypoints[current_];
        const engine::Transform* from = waypoints[(current_ + count - 1) % count];
        if (goal) {
            const glm::vec3 to = goal->position();
            glm::vec3 along = from ? to - from->position() : to - self->position();
            along.y = 0.0f;
            const float length = glm::length(along);
            const glm::vec3 dir = length > 1e-3f ? along / length : self->forward();
            const glm::vec3 left{-dir.z, 0.0f, dir.x};
            const glm::vec3 offset = left * (passing_ ? passingOffset : 0.0f);
            const glm::vec3 end = to + offset;
            const glm::vec3 at = self->position();
            if (std::hypot(end.x - at.x, end.z - at.z) > waypointRadius) {
                // The point a little ahead of the vehicle on the line, no further than the waypoint.
                const float done = from ? glm::dot(at - from->position(), dir) : 0.0f;
                const float ahead = std::min(std::max(done, 0.0f) + kSteerAhead, length);
                point = (from ? from->position() : at) + dir * ahead + offset;
                return true;
            }
        }
        ++current_;
    }
    return false;
}

bool AIVehicle::Blocked(float length, float side, bool behind) const {
    const engine::Transform* self = transform();
    const glm::vec3 size = body_ ? body_->size : kDefaultSize;
    const glm::vec3 centre = body_ ? body_->center : glm::vec3(0.0f, kDefaultSize.y * 0.5f, 0.0f);
    const float reach = size.z * 0.5f + 0.2f + length * 0.5f;
    // Above the road, below nothing a car passes under: the middle of the body's height.
    const glm::vec3 local{centre.x + side, centre.y, centre.z + (behind ? -reach : reach)};
    const glm::vec3 half{size.x * 0.5f, size.y * 0.3f, length * 0.5f};
    std::array<engine::Collider*, 8> found;
    const int count = engine::Physics::OverlapBoxNonAlloc(self->TransformPoint(local), half, self->rotation(), found);
    for (int i = 0; i < count; ++i)
        if (!found[i]->transform()->IsChildOf(self)) return true;
    return false;
}

DriveInput AIVehicle::TrafficInput(float speed, float deltaTime) {
    if (!body_) body_ = GetComponent<engine::BoxCollider>();
    DriveInput input;
    if (reverseLeft_ > 0.0f) {
        // Backing away, straight, for room to steer round; unless something stands behind.
        reverseLeft_ -= deltaTime;
        if (!Blocked(clearance * 0.5f, 0.0f, true)) {
            input.throttle = -1.0f;
            return input;
        }
        reverseLeft_ = 0.0f;
    }

    glm::vec3 point;
    if (!SteerPoint(point)) return input;
    const glm::vec3 local = glm::inverse(transform()->rotation()) * (point - transform()->position());
    const float offNose = std::atan2(local.x, local.z) * engine::kRad2Deg;
    input.steer = engine::Clamp(offNose / kFullLockAngle, -1.0f, 1.0f);
    const float wanted = engine::Lerp(trafficSpeed, cornerSpeed, std::abs(input.steer));
    input.throttle = speed < wanted ? 1.0f : (speed > wanted + 1.0f ? -0.5f : 0.0f);

    if (passing_) {
        passedFor_ += std::max(speed, 0.0f) * deltaTime;
        if (passedFor_ >= passingLength) passing_ = false;  // past it: back into the lane
    }
    const float lookAhead = passing_ ? kPassingClearance : clearance + std::max(speed, 0.0f) * 0.6f;
    if (!Blocked(lookAhead, 0.0f, false)) {
        heldFor_ = 0.0f;
        honked_ = false;
        return input;
    }
    return HeldUp(speed, deltaTime, input);
}

DriveInput AIVehicle::HeldUp(float speed, float deltaTime, const DriveInput& driving) {
    DriveInput input;
    input.steer = driving.steer;
    input.throttle = speed > 0.0f ? -1.0f : 0.0f;
    if (std::abs(speed) > kStandingSpeed) return input;
    heldFor_ += deltaTime;
    if (heldFor_ >= hornAfter && !honked_) {
        honked_ = true;
        if (hornSounded) hornSounded();
    }
    if (heldFor_ >= goRoundAfter && !passing_) {
        // Round it on the left, where the lane beside is, if nothing fills that side.
        const glm::vec3 size = body_ ? body_->size : kDefaultSize;
        if (!Blocked(clearance + size.z * 2.0f, -passingOffset, false)) {
            passing_ = true;
            passedFor_ = 0.0f;
            heldFor_ = 0.0f;
            return driving;
        }
    }
    if (heldFor_ >= reverseAfter) {
        // Back up, then try again straight away.
        passing_ = false;
        reverseLeft_ = reverseSeconds;
        heldFor_ = goRoundAfter;
        honked_ = false;
    }
    return input;
}

}  // namespace pkg
