// RoomCulling: for one camera, which meshes the rooms' walls hide (see Room.h). A mesh on the
// other side of a room's walls from the camera is seen only through an opening: inside the
// pyramid from the camera through the opening's edges. Conservative, as the frustum test is: a
// mesh the walls cross, or one whose bounds touch such a pyramid, is drawn; a camera in a wall's
// thickness (standing in the doorway) or in an opening's plane hides nothing.
#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class RoomCulling {
public:
    // Readies the test for a camera at `eye`; the storage is kept from one view to the next.
    void Prepare(const std::vector<RoomShape>& rooms, const glm::vec3& eye);
    // Whether the walls hide a mesh that lies within the sphere (centre, radius) and within the
    // axis-aligned box of `halfSize` about the same centre: whichever bound is the tighter way
    // decides, so a long flat piece is judged by its box, a turned one by its sphere.
    bool Hidden(const glm::vec3& centre, float radius, const glm::vec3& halfSize) const;

private:
    // A room the camera is inside or outside of, with four planes a seen-through opening.
    struct Side {
        glm::vec3 innerMin, innerMax, outerMin, outerMax;
        float floor;  // how far the floor reaches down: what dips into it is still out of sight
        bool cameraInside;
        size_t firstPlane, openings;
    };
    std::vector<Side> sides_;
    std::vector<glm::vec4> planes_;  // (normal, offset): a point p is on the open side when dot >= 0
};

}  // namespace engine
