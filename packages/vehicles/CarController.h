// CarController: a drivable car (the driving is VehicleController's) with the sounds of its door,
// which the boarding sequence plays as the door opens and shuts.
#pragma once

#include "packages/vehicles/VehicleController.h"

namespace pkg {

class CarController : public VehicleController {
public:
    engine::AudioSource* openDoorSound = nullptr;
    engine::AudioSource* closeDoorSound = nullptr;
};

}  // namespace pkg
