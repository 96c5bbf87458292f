// The records a drivable vehicle carries on its root object: where a driver stands to get in, where
// they sit, and how the vehicle follow camera frames the vehicle. Cars add their door's pivot.
// Records hold scene data only; the game's boarding code reads and writes them.
//
//   if (auto* car = root->GetComponent<pkg::CarRecord>()) door = car->doorPivot;
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace pkg {

class VehicleRecord : public engine::Component {
public:
    engine::Transform* handlePoint = nullptr;  // where the driver stands to get in and is put back
    engine::Transform* seatPoint = nullptr;    // where the driver sits, facing as it faces
    bool driverSeated = false;                 // a driver sits on the seat
    // The lamps' lit look, shown while the driver has the lights on.
    std::vector<engine::GameObject*> litLamps;
    bool lightsOn = false;

    // How the vehicle follow camera frames this vehicle (see VehicleFollowCamera).
    std::vector<engine::Transform*> cameraViews;
    float cameraDistance = 7.0f;
    float cameraHeight = 2.8f;
    float cameraAngle = 12.0f;
};

class CarRecord : public VehicleRecord {
public:
    // The door's hinge: identity local rotation when shut; it opens about its local vertical axis.
    engine::Transform* doorPivot = nullptr;
};

class BikeRecord : public VehicleRecord {};

}  // namespace pkg
