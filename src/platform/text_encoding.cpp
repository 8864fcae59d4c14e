#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "cp932_chars.h"

namespace text {
namespace {

// How many bytes one replacement stands for when the converter stops at s[0]
// (`remaining` bytes left, at least 1). Never more than the one character or
// broken piece there, so a valid byte after it (a '/' of a path) is never
// swallowed.
using SkipLength = std::size_t (*)(const unsigned char* s, std::size_t remaining);

// UTF-8: a whole well-formed character the code page lacks, else the longest
// start of a well-formed character that is there (a lead byte cut short with
// the continuation bytes it has), else the one byte: a stray continuation
// byte, 0xC0, 0xC1 and 0xF5 to 0xFF, the lead of an overlong form or of a
// surrogate. So each invalid byte gives one replacement, and a sequence cut
// short gives one.
std::size_t Utf8SkipLength(const unsigned char* s, std::size_t remaining) {
    const unsigned char lead = s[0];
    std::size_t continuations = 0;
    unsigned char low = 0x80;   // the range of the first continuation byte,
    unsigned char high = 0xBF;  // narrower after some leads (Unicode table 3-7)
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    std::size_t length = 1;
    while (length <= continuations && length < remaining && s[length] >= low && s[length] <= high) {
        ++length;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// Code page 932: a lead byte with a byte that may follow it is one character
// (one the converter cannot map); any other byte stands alone, so a lead byte
// before an ASCII byte that cannot follow it ('/', a blank) leaves that byte.
std::size_t Cp932SkipLength(const unsigned char* s, std::size_t remaining) {
    const bool trail = remaining >= 2 && ((s[1] >= 0x40 && s[1] <= 0x7E) || (s[1] >= 0x80 && s[1] <= 0xFC));
    return IsCp932LeadByte(s[0]) && trail ? 2 : 1;
}

// One conversion with iconv; where the converter stops at an invalid or
// incomplete sequence, one replacement stands for the bytes the skip length
// gives and the conversion goes on after them, so the whole input is always
// consumed.
std::string Convert(const char* to, const char* from, std::string_view input, std::string_view replacement,
                    SkipLength skipLength) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(input);
    }
    std::string out;
    out.reserve(input.size() * 2 + 4);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof(buffer);
        const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof(buffer) - dstLeft);
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ: an invalid sequence; EINVAL: an incomplete one at the end.
        out.append(replacement);
        const std::size_t skip = skipLength(reinterpret_cast<const unsigned char*>(in), inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", Cp932SkipLength);
}

std::string Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8, "?", Utf8SkipLength);
}

}  // namespace text
