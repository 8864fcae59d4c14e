// sprintf into a fixed buffer for the renderer's texts, whose patterns are
// code page 932 constants rather than literals the compiler can check.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

inline int FormatText(char* buffer, std::size_t size, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return written;
}
