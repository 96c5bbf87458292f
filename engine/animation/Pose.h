// Pose: local rotations and positions of a character's bones, each bone named by its index in the
// controller's bone list (AnimatorController::SetBones). A bone the pose leaves out stays at its
// rest pose (as the scene built it).
//
// An animator keeps its poses from frame to frame: a state's pose function fills one that was
// cleared, so a steady frame allocates nothing.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct BonePose {
    std::optional<glm::quat> localRotation;
    std::optional<glm::vec3> localPosition;
};

class Pose {
public:
    // Local Euler angles in degrees, in the engine's order (z, then x, then y).
    Pose& SetRotation(int bone, const glm::vec3& localEulerDegrees);
    Pose& SetRotation(int bone, const glm::quat& localRotation);
    Pose& SetPosition(int bone, const glm::vec3& localPosition);

    // The bone's pose, or null where the pose leaves it out.
    const BonePose* Find(int bone) const;
    // One past the highest bone index the pose has held since it was made.
    int size() const { return static_cast<int>(bones_.size()); }
    bool empty() const;
    // Leaves every bone out again, keeping the storage.
    void Clear();

private:
    BonePose* At(int bone);

    std::vector<BonePose> bones_;
};

// Fills `pose` (cleared) with what a state looks like at `cycleTime` (0..1 through the current cycle).
using PoseFunction = std::function<void(float cycleTime, Pose& pose)>;

}  // namespace engine
