// Shift-JIS (code page 932) string literals written in UTF-8 source.
//
//   const char* text = "既に起動中です。"_sj;
//
// The conversion runs at compile time: the result is a NUL-terminated array of
// code page 932 bytes in static storage, and a character the code page cannot
// encode is a compile error. Records, messages and captions of the game hold
// this encoding; the desktop edge converts back to UTF-8 (text_encoding.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace text {
namespace detail {

struct Cp932Pair {
    std::uint16_t codePoint;
    std::uint16_t bytes;
};

inline constexpr Cp932Pair kCp932Table[] = {
#include "cp932_table.inc"
};

template <std::size_t N>
struct Utf8Literal {
    char chars[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
    }
};

constexpr std::uint16_t EncodeCodePoint(std::uint32_t cp) {
    std::size_t lo = 0;
    std::size_t hi = std::size(kCp932Table);
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kCp932Table[mid].codePoint < cp) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo == std::size(kCp932Table) || kCp932Table[lo].codePoint != cp) {
        throw "character has no code page 932 encoding";
    }
    return kCp932Table[lo].bytes;
}

// Decodes one UTF-8 sequence at s[i]; advances i.
constexpr std::uint32_t DecodeUtf8(const char* s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else {
        throw "unsupported UTF-8 sequence";
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) throw "malformed UTF-8";
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

template <Utf8Literal S>
constexpr std::size_t EncodedSize() {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof(S.chars);) {
        const std::uint32_t cp = DecodeUtf8(S.chars, i);
        n += (cp < 0x80 || EncodeCodePoint(cp) <= 0xFF) ? 1 : 2;
    }
    return n + 1;
}

template <Utf8Literal S>
constexpr auto Encode() {
    std::array<char, EncodedSize<S>()> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < sizeof(S.chars);) {
        const std::uint32_t cp = DecodeUtf8(S.chars, i);
        if (cp < 0x80) {
            out[o++] = static_cast<char>(cp);
            continue;
        }
        const std::uint16_t b = EncodeCodePoint(cp);
        if (b > 0xFF) out[o++] = static_cast<char>(b >> 8);
        out[o++] = static_cast<char>(b & 0xFF);
    }
    out[o] = '\0';
    return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = Encode<S>();

}  // namespace detail

namespace literals {
template <detail::Utf8Literal S>
constexpr const char* operator""_sj() {
    return detail::kEncoded<S>.data();
}
}  // namespace literals

}  // namespace text

using namespace text::literals;  // NOLINT: the suffix is used throughout the game
