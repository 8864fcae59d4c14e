// The window system on GTK 3. The main window is a GtkWindow holding the
// class's menu bar and, below it, the 3D view: a GtkDrawingArea made a native
// X window with a GLX visual, which the graphics device draws into.
//
// Messages: GTK's signals are handed to the window procedure as they come,
// from whichever main loop runs (the program's own or the nested loop of a
// message box or dialog), as the desktop the game was written for delivers
// them. Posted messages (commands chosen in a menu, WM_QUIT) wait in a queue
// that the program's message loop takes them from; once the quit is posted,
// the loop takes only that, and whatever else waits is dropped.
#include "platform/gtk/gtk_window_system.h"

#include <epoxy/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/gtk/gtk_window.h"
#include "platform/gtk/gtk_window_style.h"
#include "platform/native_surface.h"
#include "platform/text_encoding.h"
#include "platform/window_frame.h"
#include "resources/resource_table.h"

namespace platform {

// The items are borrowed from the resource template, which must outlive the menu. Submenus belong
// to the menu they were taken from and end with it.
struct Menu {
    const resources::MenuItem* items = nullptr;
    std::size_t count = 0;
    std::vector<std::unique_ptr<Menu>> popups;  // filled by GetSubMenu
};

namespace gtk {
namespace {

// The record outlives its GTK widgets: timers, signal handlers, menu commands and queued messages
// hold plain pointers to it, so DestroyWindow marks it destroyed and clears its widget pointers
// instead of freeing it.
struct MainWindow final : Window {
    WindowProc proc = nullptr;
    GtkWidget* view = nullptr;
    // The outer size asked for at creation. The client size is worked out from it wherever it is
    // needed, not read back from GTK.
    int outerWidth = 0;
    int outerHeight = 0;
    bool active = false;
    bool iconified = false;
    int menusOpen = 0;  // a menu's grab takes the focus, not the activation
    bool destroyed = false;
};

struct Timer {
    MainWindow* window;
    unsigned id;
};

// How signal handlers and free functions without a service pointer reach the queue and the
// windows. The constructor sets it.
GtkWindowSystem* g_system = nullptr;

// Null for a null handle and for a window of another service, such as a dialog; Send takes that
// null and answers 0.
MainWindow* AsMain(WindowHandle window) { return dynamic_cast<MainWindow*>(window); }

// The one way into the window procedure. The destroyed test keeps late signals, ticks and queued
// messages from a window that has had its WM_DESTROY.
MessageResult Send(MainWindow* window, unsigned message, WParam wParam, LParam lParam) {
    if (window == nullptr || window->proc == nullptr || window->destroyed) return 0;
    return window->proc(window, message, wParam, lParam);
}

// Virtual-key codes of the keys the program may see.
WParam VirtualKey(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Escape: return 27;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: return 13;
        case GDK_KEY_space: return 32;
        default: break;
    }
    // Both cases of a letter give one code, so 'a' and 'A' are 65. Keypad digits have keyvals of
    // their own and fall through to 0, which OnKeyRelease does not report.
    const guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return upper;
    return 0;
}

// Reports the record, not GTK's state, so active and iconified must be up to date before the call.
void SendActivation(MainWindow* window) {
    Send(window, WM_ACTIVATE, MakeWParam(window->active ? WA_ACTIVE : WA_INACTIVE, window->iconified ? 1u : 0u), 0);
}

void OnActiveChanged(GtkWindow* toplevel, GParamSpec*, gpointer data) {
    auto* window = static_cast<MainWindow*>(data);
    const bool active = gtk_window_is_active(toplevel) != FALSE;
    // Only a real change is sent. While a menu is open a loss of focus is passed over and active
    // stays true, so the focus coming back sends nothing either.
    if (active == window->active || (!active && window->menusOpen > 0)) return;
    window->active = active;
    SendActivation(window);
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto* window = static_cast<MainWindow*>(data);
    window->iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    // Minimising deactivates the window from here, with the minimised flag already set. When GTK's
    // own focus change follows, OnActiveChanged finds active false and sends no second message.
    if (window->iconified && window->active) {
        window->active = false;
        SendActivation(window);
    }
    return FALSE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    Send(static_cast<MainWindow*>(data), WM_CLOSE, 0, 0);
    return TRUE;  // the procedure decides; its default handling destroys the window
}

// FALSE lets GTK go on handling the key after the procedure has seen it.
gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
    const WParam key = VirtualKey(event->keyval);
    if (key != 0) Send(static_cast<MainWindow*>(data), WM_KEYUP, key, 0);
    return FALSE;
}

// x goes in the low 16 bits and y in the high 16, fractions cut off: (10.9, 20) gives 20 * 65536 +
// 10 = 1310730. A negative coordinate keeps its low 16 bits, so -1 is 0xFFFF and the reader must
// sign-extend each half.
LParam PackPoint(double x, double y) {
    const auto px = static_cast<unsigned>(static_cast<int>(x)) & 0xFFFFu;
    const auto py = static_cast<unsigned>(static_cast<int>(y)) & 0xFFFFu;
    return static_cast<LParam>(px | (py << 16));
}

// The event's coordinates are relative to the view's own window, so they serve as client
// coordinates without a shift.
gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    Send(static_cast<MainWindow*>(data), WM_MOUSEMOVE, 0, PackPoint(event->x, event->y));
    return TRUE;
}

