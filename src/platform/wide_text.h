// Wide (UTF-16) text, as the media services take file names and folders:
// the game converts its code page 932 text with MultiByteToWideChar, and the
// backends turn the wide text into UTF-8 for the file system.
#pragma once

#include <string>

namespace platform {

// Converts the NUL-terminated code page 932 text into out, terminating NUL
// included. Returns the number of wide characters written, NUL counted; 0 when
// source or out is null or the text does not fit in capacity characters.
int MultiByteToWideChar(const char* source, char16_t* out, int capacity);

// The NUL-terminated wide text as UTF-8; unpaired surrogates become U+FFFD.
std::string WideToUtf8(const char16_t* wide);

}  // namespace platform
