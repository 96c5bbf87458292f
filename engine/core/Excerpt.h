// Excerpt: outside text as it may appear in a message or a log line. Control characters (a NUL
// among them, which would end the line early in a C string) are shown as escapes, and a long text
// is cut, saying how long it was, so a 10 MB value never floods the terminal.
// Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kExcerptLength = 120;

std::string Excerpt(std::string_view text, std::size_t maxLength = kExcerptLength);

}  // namespace engine
