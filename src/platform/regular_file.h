// Reading the program's files: the save, the scenario and its data files, the
// models, textures, clips and music. Only a regular file is read (through a
// symbolic link as well); a FIFO, a device, a socket or a folder is never
// read and is taken as no file (ReadFileStart tells it from a missing one),
// and opening one never blocks. Every read stops at a cap the caller gives,
// so a file that grows or never ends cannot hold the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The largest file the program reads when a caller names no smaller cap.
inline constexpr std::uint64_t kMaxReadBytes = 256ull * 1024 * 1024;

// Whether the host path names a regular file that can be opened for reading.
// For libraries that open the path themselves.
bool IsRegularFile(const std::string& hostPath);

// The regular file at the host path, opened for reading in binary; null when
// there is none. The stream gives at most maxBytes and then reads as ended.
std::FILE* OpenRegularFile(const std::string& hostPath, std::uint64_t maxBytes);

// The first bytes of the regular file, up to capacity, into buffer. The count
// read, or -1 when there is no such file or it cannot be read. *more, when
// given, tells whether the file holds more than capacity.
long ReadRegularFile(const std::string& hostPath, void* buffer, std::size_t capacity, bool* more = nullptr);

// What a read of a file's first bytes found at its path.
enum class FileRead {
    Read,        // a regular file, read
    Missing,     // nothing there (an empty path, or a link to nothing)
    Unreadable,  // something there that is no regular file, or that could not be opened or read
};

// ReadRegularFile for a reader that tells a missing file from one that is
// there but cannot be read; *count holds the bytes read when the file was.
FileRead ReadFileStart(const std::string& hostPath, void* buffer, std::size_t capacity, std::size_t* count,
                       bool* more = nullptr);

// Whether a regular file stands at the host path, through a link as well;
// nothing is opened.
bool HoldsRegularFile(const std::string& hostPath);

// The whole regular file; false when there is none, it cannot be read, or it
// holds more than maxBytes.
bool ReadWholeRegularFile(const std::string& hostPath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

}  // namespace platform
