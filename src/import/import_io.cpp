#include "import_io.h"

#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace import_io {

void ShowImportBox(const char* text, const char* caption) {
    platform::ShowMessageBox(nullptr, text, caption, platform::MB_OK);
}

// File names of this system are UTF-8; the game holds them in its own text.
std::FILE* OpenImportFile(const char* path, std::uint64_t maxBytes) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    return platform::OpenFileForReading(text::Cp932ToUtf8(path).c_str(), maxBytes);
}

std::FILE* OpenChosenFile(const char* path, std::uint64_t maxBytes) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    return platform::OpenRegularFile(platform::ToHostPath(text::Cp932ToUtf8(path).c_str()), maxBytes);
}

}  // namespace import_io
