/*
 * Copies the current folder, converted to code page 932, into the caller's buffer.
 */
#include "current_directory.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "text_encoding.h"

namespace platform {

unsigned GetCurrentDirectory(unsigned bufferSize, char* buffer) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec) return 0;
    const std::string bytes = text::Utf8ToCp932(folder.string());
    // The NUL counts: a 10-byte path with bufferSize 10 returns 11 and writes nothing; with 11 it
    // returns 10.
    if (buffer == nullptr || bytes.size() + 1 > bufferSize) return static_cast<unsigned>(bytes.size() + 1);
    std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    return static_cast<unsigned>(bytes.size());
}

}  // namespace platform
