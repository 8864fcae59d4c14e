// The area of a dialog that other services place child widgets in (the movie
// graph's video): a GtkLayout filling the dialog's client area, which clips
// what does not fit, as child windows are clipped on the desktop the game was
// written for.
#pragma once

#include "platform/gtk/gtk_window.h"

namespace platform::gtk {

inline constexpr char kChildAreaKey[] = "quorvane-child-area";

// Null when the window has no such area.
inline GtkLayout* ChildAreaOf(WindowHandle window) {
    GtkWindow* toplevel = ToplevelOf(window);
    if (toplevel == nullptr) return nullptr;
    void* area = g_object_get_data(G_OBJECT(toplevel), kChildAreaKey);
    return area != nullptr ? GTK_LAYOUT(area) : nullptr;
}

}  // namespace platform::gtk