// GDK adds a double-press event after the second plain press; dropping it leaves the procedure
// with exactly the two presses. Buttons other than left and right are swallowed without a message.
gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    // A double click is two presses here, as the window class asks for no
    // double-click messages.
    if (event->type != GDK_BUTTON_PRESS) return TRUE;
    auto* window = static_cast<MainWindow*>(data);
    if (event->button == GDK_BUTTON_PRIMARY) {
        Send(window, WM_LBUTTONDOWN, 0, PackPoint(event->x, event->y));
    } else if (event->button == GDK_BUTTON_SECONDARY) {
        Send(window, WM_RBUTTONDOWN, 0, PackPoint(event->x, event->y));
    }
    return TRUE;
}

// The graphics device paints the view; GTK must not paint over it.
gboolean OnViewDraw(GtkWidget*, cairo_t*, gpointer) { return TRUE; }

gboolean OnTimer(gpointer data) {
    const auto* timer = static_cast<Timer*>(data);
    // Destroying a window does not touch its timers; each source removes itself at its first tick
    // afterwards.
    if (timer->window->destroyed) return G_SOURCE_REMOVE;
    Send(timer->window, WM_TIMER, timer->id, 0);
    return G_SOURCE_CONTINUE;
}

// Its address is the signal data of a menu bar item, so it is held by pointer: a growing vector
// moves the pointers, not the records.
struct MenuCommand {
    MainWindow* window;
    int command;
};

// Posted, not sent: the procedure runs the command from the program's message loop and not from
// inside GTK's menu handling.
void OnMenuBarItem(GtkMenuItem*, gpointer data) {
    const auto* command = static_cast<MenuCommand*>(data);
    g_system->PostMessage(command->window, WM_COMMAND, static_cast<WParam>(command->command), 0);
}

// The X visual of a double-buffered RGBA GLX frame buffer configuration with
// a depth buffer, for the 3D view; null when GLX has none.
GdkVisual* FindGlxVisual(GdkScreen* screen) {
    GdkDisplay* display = gdk_screen_get_display(screen);
    // GLX needs an X display; on another GDK backend the view keeps its default visual.
    if (!GDK_IS_X11_DISPLAY(display)) return nullptr;
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    // Name and value pairs ended by None. The colour and depth sizes are minimums, so a deeper
    // buffer also matches.
    const int attributes[] = {
        GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
        GLX_DEPTH_SIZE, 16, GLX_DOUBLEBUFFER, True, None,
    };
    int count = 0;
    GLXFBConfig* configs =
        glXChooseFBConfig(xdisplay, gdk_x11_screen_get_screen_number(screen), attributes, &count);
    if (configs == nullptr) return nullptr;
    GdkVisual* visual = nullptr;
    // The first configuration whose visual GDK knows wins; one without an X visual is passed over.
    // The GdkVisual belongs to GDK and stays valid after the X data is freed.
    for (int i = 0; i < count && visual == nullptr; ++i) {
        XVisualInfo* info = glXGetVisualFromFBConfig(xdisplay, configs[i]);
        if (info == nullptr) continue;
        visual = gdk_x11_screen_lookup_visual(screen, info->visualid);
        XFree(info);
    }
    XFree(configs);
    return visual;
}

