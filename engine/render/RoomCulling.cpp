/*
 * Turns the openings of each room into planes through the camera, then tests mesh bounds against
 * them. Prepare must run for an eye position before Hidden is asked about it, since it fills the
 * side and plane lists that Hidden only reads. A room that cannot be judged from that position
 * gets no side and so hides nothing. For the others, Hidden first asks whether the mesh lies
 * across the walls from the camera, then whether an opening may show it.
 */
#include "engine/render/RoomCulling.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Closer to an opening's plane than this, its pyramid is too thin to trust.
constexpr float kNearOpening = 1e-3f;

bool Inside(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
}

// Zero for a point in or on the box, as negative axis distances are raised to 0; between 0 and 2
// on x, a point at x = 5 is 3 away.
float DistanceToBox(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f)));
}

}  // namespace

void RoomCulling::Prepare(const std::vector<RoomShape>& rooms, const glm::vec3& eye) {
    sides_.clear();
    planes_.clear();
    for (const RoomShape& room : rooms) {
        const glm::vec3 wall(room.wallThickness);
        Side side{room.innerMin, room.innerMax, room.innerMin - wall, room.innerMax + wall, room.wallThickness, false,
                  planes_.size(), 0};
        side.cameraInside = Inside(eye, side.innerMin, side.innerMax);
        if (!side.cameraInside && DistanceToBox(eye, side.outerMin, side.outerMax) <= 0.0f) continue;
        bool usable = true;
        for (const RoomOpening& opening : room.openings) {
            const glm::vec3 normal = glm::cross(opening.halfAcross, opening.halfUp);
            const float normalLength = glm::length(normal);
            // The normal is not of unit length, so the limit is scaled by its length. One unusable
            // opening drops the whole room: skipping just that opening would hide meshes visible
            // through it.
            if (normalLength <= 0.0f || std::abs(glm::dot(eye - opening.centre, normal)) <= kNearOpening * normalLength) {
                usable = false;
                break;
            }
            const glm::vec3 corners[] = {opening.centre - opening.halfAcross - opening.halfUp,
                                         opening.centre - opening.halfAcross + opening.halfUp,
                                         opening.centre + opening.halfAcross + opening.halfUp,
                                         opening.centre + opening.halfAcross - opening.halfUp};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 n = glm::normalize(glm::cross(corners[i] - eye, corners[(i + 1) % 4] - eye));
                // The cross product's sign depends on which side the eye is on, so the normal is
                // turned towards the opening's centre.
                if (glm::dot(n, opening.centre - eye) < 0.0f) n = -n;
                planes_.emplace_back(n, -glm::dot(n, eye));
            }
            ++side.openings;
        }
        if (!usable) {
            planes_.resize(side.firstPlane);
            continue;
        }
        sides_.push_back(side);
    }
}

bool RoomCulling::Hidden(const glm::vec3& centre, float radius, const glm::vec3& halfSize) const {
    // How far the mesh may reach along each axis.
    const glm::vec3 reach = glm::min(halfSize, glm::vec3(radius));
    for (const Side& side : sides_) {
        // From outside, the mesh must fit the inner box with its bottom lowered by the floor: with
        // innerMin.y 0, floor 0.2 and reach.y 1, centre.y must exceed 0.8.
        const bool beyondWalls =
            side.cameraInside
                ? DistanceToBox(centre, side.outerMin, side.outerMax) > radius ||
                      glm::any(glm::greaterThan(centre - reach, side.outerMax)) ||
                      glm::any(glm::lessThan(centre + reach, side.outerMin))
                : Inside(centre, side.innerMin + glm::vec3(reach.x, reach.y - side.floor, reach.z),
                         side.innerMax - reach);
        if (!beyondWalls) continue;
        bool seen = false;
        for (size_t opening = 0; opening < side.openings && !seen; ++opening) {
            const glm::vec4* plane = &planes_[side.firstPlane + opening * 4];
            seen = true;
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 normal(plane[i]);
                // The box's half-extent along the normal, or the radius if smaller; a mesh is
                // ruled out only when wholly behind a plane.
                const float extent = std::min(radius, glm::dot(glm::abs(normal), halfSize));
                seen = seen && glm::dot(normal, centre) + plane[i].w >= -extent;
            }
        }
        // One hiding room is enough. A room without openings gets here with seen still false.
        if (!seen) return true;
    }
    return false;
}

}  // namespace engine
