// Physics: the fixed-step service (bodies, contacts, trigger calls) and the queries that path
// planning and the character controller ask of the world.
//
// Each fixed step, after every FixedUpdate of that step: non-kinematic bodies move (velocity,
// gravity), their joints pull them together, they are pushed out of solid colliders (friction holding
// back what slides), the joints have the last pull, each body's velocity becomes the way it actually
// went, bodies that lie still come to rest, those that fell below fallLimit are put back, then
// trigger overlaps are found and their calls made
// (exits, then enters, then stays). Exits also come the moment a collider in an overlap is disabled or
// its object deactivated (from inside that call; inside a trigger call, right after every handler has
// heard that call), and for a collider whose object is destroyed, in the first of: the next fixed step,
// the end-of-frame destruction. Callbacks may create, disable or destroy colliders freely: a collider
// created in a callback takes part from the next step.
//
// Queries see solid colliders only (triggers are volumes, not obstacles), of enabled colliders on
// active objects, filtered by a mask of GameObject::layer bits.
#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr unsigned kAllLayers = ~0u;
    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // A moving body whose origin drops below this height has left the world: it is put back where
    // it last stood (see Rigidbody). No limit by default.
    static inline float fallLimit = -std::numeric_limits<float>::infinity();

    // One step of `deltaTime` seconds, as the frame loop runs it (tools and tests).
    static void Simulate(float deltaTime);

    // The nearest solid collider along the ray within maxDistance. `direction` need not be unit length.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        unsigned layerMask = kAllLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        unsigned layerMask = kAllLayers);

    // Solid colliders touching the box, and whether any touches the ball.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             unsigned layerMask = kAllLayers);
    // The same into `results`, up to its size, without allocating: how many were found.
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                                  std::span<Collider*> results, unsigned layerMask = kAllLayers);
    static bool CheckSphere(const glm::vec3& center, float radius, unsigned layerMask = kAllLayers);
};

}  // namespace engine
