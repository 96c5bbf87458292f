// FloorPathPlanner: a walking route over the floor around solid colliders, for scripts that steer
// the trainee somewhere. The floor is a coarse grid at the walker's feet; a cell is open when the
// walker's body, standing there, touches no solid collider above a small step (triggers are not
// obstacles). A* finds the shortest route of cells (diagonal moves only past two open sides), and
// the route is then straightened wherever the walker fits along a direct line.
// Depends on engine/physics.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Rigidbody;
}  // namespace engine

namespace scenes {

class FloorPathPlanner {
public:
    float cellSize = 0.5f;
    float bodyRadius = 0.3f;
    float bodyHeight = 1.8f;
    // Solid things lower than this above the feet are stepped over.
    float stepHeight = 0.25f;
    // How far beyond the box around start and goal a route may stray.
    float searchMargin = 12.0f;
    // The grid grows coarser rather than larger than this many cells.
    int maxCells = 60000;

    // Waypoints on the floor (at `from`'s height) after `from`, the last one `to` itself, or the
    // nearest place the walker fits when `to` lies inside something solid. Empty when no route
    // exists inside the searched area. The colliders of `walker` (its own body) are not obstacles.
    std::vector<glm::vec3> Plan(const glm::vec3& from, const glm::vec3& to, const engine::Rigidbody* walker) const;

    // Whether the walker's body fits standing with its feet at `feet`.
    bool Fits(const glm::vec3& feet, const engine::Rigidbody* walker) const;
};

}  // namespace scenes
