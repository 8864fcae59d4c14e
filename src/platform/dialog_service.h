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

}  // namespace platform
