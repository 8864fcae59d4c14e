/*
 * Turns game paths into host paths and opens them. Reading goes from OpenFile through
 * OpenFileForReading to FindFile, which may correct the case of names; writing uses the converted
 * name as it stands.
 */
#include "file_paths.h"

#include <strings.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "regular_file.h"

namespace platform {
namespace fs = std::filesystem;

std::string ToHostPath(const char* gamePath) {
    std::string path = gamePath != nullptr ? gamePath : "";
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

namespace {

// The entry of folder whose name equals name but for case; empty when none.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The first part of a relative path is looked up with nothing found yet, and an empty folder
    // then stands for the current one.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    for (const fs::directory_entry& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
    }
    return {};
}

}  // namespace

std::string FindFile(const char* gamePath) {
    const std::string host = ToHostPath(gamePath);
    if (host.empty()) return {};
    std::error_code ec;
    if (fs::exists(host, ec)) return host;

    // Walk the path one part at a time, matching each part without case.
    const fs::path wanted(host);
    // For data/MAP.X with Data/map.x on disk, found grows from empty to Data and then to
    // Data/map.x. A part that matches nothing ends the search.
    fs::path found;
    for (const fs::path& part : wanted) {
        const std::string name = part.string();
        // The root and the dot parts are steps, not names to look up in a folder, so they are
        // taken over unchanged.
        if (name.empty() || name == "/" || name == "." || name == "..") {
            found /= part;
            continue;
        }
        const fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        const std::string match = FindEntryIgnoringCase(found, name);
        if (match.empty()) return {};
        found /= match;
    }
    return found.string();
}

std::FILE* OpenFile(const char* gamePath, const char* mode) {
    if (gamePath == nullptr || mode == nullptr) return nullptr;
    // A mode with neither w nor a, such as rb, counts as reading.
    const bool reading = std::string_view(mode).find_first_of("wa") == std::string_view::npos;
    if (reading) return OpenFileForReading(gamePath, kMaxReadBytes);
    return std::fopen(ToHostPath(gamePath).c_str(), mode);
}

std::FILE* OpenFileForReading(const char* gamePath, std::uint64_t maxBytes) {
    const std::string path = FindFile(gamePath);
    return path.empty() ? nullptr : OpenRegularFile(path, maxBytes);
}

}  // namespace platform
