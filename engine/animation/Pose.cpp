/*
 * Stores optional rotations and positions in a vector indexed by bone. The setters write through
 * At, which grows the vector on demand, while Find and empty treat an entry with neither value as
 * left out.
 */
#include "engine/animation/Pose.h"

#include "engine/math/Rotation.h"

#include <algorithm>

namespace engine {

// Writing bone 5 into a new pose makes six entries, five of them blank. The pointer holds only
// until a later call grows the vector.
BonePose* Pose::At(int bone) {
    if (bone < 0) return nullptr;  // no bone has that name
    const auto index = static_cast<size_t>(bone);
    if (index >= bones_.size()) bones_.resize(index + 1);
    return &bones_[index];
}

Pose& Pose::SetRotation(int bone, const glm::vec3& localEulerDegrees) {
    return SetRotation(bone, Euler(localEulerDegrees));
}

Pose& Pose::SetRotation(int bone, const glm::quat& localRotation) {
    if (BonePose* b = At(bone)) b->localRotation = localRotation;
    return *this;
}

Pose& Pose::SetPosition(int bone, const glm::vec3& localPosition) {
    if (BonePose* b = At(bone)) b->localPosition = localPosition;
    return *this;
}

const BonePose* Pose::Find(int bone) const {
    if (bone < 0 || bone >= size()) return nullptr;
    const BonePose& b = bones_[static_cast<size_t>(bone)];
    return b.localRotation || b.localPosition ? &b : nullptr;
}

bool Pose::empty() const {
    return std::none_of(bones_.begin(), bones_.end(),
                        [](const BonePose& b) { return b.localRotation || b.localPosition; });
}

// size() does not shrink, so a walk up to it still reaches bones set in earlier frames.
void Pose::Clear() { std::fill(bones_.begin(), bones_.end(), BonePose{}); }

}  // namespace engine
