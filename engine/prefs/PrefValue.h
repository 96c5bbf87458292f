// PrefValue: what one saved preference holds. The game saves 32-bit integers, floats and text;
// the store keeps the kind with the value so a key read as another kind yields the caller's default.
#pragma once

#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;

    bool operator==(const PrefEntry&) const = default;
};

}  // namespace engine
