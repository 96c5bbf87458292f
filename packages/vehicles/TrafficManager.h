// TrafficManager: the town's traffic and its cameras, one per scene, reachable through `instance`.
// It holds the on-foot camera's object and the vehicle follow camera, so code that puts the player
// in or out of a vehicle can swap the two; and it sets the traffic going: the vehicles listed in
// `traffic` start on their waypoint loops (status 2) when the scene starts.
//
// Depends on engine/core.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace pkg {

class AIVehicle;
class VehicleFollowCamera;

class TrafficManager : public engine::Behaviour {
public:
    static inline engine::WeakRef<TrafficManager> instance;

    engine::GameObject* onFootCamera = nullptr;
    VehicleFollowCamera* vehicleCamera = nullptr;
    std::vector<AIVehicle*> traffic;

    void Awake() override;
    void Start() override;
};

}  // namespace pkg