// Fills the surface only on success. It needs the view realized, which CreateWindow sees to before
// it returns the handle.
bool QueryNativeSurface(WindowHandle handle, NativeSurface* surface) {
    MainWindow* window = AsMain(handle);
    if (window == nullptr || window->view == nullptr || window->destroyed) return false;
    GdkWindow* gdkWindow = gtk_widget_get_window(window->view);
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return false;
    surface->display = gdk_x11_display_get_xdisplay(gdk_window_get_display(gdkWindow));
    surface->window = gdk_x11_window_get_xid(gdkWindow);
    surface->width = ClientWidth(window->outerWidth);
    surface->height = ClientHeight(window->outerHeight);
    return true;
}

// Declared ahead because a popup item makes MakeMenuItem and AppendItems call each other, one
// round for each level of submenu.
void AppendItems(GtkWidget* shell, const resources::MenuItem* items, std::size_t count, MainWindow* owner,
                 std::vector<std::unique_ptr<MenuCommand>>& commands, int* chosen);

// Counts the window's open menus, so that their grab does not read as the
// window losing the activation.
void TrackMenuOpen(GtkWidget* menu, MainWindow* owner) {
    // Each level counts for itself: a menu with one of its submenus open makes 2, and the count is
    // 0 again only when both are hidden.
    g_signal_connect(menu, "show", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         ++static_cast<MainWindow*>(data)->menusOpen;
                     }),
                     owner);
    g_signal_connect(menu, "hide", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto* window = static_cast<MainWindow*>(data);
                         if (window->menusOpen > 0) --window->menusOpen;
                     }),
                     owner);
}

// chosen picks the route of a command. Null means the menu bar: the item gets a record in
// commands, which must live as long as the widget. Otherwise the item writes its command to
// *chosen and commands is left alone. Submenus are built with the same route as their parent.
GtkWidget* MakeMenuItem(const resources::MenuItem& item, MainWindow* owner,
                        std::vector<std::unique_ptr<MenuCommand>>& commands, int* chosen) {
    using Kind = resources::MenuItem::Kind;
    if (item.kind == Kind::Separator) return gtk_separator_menu_item_new();
    GtkWidget* widget = gtk_menu_item_new_with_mnemonic(MnemonicLabel(item.text).c_str());
    if (item.kind == Kind::Popup) {
        GtkWidget* submenu = gtk_menu_new();
        TrackMenuOpen(submenu, owner);
        AppendItems(submenu, item.items.data(), item.items.size(), owner, commands, chosen);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
        return widget;
    }
    if (chosen != nullptr) {
        // A popup being tracked: remember the choice, the tracker sends it.
        g_object_set_data(G_OBJECT(widget), "quorvane-command", GINT_TO_POINTER(item.command));
        g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem* menuItem, gpointer data) {
                             *static_cast<int*>(data) = GPOINTER_TO_INT(
                                 g_object_get_data(G_OBJECT(menuItem), "quorvane-command"));
                         }),
                         chosen);
    } else {
        commands.push_back(std::make_unique<MenuCommand>(MenuCommand{owner, item.command}));
        g_signal_connect(widget, "activate", G_CALLBACK(OnMenuBarItem), commands.back().get());
    }
    return widget;
}

