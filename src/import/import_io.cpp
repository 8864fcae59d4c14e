#include "import_io.h"

#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace import_io {

void ShowImportBox(const char* text, const char* caption) {
    platform::ShowMessageBox(nullptr, text, caption, platform::MB_OK);
}

std::FILE* OpenImportFile(const char* path, const char* mode) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    // File names of this system are UTF-8; the game holds them in its own text.
    return platform::OpenFile(text::Cp932ToUtf8(path).c_str(), mode);
}

}  // namespace import_io
