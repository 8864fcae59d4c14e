// Dialogs made from the program's templates. A modal dialog runs its own
// nested loop until its procedure ends it; the window system keeps delivering
// timer ticks to the main window meanwhile.
#pragma once

#include "window_messages.h"

namespace platform {

class DialogService {
public:
    virtual ~DialogService() = default;
    // Creates the dialog from the template, sends WM_INITDIALOG with param,
    // runs until EndDialog and returns its result; -1 when it cannot be made.
    virtual MessageResult RunModal(InstanceHandle instance, const char* templateName, WindowHandle owner,
                                   DialogProc proc, LParam param) = 0;
    // Creates the dialog, shows it and returns at once; null on failure.
    virtual WindowHandle CreateModeless(InstanceHandle instance, const char* templateName, WindowHandle owner,
                                        DialogProc proc, LParam param) = 0;
    // Ends a modal dialog with the given result.
    virtual void EndDialog(WindowHandle dialog, MessageResult result) = 0;
    // Gives a dialog the outer size cx × cy (frame and caption included) and
    // brings it to the top; it also moves to x, y unless flags has SWP_NOMOVE.
    virtual bool SetWindowPos(WindowHandle dialog, WindowHandle insertAfter, int x, int y, int cx, int cy,
                              unsigned flags) = 0;
    // Asks for the dialog's whole client area to be painted again.
    virtual bool InvalidateRect(WindowHandle dialog, bool erase) = 0;
};

void SetDialogService(DialogService* service);
DialogService* GetDialogService();

// DialogBoxParamA: with no service installed nothing opens and the result is -1.
MessageResult DialogBoxParam(InstanceHandle instance, const char* templateName, WindowHandle owner,
                             DialogProc proc, LParam param);
// CreateDialogParamA.
WindowHandle CreateDialogParam(InstanceHandle instance, const char* templateName, WindowHandle owner,
                               DialogProc proc, LParam param);
void EndDialog(WindowHandle dialog, MessageResult result);
// SetWindowPos and InvalidateRect (of the whole client area) on a dialog.
bool SetWindowPos(WindowHandle dialog, WindowHandle insertAfter, int x, int y, int cx, int cy, unsigned flags);
bool InvalidateRect(WindowHandle dialog, bool erase);

}  // namespace platform
