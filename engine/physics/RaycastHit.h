// RaycastHit: where a ray met a collider.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, pointing back toward the ray's origin side
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
