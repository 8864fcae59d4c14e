// Files as the game names them: relative paths with backslashes ("data\map.x",
// "..\data\x.bmp"), case-insensitive as on the system the game was written
// for. The layer turns such a name into a path of this system and finds the
// file even when the case of its name differs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Backslashes become slashes; nothing else changes.
std::string ToHostPath(const char* gamePath);

// The existing file the game path names: the exact name first, then, folder by
// folder, an entry of the same name in another case. Empty when none exists.
std::string FindFile(const char* gamePath);

// fopen on a game path: reading modes go through FindFile and open only a
// regular file, never blocking on another kind (see regular_file.h), with
// the program's largest cap; writing modes create the exact name (with
// slashes).
std::FILE* OpenFile(const char* gamePath, const char* mode);

// The regular file a game path names, for reading; at most maxBytes come
// from it. Null when there is none.
std::FILE* OpenFileForReading(const char* gamePath, std::uint64_t maxBytes);

}  // namespace platform
