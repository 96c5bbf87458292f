/*
 * Reads four numbers out of one setting's text and hands them over as insets, or logs a warning
 * and hands over none.
 */
#include "app/DisplaySettings.h"

#include "engine/core/Debug.h"
#include "engine/system/Settings.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr int kLargestInset = 10000;

// Numbers may be parted by any run of blanks and commas: "10,20 30,,40" gives 10, 20, 30, 40. On
// false the array may be partly filled, so the caller must not use it.
bool ParseInsets(std::string_view text, std::array<int, 4>& insets) {
    size_t found = 0;
    while (true) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ',')) text.remove_prefix(1);
        if (text.empty()) break;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A fifth number is refused here, before it could be written past the array.
        if (error != std::errc() || value < 0 || value > kLargestInset || found == insets.size()) return false;
        insets[found++] = value;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        // Refuses "12px" and "1.5", whose leading digits parse as a number.
        if (!text.empty() && text.front() != ' ' && text.front() != ',') return false;
    }
    return found == insets.size();
}

}  // namespace

engine::SafeAreaInsets SafeAreaSetting() {
    const std::string text = engine::Settings::GetString("display.safeArea");
    std::array<int, 4> insets{};
    if (!ParseInsets(text, insets)) {
        engine::Debug::LogWarning("display.safeArea must be [left, top, right, bottom] in pixels (0 to " +
                                  std::to_string(kLargestInset) + "); \"" + text.substr(0, 40) + "\" ignored");
        return {};
    }
    return {insets[0], insets[1], insets[2], insets[3]};
}
