// ColliderShape: a collider's volume in world space, in one of the two forms the contact and query
// code works with. Boxes become oriented boxes; spheres and capsules become a segment swept by a
// radius (a sphere is a capsule whose segment has no length).
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;

    // Box: centre, unit axes (world directions of the box's local x, y, z) and half sizes along them.
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 halfExtents{0.5f};

    // Capsule: the segment between the centres of its end spheres, and their radius.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

}  // namespace engine
