// CapsuleCollider: a cylinder with half-sphere ends, `height` tall end to end along a local axis
// (`direction`: 0 x, 1 y, 2 z). The usual shape of a walking character. A height below twice the
// radius gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, const glm::vec3& capsuleCenter = glm::vec3(0.0f))
        : radius(capsuleRadius), height(capsuleHeight) {
        center = capsuleCenter;
    }

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape worldShape() const override;
};

}  // namespace engine
