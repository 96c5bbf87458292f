/*
 * Spends each frame's travel distance along the waypoints, possibly passing several, then sets the
 * position once and turns toward the leg last tried. The current index carries over between
 * frames; either the stopped or the finished flag ends both moving and turning.
 */
#include "packages/waypoints/PathMover.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

#include <glm/gtx/norm.hpp>

namespace pkg {

void PathMover::Stop() { stopped_ = true; }

int PathMover::NextUsable(int from) const {
    const int count = static_cast<int>(waypoints.size());
    // Looks at each entry once at most, so a list of nulls ends in -1. With four points and a
    // loop, starting from 3 tries 3, 0, 1, 2.
    for (int step = 0; step < count; ++step) {
        int index = from + step;
        if (index >= count) {
            if (!loop) return -1;
            index -= count;
        }
        if (waypoints[index]) return index;
    }
    return -1;
}

void PathMover::Update() {
    if (stopped_ || finished_ || waypoints.empty()) return;
    engine::Transform* self = transform();
    const glm::vec3 from = self->position();
    glm::vec3 here = from;
    glm::vec3 heading{0.0f};
    float budget = speed * engine::Time::deltaTime;
    // The distance left after reaching a point carries on toward the next one, so corners cost no
    // time; one pass over the route at most, in case every point sits in the same place.
    for (size_t visited = 0; visited <= waypoints.size() && budget > 0.0f; ++visited) {
        current_ = NextUsable(current_);
        // With no usable point a looping mover tries again next frame, while a one-way mover is
        // finished.
        if (current_ < 0) {
            current_ = 0;
            finished_ = !loop;
            break;
        }
        const glm::vec3 goal = waypoints[current_]->position();
        heading = goal - here;
        const float gap = glm::length(heading);
        here = engine::MoveTowards(here, goal, budget);
        // With 0.15 m to spend and a point 0.10 m away, 0.05 m remains for the next leg.
        budget -= gap;
        if (!engine::SamePosition(here, goal)) break;
        const int count = static_cast<int>(waypoints.size());
        if (current_ + 1 < count || loop) {
            current_ = (current_ + 1) % count;
        } else {
            finished_ = true;
            break;
        }
    }
    self->SetPosition(here);

    if (faceHorizontally) heading.y = 0.0f;
    // A near-zero heading has no direction to look in, so the rotation is left as it is.
    if (glm::length2(heading) > 1e-8f)
        self->SetRotation(engine::RotateTowards(self->rotation(), engine::LookRotation(heading),
                                                turnSpeed * engine::Time::deltaTime));
}

}  // namespace pkg
