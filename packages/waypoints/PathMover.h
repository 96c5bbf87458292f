// PathMover: walks its object along a loop of waypoints at a steady speed, turning to face where
// it goes. Pedestrians and other props that pace a route carry one; Stop() ends the walk for good
// (a character that collapses), and a disabled mover stands still until enabled again.
//
// Depends on engine/core and engine/math.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace pkg {

class PathMover : public engine::Behaviour {
public:
    // The route, in order; null entries are skipped. With `loop` the last point leads back to the
    // first, otherwise the mover rests on the last one.
    std::vector<engine::Transform*> waypoints;
    float speed = 1.5f;          // metres per second of game time
    float turnSpeed = 360.0f;    // degrees per second
    bool loop = true;
    // Turn about the vertical axis only, so a walker stays upright on slopes and steps.
    bool faceHorizontally = true;

    // Ends the walk where the object stands; the mover no longer moves or turns it.
    void Stop();
    bool isStopped() const { return stopped_; }

    // The index of the waypoint the mover is heading for.
    int currentWaypoint() const { return current_; }

    void Update() override;

private:
    // The next usable waypoint from `current_` on (itself included), or -1 when there is none.
    int NextUsable(int from) const;

    int current_ = 0;
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace pkg
