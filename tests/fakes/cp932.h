// Test helper: the code page 932 bytes of a UTF-8 text, converted at run time
// through iconv, to check the game's compiled texts against.
#pragma once

#include <string>

#include "platform/text_encoding.h"

inline std::string Sj(const char* utf8) { return text::Utf8ToCp932(utf8); }
