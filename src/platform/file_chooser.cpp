#include "file_chooser.h"

#include <cstring>

#include "modal_loop.h"
#include "path_split.h"
#include "text_encoding.h"

namespace platform {
namespace {

FileChooserService* g_fileChooserService = nullptr;

// The chosen file's name without its folder, as the game gets it.
std::string FileTitle(std::string_view gamePath) {
    const PathParts parts = SplitPath(gamePath);
    return parts.name + parts.extension;
}

// Whether the path and its file's name fit the request's buffers, NULs
// included.
bool FitsTheBuffers(const std::string& gamePath, const OpenFileName& request) {
    if (gamePath.empty() || gamePath.size() >= request.fileSize) return false;
    return request.fileTitle == nullptr || FileTitle(gamePath).size() < request.fileTitleSize;
}

}  // namespace

std::optional<std::string> GamePathOfChosenFile(std::string_view hostPath, const OpenFileName& request) {
    if (hostPath.find('\\') != std::string_view::npos) return std::nullopt;
    std::string gamePath = text::Utf8ToCp932(hostPath);
    if (text::Cp932ToUtf8(gamePath) != hostPath || !FitsTheBuffers(gamePath, request)) return std::nullopt;
    return gamePath;
}

bool GetOpenFileName(OpenFileName& request) {
    if (g_fileChooserService == nullptr || request.file == nullptr || request.fileSize == 0) return false;
    // The offered name must be a string inside its buffer, whatever it held.
    request.file[request.fileSize - 1] = '\0';

    std::string path;
    {
        const ModalLoopScope modal;
        if (!g_fileChooserService->ChooseFileToOpen(request, path)) return false;
    }

    if (!FitsTheBuffers(path, request)) return false;
    const std::string title = FileTitle(path);

    std::memcpy(request.file, path.c_str(), path.size() + 1);
    if (request.fileTitle != nullptr) std::memcpy(request.fileTitle, title.c_str(), title.size() + 1);
    return true;
}

void SetFileChooserService(FileChooserService* service) { g_fileChooserService = service; }

FileChooserService* GetFileChooserService() { return g_fileChooserService; }

}  // namespace platform
