/*
 * Decodes UTF-8 by reading the sequence length from the lead byte, gathering six bits from each
 * continuation byte and then checking the resulting value.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the output never outgrows this.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        }
        // Length stays 0 for a stray continuation byte or a lead of 0xF8 and up. The size check
        // keeps the loop below from reading past a truncated end.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(byte);
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid = valid && codePoint >= smallest && codePoint <= 0x10FFFF &&
                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (valid) {
            out.push_back(codePoint);
            i += length;
        } else {
            out.push_back(kReplacementCharacter);
            // Skips one byte only, so a valid character right after the damage is still decoded.
            ++i;
        }
    }
    return out;
}

}  // namespace engine
