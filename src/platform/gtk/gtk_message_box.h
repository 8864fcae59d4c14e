// Message boxes on GTK: a message dialog run in a nested main loop.
#pragma once

#include "platform/message_box.h"

#include "platform/gtk/gtk_window.h"

namespace platform::gtk {

class GtkMessageBox final : public MessageBoxService {
public:
    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override;
};

// The box Show runs, made but not yet shown: its text and caption (code page
// 932), its buttons and default button, the icon its style names and a width
// that leaves the caption whole.
GtkWidget* NewMessageDialog(GtkWindow* parent, const char* text, const char* caption, unsigned style);

// The icon theme's name of the icon a style names, or null for none.
const char* MessageIconName(unsigned style);

// The least width of a box whose title bar shows the caption (UTF-8) whole.
int CaptionWidth(GtkWidget* dialog, const char* caption);

}  // namespace platform::gtk
