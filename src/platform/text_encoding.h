// Conversion between the game's text (code page 932, Shift-JIS with the
// Microsoft extensions) and the desktop's UTF-8. Used only at the edge: the
// window system, the font and file names.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Invalid or incomplete byte sequences become U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// Characters the code page cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace text
