/*
 * Splits code page 932 paths and finds folder names in them. Both scans advance by whole
 * characters, because the second byte of a two-byte character can equal a backslash.
 */
#include "path_split.h"

#include "cp932_chars.h"

namespace platform {

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

PathParts SplitPath(std::string_view path) {
    PathParts parts;
    std::size_t start = 0;
    // Only a single ASCII letter counts as a drive; any other start is left to the folder or name.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        parts.drive = path.substr(0, 2);
        start = 2;
    }

    // One pass by characters: the end of the last separator and the last dot.
    std::size_t nameStart = start;
    std::size_t lastDot = std::string_view::npos;
    for (std::size_t i = start; i < path.size();) {
        const std::size_t length = text::Cp932CharLength(path.data() + i, path.size() - i);
        if (length == 1 && IsPathSeparator(path[i])) {
            nameStart = i + 1;
            // A dot before a separator belongs to a folder: "a.b\ship" has no extension.
            lastDot = std::string_view::npos;
        } else if (length == 1 && path[i] == '.') {
            lastDot = i;
        }
        i += length;
    }
    parts.folder = path.substr(start, nameStart - start);
    if (lastDot == std::string_view::npos) {
        parts.name = path.substr(nameStart);
    } else {
        // Only the last dot splits: "ship.tar.x" gives "ship.tar" and ".x", while ".x" alone gives
        // an empty name.
        parts.name = path.substr(nameStart, lastDot - nameStart);
        parts.extension = path.substr(lastDot);
    }
    return parts;
}

std::size_t FindFolderName(std::string_view path, std::string_view folderName) {
    for (std::size_t i = 0; i < path.size();) {
        // The size test comes before the separator is read, so a match that ends the path is not
        // counted and nothing past the end is indexed.
        if (path.substr(i, folderName.size()) == folderName && i + folderName.size() < path.size() &&
            IsPathSeparator(path[i + folderName.size()])) {
            return i;
        }
        i += text::Cp932CharLength(path.data() + i, path.size() - i);
    }
    return std::string_view::npos;
}

}  // namespace platform
