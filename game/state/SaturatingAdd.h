// SaturatingAdd: how the saved counters grow. Cash, the rate-us count and the unlocked level have
// no upper bound in the game's rules; at the int32 limit they stay there instead of wrapping round
// to a negative value (a negative "unlocklevel" would lock every level).
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <limits>

namespace game {

inline std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount) {
    std::int32_t sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

}  // namespace game
