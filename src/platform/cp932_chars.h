// Characters of the game's text (code page 932): a byte 0x81-0x9F or 0xE0-0xFC
// starts a two-byte character whose second byte may look like ASCII ('\',
// '.', letters). Code that scans or cuts such text steps by whole characters.
#pragma once

#include <cstddef>

namespace text {

constexpr bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The length in bytes of the character at s[0], with `remaining` bytes left
// (at least 1): 2 for a lead byte followed by another byte, else 1.
constexpr std::size_t Cp932CharLength(const char* s, std::size_t remaining) {
    return remaining >= 2 && IsCp932LeadByte(static_cast<unsigned char>(s[0])) ? 2 : 1;
}

// The longest prefix of s[0..length) of at most `limit` bytes that ends on a
// character boundary.
constexpr std::size_t Cp932FitLength(const char* s, std::size_t length, std::size_t limit) {
    std::size_t fit = 0;
    while (fit < length) {
        const std::size_t next = fit + Cp932CharLength(s + fit, length - fit);
        if (next > limit) break;
        fit = next;
    }
    return fit;
}

}  // namespace text
