/*
 * Converts text between the game's code page and UTF-16, and from UTF-16 to UTF-8, going through
 * single code points. Incoming text is first made UTF-8 by the text encoding module, then split
 * into code points and written as one or two UTF-16 units each. The way back joins surrogate pairs
 * before encoding. No state is kept between calls.
 */
#include "wide_text.h"

#include <cstddef>
#include <cstdint>

#include "text_encoding.h"

namespace platform {
namespace {

// The code points of well-formed UTF-8 (as the code page conversion yields it).
template <typename Sink>
void ForEachCodePoint(const std::string& utf8, Sink sink) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = lead;
        // The lead byte gives the number of following bytes and the top bits. E3 81 82 starts with
        // 3, then becomes 0xC1 and finally 0x3042.
        if (lead >= 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
        }
        ++i;
        // The test on i keeps a sequence cut short at the end from reading past the string.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        }
        sink(cp);
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int MultiByteToWideChar(const char* source, char16_t* out, int capacity) {
    if (source == nullptr || out == nullptr || capacity <= 0) return 0;
    std::u16string wide;
    ForEachCodePoint(text::Cp932ToUtf8(source), [&](char32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (cp >> 10));
            wide += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            wide += static_cast<char16_t>(cp);
        }
    });
    // Counted in UTF-16 units, so a surrogate pair takes two. Empty text still needs 1, which
    // keeps 0 for failure alone; when the text does not fit, out is left untouched.
    const auto needed = static_cast<std::ptrdiff_t>(wide.size()) + 1;
    if (needed > capacity) return 0;
    for (std::size_t i = 0; i < wide.size(); ++i) out[i] = wide[i];
    out[wide.size()] = u'\0';
    return static_cast<int>(needed);
}

std::string WideToUtf8(const char16_t* wide) {
    std::string out;
    if (wide == nullptr) return out;
    for (const char16_t* p = wide; *p != u'\0'; ++p) {
        const char16_t unit = *p;
        // Looking at p[1] stays in bounds because *p is not the terminator. D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (p[1] - 0xDC00);
            AppendUtf8(out, cp);
            // Steps over the low surrogate, which the pair has already used up.
            ++p;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform
