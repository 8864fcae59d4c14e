// Splitting a path of the game's text (code page 932) into its parts, as the
// C runtime's _splitpath does. Both '\' and '/' separate folders, so the
// paths of this system and the game's own split alike; the second byte of a
// two-byte character is never taken for a separator or a dot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct PathParts {
    std::string drive;      // "C:" when the path starts with a letter and a colon, else empty
    std::string folder;     // up to and with the last separator
    std::string name;       // the file's name without its extension
    std::string extension;  // from the last dot of the file's name on, the dot included
};

PathParts SplitPath(std::string_view path);

bool IsPathSeparator(char c);

// The offset of the first occurrence of `folderName` followed by a separator
// ("ShipData" then '\' or '/') that starts on a character boundary of path;
// npos when there is none. The comparison is byte for byte, case-sensitive.
std::size_t FindFolderName(std::string_view path, std::string_view folderName);

}  // namespace platform
