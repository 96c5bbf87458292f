// AIVehicle: who is in charge of a vehicle, on every vehicle's root object. Its `status` is the one
// switch: 0 parked with the engine off, 1 parked with the engine running, 2 driven by the traffic
// AI round its waypoint loop, 3 driven by the player. The vehicle's controller (CarController,
// BikeController) reads it every step; nothing else needs to be told.
//
// Depends on engine/core.
#pragma once

#include "packages/vehicles/DriveInput.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace pkg {

class AIVehicle : public engine::Behaviour {
public:
    static constexpr int kEmptyEngineOff = 0;
    static constexpr int kEmptyEngineRunning = 1;
    static constexpr int kTraffic = 2;
    static constexpr int kPlayer = 3;

    int status = kEmptyEngineOff;

    // The traffic loop: the AI drives from point to point and from the last back to the first.
    std::vector<engine::Transform*> waypoints;
    float trafficSpeed = 7.0f;     // metres per second on the straight
    float cornerSpeed = 3.5f;      // metres per second through a sharp turn
    float waypointRadius = 2.5f;   // a point counts as passed within this many metres

    bool engineRunning() const { return status != kEmptyEngineOff; }
    bool drivenByPlayer() const { return status == kPlayer; }
    int currentWaypoint() const { return current_; }

    // What the traffic AI asks of the vehicle now, moving at `speed` (forward metres per second);
    // advances to the next waypoint once the current one is reached. Nothing without waypoints.
    DriveInput TrafficInput(float speed);

    // Vehicles whose status is `status`, among the active ones.
    static std::vector<AIVehicle*> WithStatus(int status);

    void OnEnable() override;
    void OnDisable() override;

private:
    int current_ = 0;
};

}  // namespace pkg
