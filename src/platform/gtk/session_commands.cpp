// The commands that no menu sends, reachable from other programs of the same
// user over the session bus:
//
//   gdbus call --session --dest org.quorvane.Quorvane
//       --object-path /org/quorvane/Quorvane
//       --method org.quorvane.Quorvane.ImportScenario     (command 300)
//   the same with --method org.quorvane.Quorvane.OpenMovieWindow (312)
//
// A call is answered at once and the command is posted to the main window,
// so that a dialog it opens does not hold the caller's reply. Calls from a
// connection of another user are refused. A call that comes while the same
// command waits to be handled, or while the window it opened (the import's
// file chooser, the movie window) is open, is merged into it: that window
// comes to the front and no second one opens. Once the program is quitting
// a posted command is dropped (see the window system).
#include "platform/gtk/gtk_desktop.h"
#include "platform/gtk/gtk_dialog_service.h"
#include "platform/gtk/gtk_window.h"
#include "platform/gtk/gtk_window_system.h"
#include "resources/command_ids.h"

#include <gio/gio.h>
#include <unistd.h>

namespace platform::gtk {
namespace {

constexpr const char* kBusName = "org.quorvane.Quorvane";
constexpr const char* kObjectPath = "/org/quorvane/Quorvane";
constexpr const char* kInterfaceXml =
    "<node>"
    "  <interface name='org.quorvane.Quorvane'>"
    "    <method name='ImportScenario'/>"
    "    <method name='OpenMovieWindow'/>"
    "  </interface>"
    "</node>";

GDBusNodeInfo* g_node = nullptr;

// Whether the calling connection belongs to this process's user.
bool FromSameUser(GDBusConnection* connection, const char* sender) {
    if (sender == nullptr) return false;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, &error);
    if (reply == nullptr) {
        g_clear_error(&error);
        return false;
    }
    guint32 uid = 0;
    g_variant_get(reply, "(u)", &uid);
    g_variant_unref(reply);
    return uid == static_cast<guint32>(::getuid());
}

// The window an earlier call of the command opened that is open still, or
// null.
GtkWindow* OpenWindowOf(int command) {
    if (command == resources::IDM_IMPORT_SCENARIO) {
        GtkWindow* chooser = nullptr;
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item != nullptr; item = item->next) {
            if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                chooser = GTK_WINDOW(item->data);
            }
        }
        g_list_free(toplevels);
        return chooser;
    }
    if (command == resources::IDM_MOVIE_WINDOW) {
        const auto* dialogs = dynamic_cast<const GtkDialogService*>(GetDialogService());
        const WindowHandle dialog = dialogs != nullptr ? dialogs->OpenModelessDialog("IDD_COOMAND") : nullptr;
        return dialog != nullptr ? ToplevelOf(dialog) : nullptr;
    }
    return nullptr;
}

void OnMethodCall(GDBusConnection* connection, const char* sender, const char*, const char*, const char* method,
                  GVariant*, GDBusMethodInvocation* invocation, gpointer) {
    if (!FromSameUser(connection, sender)) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                   "commands are taken only from the same user");
        return;
    }
    int command = 0;
    if (g_strcmp0(method, "ImportScenario") == 0) command = resources::IDM_IMPORT_SCENARIO;
    if (g_strcmp0(method, "OpenMovieWindow") == 0) command = resources::IDM_MOVIE_WINDOW;
    if (command == 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (GtkWindow* open = OpenWindowOf(command)) {
        gtk_window_present(open);
        return;
    }
    if (IsCommandPosted(static_cast<unsigned>(command))) return;
    GetWindowSystem().PostMessage(MainWindowOfProgram(), WM_COMMAND, static_cast<WParam>(command), 0);
}

// Only a bus the session names; never one started on demand for us.
bool SessionBusKnown() {
    if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    gchar* socket = g_build_filename(runtime, "bus", nullptr);
    const bool exists = g_file_test(socket, G_FILE_TEST_EXISTS) != FALSE;
    g_free(socket);
    return exists;
}

const GDBusInterfaceVTable kVTable = {OnMethodCall, nullptr, nullptr, {}};

void OnBusAcquired(GDBusConnection* connection, const char*, gpointer) {
    g_dbus_connection_register_object(connection, kObjectPath, g_node->interfaces[0], &kVTable, nullptr, nullptr,
                                      nullptr);
}

}  // namespace

void ListenForSessionCommands() {
    if (g_node != nullptr || !SessionBusKnown()) return;
    g_node = g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr);
    if (g_node == nullptr) return;
    g_bus_own_name(G_BUS_TYPE_SESSION, kBusName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, OnBusAcquired, nullptr,
                   nullptr, nullptr, nullptr);
}

}  // namespace platform::gtk
