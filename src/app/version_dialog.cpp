#include "app/version_dialog.h"

#include "platform/dialog_service.h"
#include "platform/window_system.h"
#include "resources/command_ids.h"

namespace {

constexpr unsigned kMovieCloseCommand = 229;  // the movie dialog's own close command
constexpr unsigned kCancelCommand = 2;        // the close box of a dialog

}  // namespace

platform::MessageResult VersionDialogProc(platform::WindowHandle dialog, unsigned message, platform::WParam wParam,
                                          platform::LParam) {
    switch (message) {
        case platform::WM_INITDIALOG: return platform::TRUE;
        case platform::WM_COMMAND:
            // Enter and Escape arrive as other commands and leave it open.
            if (platform::LowWord(wParam) == static_cast<unsigned>(resources::IDC_VERSION_CLOSE)) {
                platform::EndDialog(dialog, 1);
                return platform::TRUE;
            }
            return platform::FALSE;
        default: return platform::FALSE;
    }
}

platform::MessageResult ModelessMovieDialogProc(platform::WindowHandle dialog, unsigned message,
                                                platform::WParam wParam, platform::LParam) {
    switch (message) {
        case platform::WM_INITDIALOG: return platform::TRUE;
        case platform::WM_CLOSE:
            // The window has no controls; its close box closes it.
            platform::GetWindowSystem().DestroyWindow(dialog);
            return platform::TRUE;
        case platform::WM_COMMAND: {
            const unsigned command = platform::LowWord(wParam);
            if (command == kMovieCloseCommand || command == kCancelCommand) {
                platform::GetWindowSystem().DestroyWindow(dialog);
                return platform::TRUE;
            }
            return platform::FALSE;
        }
        default: return platform::FALSE;
    }
}
