// BikeController: a drivable bike (the driving is VehicleController's): quicker steering, a lower
// top speed, and a body that leans into the turn.
#pragma once

#include "packages/vehicles/VehicleController.h"

namespace pkg {

class BikeController : public VehicleController {
public:
    BikeController();

    // The part of the bike that leans (frame and rider's seat); null leans nothing.
    engine::Transform* leanPivot = nullptr;
    float maxLeanAngle = 20.0f;  // degrees at full lock and full speed
    float leanSpeed = 90.0f;     // degrees per second

protected:
    void AfterStep(const DriveInput& input) override;

private:
    float lean_ = 0.0f;
};

}  // namespace pkg
