// SphereCollider: a ball of `radius` around `center`; the radius scales with the object's largest scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, const glm::vec3& sphereCenter = glm::vec3(0.0f))
        : radius(sphereRadius) {
        center = sphereCenter;
    }

    float radius = 0.5f;

    ColliderShape worldShape() const override;
};

}  // namespace engine
