#include "packages/vehicles/AIVehicle.h"

#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

std::vector<AIVehicle*>& Active() {
    static std::vector<AIVehicle*> vehicles;
    return vehicles;
}

// Beyond this many degrees off the vehicle's nose, the AI steers at full lock.
constexpr float kFullLockAngle = 35.0f;

}  // namespace

void AIVehicle::OnEnable() { Active().push_back(this); }

void AIVehicle::OnDisable() { std::erase(Active(), this); }

std::vector<AIVehicle*> AIVehicle::WithStatus(int wanted) {
    std::vector<AIVehicle*> out;
    for (AIVehicle* v : Active())
        if (v->status == wanted && !v->destroyRequested()) out.push_back(v);
    return out;
}

DriveInput AIVehicle::TrafficInput(float speed) {
    const int count = static_cast<int>(waypoints.size());
    engine::Transform* goal = nullptr;
    glm::vec3 local(0.0f);
    // Passes every point already within reach (and skips missing ones) in one call.
    for (int tries = 0; tries < count; ++tries) {
        current_ = ((current_ % count) + count) % count;
        goal = waypoints[current_];
        if (goal) {
            local = glm::inverse(transform()->rotation()) * (goal->position() - transform()->position());
            if (std::hypot(local.x, local.z) > waypointRadius) break;
        }
        goal = nullptr;
        ++current_;
    }
    if (!goal) return {};

    const float offNose = std::atan2(local.x, local.z) * engine::kRad2Deg;
    DriveInput input;
    input.steer = engine::Clamp(offNose / kFullLockAngle, -1.0f, 1.0f);
    const float wanted = engine::Lerp(trafficSpeed, cornerSpeed, std::abs(input.steer));
    input.throttle = speed < wanted ? 1.0f : (speed > wanted + 1.0f ? -0.5f : 0.0f);
    return input;
}

}  // namespace pkg
