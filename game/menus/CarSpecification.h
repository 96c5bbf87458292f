// CarSpecification: what the car shop tells about one car, filled in by the scene.
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct CarSpecification {
    // The shop does not show the name; the car's picture does.
    std::string name;
    std::string power;
    std::string weight;
    std::string torque;
    // Shown with a "%" after it.
    std::string damage;
    // In cash; shown on the buy button.
    std::int32_t price = 0;
};

}  // namespace game