void AppendItems(GtkWidget* shell, const resources::MenuItem* items, std::size_t count, MainWindow* owner,
                 std::vector<std::unique_ptr<MenuCommand>>& commands, int* chosen) {
    for (std::size_t i = 0; i < count; ++i) {
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), MakeMenuItem(items[i], owner, commands, chosen));
    }
}

}  // namespace

// classes and classNames run in parallel, one index for both. Windows, timers and commands are
// only ever added, since GTK callbacks hold pointers into them; posted holds messages oldest
// first, and quit stays set once it is set.
struct GtkWindowSystem::State {
    std::vector<WindowClass> classes;
    std::vector<std::string> classNames;
    std::vector<std::unique_ptr<MainWindow>> windows;
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<MenuCommand>> commands;
    std::deque<Message> posted;
    bool quit = false;
};

GtkWindowSystem::GtkWindowSystem() : state_(std::make_unique<State>()) { g_system = this; }

GtkWindowSystem::~GtkWindowSystem() {
    // The test keeps the end of an older service from clearing the pointer of a newer one.
    if (g_system == this) g_system = nullptr;
}

bool GtkWindowSystem::RegisterClass(const WindowClass& windowClass) {
    if (windowClass.className == nullptr || windowClass.windowProc == nullptr) return false;
    for (const std::string& name : state_->classNames) {
        if (name == windowClass.className) return false;
    }
    // Without the memory for it the class is not registered.
    try {
        state_->classNames.emplace_back(windowClass.className);
        state_->classes.push_back(windowClass);
    } catch (const std::bad_alloc&) {
        if (state_->classNames.size() > state_->classes.size()) state_->classNames.pop_back();
        return false;
    }
    return true;
}

