// The open-file dialog (GetOpenFileNameA): the user picks one file; the game
// gets its path and its name in buffers of its own. Text in both directions is
// the game's (code page 932); the backend converts at the desktop's edge. The
// dialog is modal: the window system keeps delivering timer ticks meanwhile.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "window_handle.h"

namespace platform {

inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004u;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000u;

// The request, with the fields the game fills.
struct OpenFileName {
    WindowHandle owner = nullptr;
    const char* filterName = nullptr;        // the one filter's description, e.g. "snr(*.txt)"
    const char* filterPattern = nullptr;     // its patterns, separated by ';', e.g. "*.snr"
    char* file = nullptr;                    // in: the name offered; out: the chosen path
    std::size_t fileSize = 0;                // bytes of `file`, its NUL included
    char* fileTitle = nullptr;               // out: the chosen file's name without its folder; may be null
    std::size_t fileTitleSize = 0;           // bytes of `fileTitle`, its NUL included
    const char* title = nullptr;             // the dialog's title
    unsigned flags = 0;                      // OFN_...
    const char* defaultExtension = nullptr;  // without its dot; added to a typed name that has none
};

class FileChooserService {
public:
    virtual ~FileChooserService() = default;
    // Runs the dialog; `request.file` holds the name to offer. Stores the
    // chosen file's path and returns true, or returns false when the user
    // cancels.
    virtual bool ChooseFileToOpen(const OpenFileName& request, std::string& path) = 0;
};

// The game's text for the path of a file the user chose, when the game can
// name that file by it: the text must turn back into exactly the bytes the
// file system names it by (a character the code page lacks, or a byte that is
// not UTF-8, would become '?' and name another file), no folder or file name
// in it may hold a backslash (the game takes one for a separator), and the
// path and the file's name must fit the request's buffers. Nothing otherwise:
// the chooser then says that the name cannot be used and stays open.
std::optional<std::string> GamePathOfChosenFile(std::string_view hostPath, const OpenFileName& request);

// Runs the installed chooser and fills `file` and `fileTitle`. False when the
// user cancels, when no chooser is installed, and when the chosen path or its
// name does not fit its buffer (the buffers are then left as they were).
bool GetOpenFileName(OpenFileName& request);

void SetFileChooserService(FileChooserService* service);
FileChooserService* GetFileChooserService();

}  // namespace platform
