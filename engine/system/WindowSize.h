// WindowSize: the size of a window or picture the game is asked for, from the command line
// (--window 1280x720) or the settings. Every "WIDTHxHEIGHT" is read here, so all of them take the
// same form and the same limits.
// Depends on nothing but the standard library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

inline constexpr int kMinWindowSide = 32;
inline constexpr int kMaxWindowSide = 8192;

// Whether both sides are within the limits above.
bool IsWindowSize(const WindowSize& size);
// "WIDTHxHEIGHT" (1280x720), each side a whole number within the limits; nothing otherwise.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
// What a size must look like, for messages: "WIDTHxHEIGHT, each from 32 to 8192 (like 1280x720)".
std::string WindowSizeForm();

}  // namespace engine
