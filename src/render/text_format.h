// sprintf into a fixed buffer for the renderer's texts, whose patterns are
// code page 932 constants rather than literals the compiler can check.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// g++ leaves a pattern passed on to vsnprintf unchecked; clang asks for a
// literal, which these patterns cannot be.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif
inline int FormatText(char* buffer, std::size_t size, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return written;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
