// TownVehicles: the cars and bikes of the town, built of primitives on root objects (the boarding
// code finds a vehicle's records on the root of the handle volume it touches).
//
// A drivable vehicle carries its record (handle point, seat point, door pivot for cars, camera
// settings), its controller, the AI status component and a "HandleTrigger" volume beside the
// driver's door. Traffic cars are the same cars without the handle volume: nobody gets in.
// Every vehicle faces its root's forward axis, wheels on the root's origin plane.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace pkg {
class AIVehicle;
}  // namespace pkg

namespace scenes {

// The shapes of the car shop's five cars: proportions and paint.
struct CarModel {
    const char* name;
    float length;
    float width;
    float bonnetHeight;  // top of the bonnet and the boot
    float roofHeight;
    glm::vec4 paint;
};

// The five cars of the shop, in its order.
const std::vector<CarModel>& ShopCars();

// A parked car the trainee can get into, named `name` ("Car1" ...), engine off.
engine::GameObject* BuildParkedCar(std::string name, const CarModel& model, glm::vec3 position, float yaw);
// A parked motorbike the trainee can ride, named `name` ("Bike1" ...).
engine::GameObject* BuildParkedBike(std::string name, glm::vec4 paint, glm::vec3 position, float yaw);
// A car of the traffic, driving the loop through `waypoints` once the traffic manager starts it.
pkg::AIVehicle* BuildTrafficCar(std::string name, const CarModel& model, glm::vec3 position, float yaw,
                                std::vector<engine::Transform*> waypoints);

}  // namespace scenes
