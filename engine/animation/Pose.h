// Pose: local rotations and positions of a character's named bones (child transforms found by name
// under the animator's object). A bone a pose leaves out stays at its rest pose (as the scene built it).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct BonePose {
    std::optional<glm::quat> localRotation;
    std::optional<glm::vec3> localPosition;
};

class Pose {
public:
    // Local Euler angles in degrees, in the engine's order (z, then x, then y).
    Pose& SetRotation(const std::string& bone, const glm::vec3& localEulerDegrees);
    Pose& SetRotation(const std::string& bone, const glm::quat& localRotation);
    Pose& SetPosition(const std::string& bone, const glm::vec3& localPosition);

    const std::map<std::string, BonePose>& bones() const { return bones_; }
    const BonePose* Find(const std::string& bone) const;
    bool empty() const { return bones_.empty(); }

private:
    std::map<std::string, BonePose> bones_;
};

// What a state looks like at `cycleTime` (0..1 through the current cycle).
using PoseFunction = std::function<Pose(float cycleTime)>;

}  // namespace engine
