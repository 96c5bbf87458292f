// BoxCollider: a box of `size` around `center`, in the object's local space (rotates and scales with it).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& boxSize, const glm::vec3& boxCenter = glm::vec3(0.0f)) : size(boxSize) {
        center = boxCenter;
    }

    glm::vec3 size{1.0f};

    ColliderShape worldShape() const override;
};

}  // namespace engine
