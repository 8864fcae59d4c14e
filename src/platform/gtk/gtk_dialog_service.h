// Dialogs from the program's templates on GTK 3: a window sized from the
// template's dialog units, its items placed in a child area, its messages
// handed to the dialog procedure. A modal dialog runs a nested main loop, so
// the main window's timer keeps ticking and drawing under it.
#pragma once

#include <memory>

#include "platform/dialog_service.h"

namespace platform::gtk {

// The size of a dialog unit: a quarter of the template font's average
// character width and an eighth of its height, in pixels, as the desktop the
// game was written for measures it.
struct DialogBaseUnits {
    int x = 0;  // average character width
    int y = 0;  // character height
};

// fontFace is code page 932 text, pointSize at 96 dots an inch.
DialogBaseUnits MeasureDialogBaseUnits(const char* fontFace, int pointSize);
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);

class GtkDialogService final : public DialogService {
public:
    GtkDialogService();
    ~GtkDialogService() override;
    GtkDialogService(const GtkDialogService&) = delete;
    GtkDialogService& operator=(const GtkDialogService&) = delete;

    MessageResult RunModal(InstanceHandle instance, const char* templateName, WindowHandle owner, DialogProc proc,
                           LParam param) override;
    WindowHandle CreateModeless(InstanceHandle instance, const char* templateName, WindowHandle owner,
                                DialogProc proc, LParam param) override;
    void EndDialog(WindowHandle dialog, MessageResult result) override;
    bool SetWindowPos(WindowHandle dialog, WindowHandle insertAfter, int x, int y, int cx, int cy,
                      unsigned flags) override;
    bool InvalidateRect(WindowHandle dialog, bool erase) override;

    // The dialogs open now, the most recent last (for tests and the program's
    // own checks).
    int OpenDialogCount() const;
    // An open modeless dialog made from the template, or null.
    WindowHandle OpenModelessDialog(const char* templateName) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Installs one service for the program's run.
void InstallDialogService();

}  // namespace platform::gtk
