/*
 * Turns text such as 1280x720 into a size and checks both sides against shared limits.
 * ParseWindowSize splits at the first x, has WholeNumber read each part and lets IsWindowSize
 * judge the result.
 */
#include "engine/system/WindowSize.h"

#include <charconv>

namespace engine {
namespace {

// `text` whole as a number, nothing before or after it.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "720p" leaves end short of the
    // text's end and is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool IsWindowSize(const WindowSize& size) {
    auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    return fits(size.width) && fits(size.height);
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // A second x stays in the height part: "1280x720x2" leaves "720x2", which WholeNumber refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = WholeNumber(text.substr(0, x));
    const std::optional<int> height = WholeNumber(text.substr(x + 1));
    if (!width || !height || !IsWindowSize({*width, *height})) return std::nullopt;
    return WindowSize{*width, *height};
}

std::string WindowSizeForm() {
    return "WIDTHxHEIGHT, each from " + std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) +
           " (like 1280x720)";
}

}  // namespace engine