bool GtkWindowSystem::UnregisterClass(const char* className, InstanceHandle) {
    if (className == nullptr) return false;
    for (std::size_t i = 0; i < state_->classNames.size(); ++i) {
        if (state_->classNames[i] == className) {
            // Both vectors lose the same index, or later names would pair with the wrong class.
            // Windows already made keep working, as they hold their own copy of the procedure.
            state_->classNames.erase(state_->classNames.begin() + static_cast<std::ptrdiff_t>(i));
            state_->classes.erase(state_->classes.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

WindowHandle GtkWindowSystem::CreateWindow(unsigned, const char* className, const char* caption, unsigned style, int x,
                                           int y, int width, int height, WindowHandle) {
    const WindowClass* windowClass = nullptr;
    for (std::size_t i = 0; i < state_->classNames.size(); ++i) {
        if (className != nullptr && state_->classNames[i] == className) windowClass = &state_->classes[i];
    }
    if (windowClass == nullptr) return nullptr;

    // Without the memory for the window's record there is no window; nothing
    // of GTK's is made before it.
    MainWindow* w = new (std::nothrow) MainWindow;
    if (w == nullptr) return nullptr;
    try {
        state_->windows.emplace_back(w);
    } catch (const std::bad_alloc&) {
        delete w;
        return nullptr;
    }
    w->proc = windowClass->windowProc;
    w->outerWidth = width;
    w->outerHeight = height;

    w->toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* toplevel = GTK_WINDOW(w->toplevel);
    gtk_window_set_title(toplevel, text::Cp932ToUtf8(caption != nullptr ? caption : "").c_str());
    ApplyWindowStyle(toplevel, style);
    gtk_window_set_gravity(toplevel, GDK_GRAVITY_NORTH_WEST);
    gtk_window_move(toplevel, x, y);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(w->toplevel), box);
    if (const resources::MenuTemplate* menu = resources::FindMenu(windowClass->menuName)) {
        GtkWidget* bar = gtk_menu_bar_new();
        AppendItems(bar, menu->items.data(), menu->items.size(), w, state_->commands, nullptr);
        gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    }

    w->view = gtk_drawing_area_new();
    gtk_widget_set_size_request(w->view, ClientWidth(width), ClientHeight(height));
    if (GdkVisual* visual = FindGlxVisual(gtk_widget_get_screen(w->view))) gtk_widget_set_visual(w->view, visual);
    gtk_widget_set_app_paintable(w->view, TRUE);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    gtk_widget_set_double_buffered(w->view, FALSE);
#pragma GCC diagnostic pop
    gtk_widget_add_events(w->view, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
    gtk_box_pack_start(GTK_BOX(box), w->view, FALSE, FALSE, 0);
    g_object_set_data(G_OBJECT(w->toplevel), kClientAreaKey, w->view);

    g_signal_connect(w->toplevel, "notify::is-active", G_CALLBACK(OnActiveChanged), w);
    g_signal_connect(w->toplevel, "window-state-event", G_CALLBACK(OnWindowState), w);
    g_signal_connect(w->toplevel, "delete-event", G_CALLBACK(OnDelete), w);
    g_signal_connect(w->toplevel, "key-release-event", G_CALLBACK(OnKeyRelease), w);
    g_signal_connect(w->view, "motion-notify-event", G_CALLBACK(OnMotion), w);
    g_signal_connect(w->view, "button-press-event", G_CALLBACK(OnButtonPress), w);
    g_signal_connect(w->view, "draw", G_CALLBACK(OnViewDraw), nullptr);

    // The view's X window exists from here on, before the window is shown,
    // so the graphics device can be made on it.
    gtk_widget_show_all(box);
    gtk_widget_realize(w->view);
    gdk_window_ensure_native(gtk_widget_get_window(w->view));
    return w;
}

void GtkWindowSystem::ShowWindow(WindowHandle window, int) {
    MainWindow* w = AsMain(window);
    if (w == nullptr || w->destroyed) return;
    gtk_widget_show_all(w->toplevel);
    gtk_window_present(GTK_WINDOW(w->toplevel));
}

void GtkWindowSystem::UpdateWindow(WindowHandle) {}

bool GtkWindowSystem::DestroyWindow(WindowHandle window) {
    MainWindow* w = AsMain(window);
    // Any handle that is not a main window takes this branch.
    if (w == nullptr) {
        // A dialog of another GTK service: its own destroy handler cleans up.
        if (window == nullptr || window->toplevel == nullptr) return false;
        GtkWidget* toplevel = window->toplevel;
        // Cleared before the destroy, so a handler that runs inside it sees the window as gone and
        // a second call returns false.
        window->toplevel = nullptr;
        gtk_widget_destroy(toplevel);
        return true;
    }
    if (w->destroyed) return false;
    // The message goes out first, while the widgets exist and Send still lets it through. The flag
    // is set before gtk_widget_destroy, so signals raised during the teardown do not reach the
    // procedure.
    Send(w, WM_DESTROY, 0, 0);
    w->destroyed = true;
    GtkWidget* toplevel = w->toplevel;
    w->toplevel = nullptr;
    w->view = nullptr;
    gtk_widget_destroy(toplevel);
    return true;
}

bool GtkWindowSystem::SetTimer(WindowHandle window, unsigned id, unsigned milliseconds) {
    MainWindow* w = AsMain(window);
    if (w == nullptr || w->destroyed) return false;
    // The record's address goes to the source, so it is kept in the state by pointer, where later
    // timers cannot move it.
    state_->timers.push_back(std::make_unique<Timer>(Timer{w, id}));
    GSource* source = g_timeout_source_new(milliseconds);
    // Ticks go on inside the nested loop of a box opened from a tick.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_callback(source, OnTimer, state_->timers.back().get(), nullptr);
    g_source_attach(source, nullptr);
    // The main context holds its own reference once the source is attached, so the timer runs on
    // after this one is dropped.
    g_source_unref(source);
    return true;
}

// Takes nothing out of the queue; GetMessage does that.
bool GtkWindowSystem::PeekMessage(Message* message) {
    if (state_->quit) {
        if (message != nullptr) *message = Message{nullptr, WM_QUIT, 0, 0};
        return true;
    }
    if (!state_->posted.empty()) {
        if (message != nullptr) *message = state_->posted.front();
        return true;
    }
    if (g_main_context_pending(nullptr)) {
        // Pending GTK work is reported as an empty message, so that the caller goes on to
        // GetMessage, whose iteration delivers it.
        if (message != nullptr) *message = Message{};
        return true;
    }
    return false;
}

bool GtkWindowSystem::GetMessage(Message* message) {
    Message taken{};
    if (state_->quit) {
        // The program is ending: what still waits (a command from the bus
        // that came while the quit was being confirmed, say) is dropped, so
        // no window opens after the player has chosen to quit.
        state_->posted.clear();
        taken = Message{nullptr, WM_QUIT, 0, 0};
    } else if (!state_->posted.empty()) {
        taken = state_->posted.front();
        state_->posted.pop_front();
    } else {
        // GTK's events go to the window procedure from inside this call; what
        // is left for the caller to dispatch is an empty message.
        g_main_context_iteration(nullptr, TRUE);
    }
    if (message != nullptr) *message = taken;
    return taken.message != WM_QUIT;
}

void GtkWindowSystem::TranslateMessage(const Message&) {}

MessageResult GtkWindowSystem::DispatchMessage(const Message& message) {
    // The events behind an empty message have already reached the procedure inside GetMessage.
    if (message.message == WM_NULL) return 0;
    return Send(AsMain(message.window), message.message, message.wParam, message.lParam);
}

void GtkWindowSystem::PostQuitMessage(int) {
    state_->quit = true;
    // Wakes a GetMessage that is blocked in its iteration, so that the loop comes round and sees
    // the flag.
    g_main_context_wakeup(nullptr);
}

void GtkWindowSystem::PostMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (state_->quit) return;  // nothing is handled any more
    state_->posted.push_back(Message{window, message, wParam, lParam});
    g_main_context_wakeup(nullptr);
}

MessageResult GtkWindowSystem::SendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    return Send(AsMain(window), message, wParam, lParam);
}

// The end of the close path: OnDelete sends WM_CLOSE, a procedure that agrees passes it here, and
// DestroyWindow sends WM_DESTROY.
MessageResult GtkWindowSystem::DefWindowProc(WindowHandle window, unsigned message, WParam, LParam) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

// In screen coordinates, the kind TrackPopupMenu takes; (0, 0) without a display.
ScreenPoint GtkWindowSystem::GetCursorPos() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return {};
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return {x, y};
}

WindowRect GtkWindowSystem::GetWindowRect(WindowHandle window) {
    MainWindow* w = AsMain(window);
    if (w == nullptr || w->destroyed) return {};
    // The outer rectangle is measured from the client area, so that a point
    // of the view is always the frame metrics away from the outer corner,
    // whatever the desktop's own decorations are.
    int x = 0;
    int y = 0;
    if (GdkWindow* view = gtk_widget_get_window(w->view)) gdk_window_get_origin(view, &x, &y);
    // A view at screen x 100 puts left at 100 - kClientLeft, and right is left plus the outer
    // width from creation.
    const int left = x - kClientLeft;
    const int top = y - kClientTop;
    return {left, top, left + w->outerWidth, top + w->outerHeight};
}

MenuHandle GtkWindowSystem::LoadMenu(InstanceHandle, const char* menuName) {
    const resources::MenuTemplate* menu = resources::FindMenu(menuName);
    if (menu == nullptr) return nullptr;
    // The caller owns this menu and ends it with DestroyMenu.
    return new Menu{menu->items.data(), menu->items.size(), {}};
}

MenuHandle GtkWindowSystem::GetSubMenu(MenuHandle menu, int position) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->count) return nullptr;
    const resources::MenuItem& item = menu->items[position];
    if (item.kind != resources::MenuItem::Kind::Popup) return nullptr;
    // Each call makes a new record, owned by the parent. The result must not go to DestroyMenu, or
    // the parent would delete it a second time.
    menu->popups.push_back(std::make_unique<Menu>(Menu{item.items.data(), item.items.size(), {}}));
    return menu->popups.back().get();
}

