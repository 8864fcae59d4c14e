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

// The widget that is a window's client area (the main window's 3D view, a
// dialog's item area), kept on its top-level widget under this key.
inline constexpr char kClientAreaKey[] = "quorvane-client-area";

// The screen position of the top-left corner of a window's client area: where
// that widget really lies, below whatever menu bar the desktop draws. False
// when the window has no client area or is not on screen yet.
bool ClientOrigin(WindowHandle window, int* x, int* y);

// Code page 932 text for a GTK label, with '&' mnemonics turned into GTK's
// '_' ones ("&&" is a plain '&', '_' is doubled).
std::string MnemonicLabel(const char* cp932);

}  // namespace gtk
}  // namespace platform
