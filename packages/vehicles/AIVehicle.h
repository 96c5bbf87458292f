// AIVehicle: who is in charge of a vehicle, on every vehicle's root object. Its `status` is the one
// switch: 0 parked with the engine off, 1 parked with the engine running, 2 driven by the traffic
// AI round its waypoint loop, 3 driven by the player. The vehicle's controller (CarController,
// BikeController) reads it every step; nothing else needs to be told.
//
// The traffic AI keeps to the line between its waypoints and looks ahead of its nose for anything
// solid in the way (a parked car, another car, a walker). Held up, it stops; after `hornAfter`
// seconds it sounds its horn (once for each hold-up); after `goRoundAfter` seconds it swings out
// `passingOffset` metres to the left and drives round, if that side is clear, and back into its
// lane once past; still held up after `reverseAfter` seconds, it backs up for `reverseSeconds` and
// tries again. It never waits for good.
//
// Depends on engine/core and engine/physics.
#pragma once

#include "packages/vehicles/DriveInput.h"

#include "engine/core/GameObject.h"

#include <functional>
#include <vector>

namespace engine {
class BoxCollider;
}  // namespace engine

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

    // Held up by something in the way (see above).
    float clearance = 6.0f;        // metres kept clear ahead of the nose, more at speed
    float hornAfter = 1.0f;
    float goRoundAfter = 2.5f;
    float reverseAfter = 6.0f;
    float reverseSeconds = 2.0f;
    float passingOffset = 5.0f;    // metres to the left of the lane while passing
    float passingLength = 16.0f;   // metres driven out there before turning back in
    // Called when the horn sounds; the scene plays the sound.
    std::function<void()> hornSounded;

    bool engineRunning() const { return status != kEmptyEngineOff; }
    bool drivenByPlayer() const { return status == kPlayer; }
    int currentWaypoint() const { return current_; }
    // Whether the traffic AI is swinging out round something, or backing away from it.
    bool passing() const { return passing_; }
    bool reversing() const { return reverseLeft_ > 0.0f; }

    // What the traffic AI asks of the vehicle now, moving at `speed` (forward metres per second),
    // for a step of `deltaTime` seconds; advances to the next waypoint once the current one is
    // reached. Nothing without waypoints.
    DriveInput TrafficInput(float speed, float deltaTime);

    // The first active vehicle whose status is `status`, or null.
    static AIVehicle* FirstWithStatus(int status);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The point to steer for: a little ahead on the line to the current waypoint, moved out to the
    // left while passing. Null when there is nowhere to go.
    bool SteerPoint(glm::vec3& point);
    // Whether anything solid but this vehicle fills a box `length` metres long beside its nose,
    // `side` metres to the right (negative: left), `behind` for the back.
    bool Blocked(float length, float side, bool behind) const;
    DriveInput HeldUp(float speed, float deltaTime, const DriveInput& driving);

    int current_ = 0;
    float heldFor_ = 0.0f;
    bool honked_ = false;
    bool passing_ = false;
    float passedFor_ = 0.0f;
    float reverseLeft_ = 0.0f;
    engine::BoxCollider* body_ = nullptr;
};

}  // namespace pkg