// Shows the popup at a screen position and waits in a nested loop until it closes, so timers and
// drawing go on under it. The choice arrives later as a posted WM_COMMAND; true means the menu was
// tracked, not that something was chosen.
bool GtkWindowSystem::TrackPopupMenu(MenuHandle popup, unsigned, int x, int y, WindowHandle owner) {
    MainWindow* w = AsMain(owner);
    if (popup == nullptr || w == nullptr || w->destroyed) return false;
    int chosen = 0;
    // Stays empty, as a non-null chosen sends the items down the other route.
    std::vector<std::unique_ptr<MenuCommand>> unused;
    GtkWidget* menu = gtk_menu_new();
    TrackMenuOpen(menu, w);
    AppendItems(menu, popup->items, popup->count, w, unused, &chosen);
    // GtkMenu shows its items here but not itself; the popup call below does that.
    gtk_widget_show_all(menu);
    gtk_menu_attach_to_widget(GTK_MENU(menu), w->view, nullptr);

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // Quitting only marks the loop: the event being handled finishes first, so an item activated
    // by the same click still writes its command.
    g_signal_connect_swapped(menu, "deactivate", G_CALLBACK(g_main_loop_quit), loop);
    int originX = 0;
    int originY = 0;
    GdkWindow* viewWindow = gtk_widget_get_window(w->view);
    gdk_window_get_origin(viewWindow, &originX, &originY);
    // The popup wants a place relative to the view: screen x 500 with the view at 420 becomes 80.
    const GdkRectangle at{x - originX, y - originY, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), viewWindow, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                           nullptr);
    // If the menu could not be popped up it sends no deactivate, and the loop would then wait for
    // ever.
    if (gtk_widget_get_visible(menu)) g_main_loop_run(loop);
    g_main_loop_unref(loop);
    // Must come before the return, as the items hold the address of the local chosen.
    gtk_widget_destroy(menu);

    // 0 stands for no choice. The window may have been destroyed during the loop; its record is
    // still there, and Send then drops the command.
    if (chosen != 0) PostMessage(w, WM_COMMAND, static_cast<WParam>(chosen), 0);
    return true;
}

