#include "engine/system/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The scheme's length when `address` starts with http:// or https:// (in any case), else 0.
std::size_t SchemeLength(std::string_view address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (address.size() < scheme.size()) continue;
        const bool same = std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) return scheme.size();
    }
    return 0;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    if (address.size() > kMaxWebAddressLength) return false;
    const std::size_t scheme = SchemeLength(address);
    if (scheme == 0) return false;
    // Printable ASCII only: anything else in an address is percent-encoded.
    if (!std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7f; })) return false;
    const std::size_t hostEnd = address.find_first_of("/?#", scheme);
    return (hostEnd == std::string_view::npos ? address.size() : hostEnd) > scheme;
}

}  // namespace engine
