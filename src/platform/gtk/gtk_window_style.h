// A window's frame on the desktop as its style gives it: which of moving,
// resizing, minimising, maximising and closing the window manager offers, and
// which decorations it draws, told through the standard hints (Motif's window
// manager hints, WM_NORMAL_HINTS for a fixed size, GTK's deletable flag). How
// much of them a window manager honours is up to it.
#pragma once

#include "platform/gtk/gtk_window.h"

namespace platform::gtk {

struct FrameHints {
    GdkWMFunction functions;
    GdkWMDecoration decorations;
    bool resizable;  // a sizing frame
    bool deletable;  // a close box
};

// The hints of a window style (WS_CAPTION, WS_SYSMENU, WS_THICKFRAME and the
// minimise and maximise boxes).
FrameHints FrameHintsOf(unsigned style);

// Gives a top-level window the frame of its style, now and whenever it is
// realized again (GTK resets the hints when it makes the window).
void ApplyWindowStyle(GtkWindow* window, unsigned style);

}  // namespace platform::gtk