bool GtkWindowSystem::DestroyMenu(MenuHandle menu) {
    delete menu;
    return menu != nullptr;
}

WindowHandle MainWindowOfProgram() { return g_system != nullptr ? g_system->FirstOpenWindow() : nullptr; }

bool IsCommandPosted(unsigned command) {
    // Looks only at messages still in the queue; once GetMessage has taken the command this is
    // false.
    if (g_system == nullptr) return false;
    return g_system->IsPosted(g_system->FirstOpenWindow(), WM_COMMAND, static_cast<WParam>(command));
}

bool GtkWindowSystem::IsPosted(WindowHandle window, unsigned message, WParam wParam) const {
    for (const Message& posted : state_->posted) {
        // lParam is not compared.
        if (posted.window == window && posted.message == message && posted.wParam == wParam) return true;
    }
    return false;
}

WindowHandle GtkWindowSystem::FirstOpenWindow() const {
    // Goes in order of creation, so with the first window destroyed the second becomes the
    // program's main window.
    for (const auto& window : state_->windows) {
        if (!window->destroyed) return window.get();
    }
    return nullptr;
}

void GtkWindowCaption::SetCaption(WindowHandle window, const char* text) {
    // Works for any layer window, dialogs included; a null or destroyed one is passed over. Null
    // text clears the title.
    if (GtkWindow* toplevel = ToplevelOf(window)) {
        gtk_window_set_title(toplevel, text::Cp932ToUtf8(text != nullptr ? text : "").c_str());
    }
}

void InstallWindowSystem(GtkWindowSystem& system) {
    // Static, since the caption service is registered by address and must outlast this call; the
    // system passed in must do the same.
    static GtkWindowCaption caption;
    SetWindowSystem(&system);
    SetWindowCaptionService(&caption);
    SetNativeSurfaceQuery(QueryNativeSurface);
}

}  // namespace gtk
}  // namespace platform
