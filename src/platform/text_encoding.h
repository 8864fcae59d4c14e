// Conversion between the game's text (code page 932, Shift-JIS with the
// Microsoft extensions) and the desktop's UTF-8. Used only at the edge: the
// window system, the font and file names.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A character the converter cannot map (a lead byte with a byte that may
// follow it) becomes one U+FFFD, and so does each byte that fits no
// character; the byte after such a one is converted on its own. Never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// A character the code page cannot hold becomes one '?', and so does each
// byte that is not UTF-8 (a stray continuation byte, 0xC0, 0xC1, 0xF5 to
// 0xFF, the lead of an overlong form) and each sequence cut short; the byte
// after it is converted on its own.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace text
