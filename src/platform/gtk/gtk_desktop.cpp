#include "platform/gtk/gtk_desktop.h"

#include "platform/gtk/desktop_locale.h"
#include "platform/gtk/gtk_dialog_service.h"
#include "platform/gtk/gtk_file_chooser.h"
#include "platform/gtk/gtk_message_box.h"
#include "platform/gtk/gtk_window_system.h"

#include <gtk/gtk.h>

namespace platform::gtk {

bool InstallDesktop(int* argc, char*** argv) {
    // The 3D view is a native X window with a GLX context of its own.
    gdk_set_allowed_backends("x11");
    UseDesktopLocale();
    gtk_disable_setlocale();
    if (!gtk_init_check(argc, argv)) return false;
    static GtkWindowSystem windowSystem;
    static GtkMessageBox messageBox;
    InstallWindowSystem(windowSystem);
    SetMessageBoxService(&messageBox);
    static GtkOpenFileDialog fileChooser;
    SetFileChooserService(&fileChooser);
    InstallDialogService();
    return true;
}

}  // namespace platform::gtk
