/*
 * Translates a window style into window manager hints and keeps them on a GtkWindow. The style is
 * stored on the widget itself and one realize handler reads it back each time, so a new style
 * replaces the old without a second handler. The function and decoration hints need a realized
 * window; the resizable and deletable flags are set at once.
 */
#include "platform/gtk/gtk_window_style.h"

#include "platform/window_styles.h"

namespace platform::gtk {
namespace {

constexpr char kStyleKey[] = "quorvane-window-style";
constexpr char kHookedKey[] = "quorvane-window-style-hooked";

void SetHints(GtkWidget* widget, gpointer) {
    GdkWindow* window = gtk_widget_get_window(widget);
    // Not realized yet: the realize handler comes back here once the window exists.
    if (window == nullptr) return;
    const FrameHints hints =
        FrameHintsOf(static_cast<unsigned>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), kStyleKey))));
    gdk_window_set_functions(window, hints.functions);
    gdk_window_set_decorations(window, hints.decorations);
}

}  // namespace

FrameHints FrameHintsOf(unsigned style) {
    // All bits of the mask must be set; part of them makes no caption.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    const bool sizing = (style & WS_THICKFRAME) != 0;
    // The caption's buttons come with its system menu.
    const bool systemMenu = caption && (style & WS_SYSMENU) != 0;
    // Without a system menu these bits count for nothing: WS_THICKFRAME | WS_MINIMIZEBOX gives a
    // border and resizing, no minimise button.
    const bool minimize = systemMenu && (style & WS_MINIMIZEBOX) != 0;
    const bool maximize = systemMenu && (style & WS_MAXIMIZEBOX) != 0;

    unsigned functions = 0;
    unsigned decorations = 0;
    if (caption || sizing) decorations |= GDK_DECOR_BORDER;
    if (caption) {
        functions |= GDK_FUNC_MOVE;
        decorations |= GDK_DECOR_TITLE;
    }
    if (sizing) {
        functions |= GDK_FUNC_RESIZE;
        decorations |= GDK_DECOR_RESIZEH;
    }
    if (systemMenu) {
        functions |= GDK_FUNC_CLOSE;
        decorations |= GDK_DECOR_MENU;
    }
    if (minimize) {
        functions |= GDK_FUNC_MINIMIZE;
        decorations |= GDK_DECOR_MINIMIZE;
    }
    if (maximize) {
        functions |= GDK_FUNC_MAXIMIZE;
        decorations |= GDK_DECOR_MAXIMIZE;
    }
    return {static_cast<GdkWMFunction>(functions), static_cast<GdkWMDecoration>(decorations), sizing, systemMenu};
}

void ApplyWindowStyle(GtkWindow* window, unsigned style) {
    if (window == nullptr) return;
    const FrameHints hints = FrameHintsOf(style);
    gtk_window_set_resizable(window, hints.resizable);
    gtk_window_set_deletable(window, hints.deletable);
    g_object_set_data(G_OBJECT(window), kStyleKey, GUINT_TO_POINTER(style));
    if (g_object_get_data(G_OBJECT(window), kHookedKey) == nullptr) {
        g_object_set_data(G_OBJECT(window), kHookedKey, GINT_TO_POINTER(1));
        g_signal_connect_after(window, "realize", G_CALLBACK(SetHints), nullptr);
    }
    // A window already realized sends no signal now, so its hints are set here, from the style
    // stored above.
    if (gtk_widget_get_realized(GTK_WIDGET(window))) SetHints(GTK_WIDGET(window), nullptr);
}

}  // namespace platform::gtk
