// DriveInput: what a driver asks of a vehicle in one step, whoever the driver is (the player's keys
// or on-screen pedals, or the traffic AI).
#pragma once

namespace pkg {

struct DriveInput {
    float throttle = 0.0f;  // 1 full ahead, -1 brake and then reverse
    float steer = 0.0f;     // -1 full left, 1 full right
};

}  // namespace pkg
