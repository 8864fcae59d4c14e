/*
 * Checks the request, runs the installed chooser inside a modal scope, and copies the result out
 * only after every size check has passed.
 */
#include "file_chooser.h"

#include <cstring>

#include "modal_loop.h"
#include "path_split.h"

namespace platform {
namespace {
// Borrowed, not owned: nothing here deletes it, so it must stay alive while installed.
FileChooserService* g_fileChooserService = nullptr;
}  // namespace

bool GetOpenFileName(OpenFileName& request) {
    if (g_fileChooserService == nullptr || request.file == nullptr || request.fileSize == 0) return false;
    // The offered name must be a string inside its buffer, whatever it held.
    request.file[request.fileSize - 1] = '\0';

    std::string path;
    {
        const ModalLoopScope modal;
        if (!g_fileChooserService->ChooseFileToOpen(request, path)) return false;
    }

    const PathParts parts = SplitPath(path);
    const std::string title = parts.name + parts.extension;
    // Using >= leaves room for the NUL: a path of 259 bytes fits a buffer of 260, one of 260 does
    // not.
    if (path.empty() || path.size() >= request.fileSize) return false;
    if (request.fileTitle != nullptr && title.size() >= request.fileTitleSize) return false;

    std::memcpy(request.file, path.c_str(), path.size() + 1);
    if (request.fileTitle != nullptr) std::memcpy(request.fileTitle, title.c_str(), title.size() + 1);
    return true;
}

void SetFileChooserService(FileChooserService* service) { g_fileChooserService = service; }

FileChooserService* GetFileChooserService() { return g_fileChooserService; }

}  // namespace platform
