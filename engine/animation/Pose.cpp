#include "engine/animation/Pose.h"

#include "engine/math/Rotation.h"

namespace engine {

Pose& Pose::SetRotation(const std::string& bone, const glm::vec3& localEulerDegrees) {
    return SetRotation(bone, Euler(localEulerDegrees));
}

Pose& Pose::SetRotation(const std::string& bone, const glm::quat& localRotation) {
    bones_[bone].localRotation = localRotation;
    return *this;
}

Pose& Pose::SetPosition(const std::string& bone, const glm::vec3& localPosition) {
    bones_[bone].localPosition = localPosition;
    return *this;
}

const BonePose* Pose::Find(const std::string& bone) const {
    auto it = bones_.find(bone);
    return it == bones_.end() ? nullptr : &it->second;
}

}  // namespace engine
