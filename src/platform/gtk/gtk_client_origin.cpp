/*
 * Gives the screen position of a window's client area: the area's offset within its toplevel,
 * added to the toplevel's GDK origin.
 */
#include "platform/gtk/gtk_window.h"

namespace platform::gtk {

bool ClientOrigin(WindowHandle window, int* x, int* y) {
    GtkWindow* toplevel = ToplevelOf(window);
    if (toplevel == nullptr) return false;
    auto* area = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(toplevel), kClientAreaKey));
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(toplevel));
    // A toplevel has no GdkWindow until it is realized; a call before that fails and leaves x and
    // y untouched.
    if (area == nullptr || gdkWindow == nullptr) return false;
    int areaX = 0;
    int areaY = 0;
    if (!gtk_widget_translate_coordinates(area, GTK_WIDGET(toplevel), 0, 0, &areaX, &areaY)) return false;
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gdkWindow, &originX, &originY);
    if (x != nullptr) *x = originX + areaX;
    if (y != nullptr) *y = originY + areaY;
    return true;
}

}  // namespace platform::gtk
