// WebAddress: what the game will hand to the desktop's address opener. Only plain http and https
// addresses of a sane length pass: no other scheme (file:, javascript:), nothing an opener could
// read as an option (--help), no blanks, control characters or NUL.
// Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxWebAddressLength = 2048;

bool IsWebAddress(std::string_view address);

}  // namespace engine
