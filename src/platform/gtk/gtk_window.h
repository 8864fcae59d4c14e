// What a window handle is on GTK: the top-level widget behind it, shared by
// every GTK service of the layer (the main window, dialogs, message boxes),
// so that one can own or find another.
#pragma once

// The layer's own headers come before GTK's, whose TRUE and FALSE are macros.
#include "platform/window_handle.h"
#include "platform/window_messages.h"

#include <gtk/gtk.h>

#include <string>

namespace platform {

struct Window {
    virtual ~Window() = default;
    GtkWidget* toplevel = nullptr;  // a GtkWindow; null once destroyed
};

namespace gtk {

// The GtkWindow of a handle, or null.
inline GtkWindow* ToplevelOf(WindowHandle window) {
    return window != nullptr && window->toplevel != nullptr ? GTK_WINDOW(window->toplevel) : nullptr;
}

// Code page 932 text for a GTK label, with '&' mnemonics turned into GTK's
// '_' ones ("&&" is a plain '&', '_' is doubled).
std::string MnemonicLabel(const char* cp932);

}  // namespace gtk
}  // namespace platform
