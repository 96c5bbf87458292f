// Utf8: turns the game's UTF-8 strings into code points for layout. Malformed bytes become U+FFFD
// one at a time, so a bad string still shows everything around the damage.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
