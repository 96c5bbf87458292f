/*
 * Copies text byte by byte, escaping control characters, until the input ends or the output
 * reaches maxLength. Only a cut text gets the trailing length note, which counts the original
 * bytes, not the escaped ones.
 */
#include "engine/core/Excerpt.h"

namespace engine {

std::string Excerpt(std::string_view text, std::size_t maxLength) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t used = 0;
    // The limit is checked before each byte, so a final escape can pass it: with maxLength 1, a
    // tab still yields two characters.
    for (; used < text.size() && out.size() < maxLength; ++used) {
        const auto c = static_cast<unsigned char>(text[used]);
        if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (used == text.size()) return out;
    // Never end inside a UTF-8 character: a last character missing some of its bytes goes.
    std::size_t start = out.size();
    while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xc0) == 0x80) --start;
    if (start > 0) {
        const auto lead = static_cast<unsigned char>(out[start - 1]);
        // A lead byte of 0xe2 calls for 3 bytes; if only 2 were copied, both are dropped.
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (out.size() - (start - 1) < length) out.resize(start - 1);
    }
    return out + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
