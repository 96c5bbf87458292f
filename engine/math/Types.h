// Types: the vector and rotation types the engine and the game share, and the names of the axes.
// Depends on glm. Axes: x right, y up, z forward (left-handed, as phone game engines use).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
// glm's quaternion constructor takes w first.
inline constexpr Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
