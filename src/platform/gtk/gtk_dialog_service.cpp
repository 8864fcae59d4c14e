/*
 * Runs dialogs built from resource templates as GTK windows while their procedures keep receiving
 * Win32-style messages. State::Create finds the template, makes the record and the widgets and
 * sends WM_INITDIALOG; GTK signals then pass through small handlers into Send, which calls the
 * procedure. RunModal waits in a nested main loop until EndDialog or the window's destruction
 * quits it, while a modeless dialog lives on the program's own loop. State owns the records, and a
 * record's address is the handle callers hold, so it must outlast the callbacks that carry it.
 */
#include "platform/gtk/gtk_dialog_service.h"

// The layer's headers come before GTK's, whose TRUE and FALSE are macros.
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "platform/window_geometry.h"
#include "resources/resource_table.h"
#include "platform/gtk/gtk_child_area.h"
#include "platform/gtk/gtk_window_style.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::gtk {

namespace {

// Escape, Enter and the close box send it too, so the procedure sees them as presses of a button.
constexpr unsigned kButtonClicked = 0;  // BN_CLICKED, the high word of WM_COMMAND's wParam

// Families tried after the template's own face, by its kind.
std::string FontFamilies(const char* face) {
    // The face is converted first, so that the search for 明朝 compares UTF-8 with UTF-8.
    const std::string utf8 = text::Cp932ToUtf8(face != nullptr ? face : "");
    const bool mincho = utf8.find("明朝") != std::string::npos || utf8.find("Mincho") != std::string::npos;
    return utf8 + (mincho ? ",MS Mincho,IPAMincho,Noto Serif CJK JP,serif" : ",MS Gothic,IPAGothic,Noto Sans CJK JP,sans-serif");
}

// The font's height in pixels at 96 dots an inch, rounded as MulDiv rounds.
int PixelHeight(int pointSize) { return (std::max(pointSize, 1) * 96 + 36) / 72; }

}  // namespace

// Measures the template's font, giving the pixel sizes that the two unit conversions below scale
// by. Neither result falls below 1, so a font that measures as nothing still gives usable sizes.
DialogBaseUnits MeasureDialogBaseUnits(const char* fontFace, int pointSize) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* font = pango_font_description_from_string("");
    pango_font_description_set_family(font, FontFamilies(fontFace).c_str());
    // An absolute size is in device units, so the desktop's font scaling does not enter: 9 points
    // give (864 + 36) / 72 = 12 pixels, times PANGO_SCALE.
    pango_font_description_set_absolute_size(font, PixelHeight(pointSize) * PANGO_SCALE);

    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The metrics are asked for Japanese, so the cell height follows the fonts that draw Japanese
    // text and not just the Latin letters measured above.
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, pango_language_from_string("ja"));
    const int cell = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);

    DialogBaseUnits units;
    // For example, a width of 340 gives 340 / 26 = 13, then 14 / 2 = 7, where 340 / 52 is about
    // 6.5.
    units.x = std::max(1, (width / 26 + 1) / 2);  // the average over 52 letters, rounded
    units.y = std::max(1, cell > 0 ? cell : height);
    return units;
}

// A horizontal unit is a quarter of the base width; adding 2 rounds to nearest. With base.x 7, 50
// units give 352 / 4 = 88.
int DialogUnitsToPixelsX(int units, DialogBaseUnits base) { return (units * base.x + 2) / 4; }

// A vertical unit is an eighth of the base height, rounded by the 4: with base.y 13, 5 units give
// 69 / 8 = 8.
int DialogUnitsToPixelsY(int units, DialogBaseUnits base) { return (units * base.y + 4) / 8; }

namespace {

// One dialog's record, passed to its signal handlers as their data. It is held by unique_ptr, so
// its address stays the same when the vector of dialogs grows.
struct DialogWindow final : Window {
    GtkDialogService::State* service = nullptr;
    const resources::DialogTemplate* dialogTemplate = nullptr;
    DialogProc proc = nullptr;
    GtkWidget* area = nullptr;  // the GtkLayout over the client area
    bool modal = false;
    // Set by EndDialog; the GTK window may still exist then, whereas destroyed means that it is
    // gone.
    bool ended = false;
    bool destroyed = false;
    MessageResult result = 0;
    GMainLoop* loop = nullptr;  // a modal dialog's, while it runs
    int defaultCommand = IDOK;
};

}  // namespace

struct GtkDialogService::State {
    std::vector<std::unique_ptr<DialogWindow>> dialogs;

    // The handle is compared by address and not dereferenced, so null or an unknown handle simply
    // gives null.
    DialogWindow* Find(WindowHandle handle) const {
        for (const auto& d : dialogs) {
            if (d.get() == handle) return d.get();
        }
        return nullptr;
    }

    // Frees the record, so the pointer passed in must not be used afterwards.
    void Forget(DialogWindow* dialog) {
        dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                     [dialog](const std::unique_ptr<DialogWindow>& d) { return d.get() == dialog; }),
                      dialogs.end());
    }

    DialogWindow* Create(const char* templateName, WindowHandle owner, DialogProc proc, LParam param, bool modal);
};

namespace {

// The handlers reach the procedure through here. Once the window is destroyed, late signals are
// dropped and answered with 0.
MessageResult Send(DialogWindow* d, unsigned message, WParam wParam, LParam lParam) {
    if (d == nullptr || d->destroyed || d->proc == nullptr) return 0;
    return d->proc(d, message, wParam, lParam);
}

// Packs two values as 16-bit words, the first one low. Negative values keep their low 16 bits:
// (-1, 2) becomes 0x0002FFFF.
LParam PointParam(double x, double y) {
    const auto px = static_cast<unsigned>(static_cast<int>(x)) & 0xFFFFu;
    const auto py = static_cast<unsigned>(static_cast<int>(y)) & 0xFFFFu;
    return static_cast<LParam>(px | (py << 16));
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* d = static_cast<DialogWindow*>(data);
    // The close box: WM_CLOSE, whose default handling is the cancel command.
    if (Send(d, WM_CLOSE, 0, 0) == 0) Send(d, WM_COMMAND, MakeWParam(IDCANCEL, kButtonClicked), 0);
    return TRUE;  // the procedure decides whether the dialog goes
}

void OnDestroy(GtkWidget*, gpointer data) {
    auto* d = static_cast<DialogWindow*>(data);
    // WM_DESTROY must go out before the flag is set, since Send drops whatever comes after it.
    Send(d, WM_DESTROY, 0, 0);
    d->destroyed = true;
    d->toplevel = nullptr;
    d->area = nullptr;
    // A window destroyed without EndDialog still releases RunModal, which then returns the result
    // as it stands, 0 by default.
    if (d->loop != nullptr) g_main_loop_quit(d->loop);
    // A modal record is left for RunModal, which has yet to read its result. A modeless one is
    // freed from an idle callback, because Create or Send may still be using it further up the
    // stack.
    if (!d->modal) {
        // A modeless dialog's record goes once GTK is done with the window.
        g_idle_add(
            [](gpointer p) -> gboolean {
                auto* dialog = static_cast<DialogWindow*>(p);
                dialog->service->Forget(dialog);
                return G_SOURCE_REMOVE;
            },
            d);
    }
}

gboolean OnDraw(GtkWidget*, cairo_t*, gpointer data) {
    Send(static_cast<DialogWindow*>(data), WM_PAINT, 0, 0);
    return FALSE;  // and the items draw as usual
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    Send(static_cast<DialogWindow*>(data), WM_MOUSEMOVE, 0, PointParam(event->x, event->y));
    return FALSE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    // GDK reports a double click as an extra event besides the plain presses; skipping that one
    // keeps to one message per press.
    if (event->type != GDK_BUTTON_PRESS) return FALSE;
    // The middle button and any extra ones count as the left.
    const unsigned message = event->button == 3 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    Send(static_cast<DialogWindow*>(data), message, 0, PointParam(event->x, event->y));
    return FALSE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    // This runs before the window's own key handling, and TRUE stops that handling, so Enter sends
    // the default command even when another button has the focus.
    auto* d = static_cast<DialogWindow*>(data);
    if (event->keyval == GDK_KEY_Escape) {
        Send(d, WM_COMMAND, MakeWParam(IDCANCEL, kButtonClicked), 0);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) {
        Send(d, WM_COMMAND, MakeWParam(static_cast<unsigned>(d->defaultCommand), kButtonClicked), 0);
        return TRUE;
    }
    return FALSE;
}

gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data) {
    Send(static_cast<DialogWindow*>(data), WM_ACTIVATE, event->in != 0 ? WA_ACTIVE : WA_INACTIVE, 0);
    return FALSE;
}

void OnSize(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    Send(static_cast<DialogWindow*>(data), WM_SIZE, 0, PointParam(allocation->width, allocation->height));
}

void OnClicked(GtkButton* button, gpointer data) {
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "dialog-item-id"));
    Send(static_cast<DialogWindow*>(data), WM_COMMAND, MakeWParam(static_cast<unsigned>(id), kButtonClicked), 0);
}

// The template's font for an item's text.
void ApplyFont(GtkWidget* widget, const resources::DialogTemplate& t) {
    // The comma-separated list becomes a CSS list with each name in quotes, as names may contain
    // spaces: A,B turns into "A", "B".
    const std::string families = FontFamilies(t.fontFace);
    std::string css = "* { font-family: ";
    std::size_t start = 0;
    while (start <= families.size()) {
        const std::size_t comma = families.find(',', start);
        const std::string family = families.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (start != 0) css += ", ";
        css += "\"" + family + "\"";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    css += "; font-size: " + std::to_string(PixelHeight(t.pointSize)) + "px; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context holds its own reference to the provider.
    g_object_unref(provider);
}

void AddItems(DialogWindow* d, DialogBaseUnits units) {
    const resources::DialogTemplate& t = *d->dialogTemplate;
    for (const resources::DialogItem& item : t.items) {
        GtkWidget* widget = nullptr;
        if (item.kind == resources::DialogItem::Kind::PushButton) {
            widget = gtk_button_new_with_mnemonic(MnemonicLabel(item.text).c_str());
            g_object_set_data(G_OBJECT(widget), "dialog-item-id", GINT_TO_POINTER(item.id));
            g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), d);
            // With several default buttons the last one wins; with none, Enter sends IDOK.
            if ((item.style & resources::BS_DEFPUSHBUTTON) != 0) d->defaultCommand = item.id;
        } else {
            widget = gtk_label_new(text::Cp932ToUtf8(item.text != nullptr ? item.text : "").c_str());
            gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        }
        ApplyFont(widget, t);
        // A size request is a minimum: an item whose text needs more room grows beyond the
        // template's size.
        gtk_widget_set_size_request(widget, DialogUnitsToPixelsX(item.width, units),
                                    DialogUnitsToPixelsY(item.height, units));
        gtk_layout_put(GTK_LAYOUT(d->area), widget, DialogUnitsToPixelsX(item.x, units),
                       DialogUnitsToPixelsY(item.y, units));
        // Keeps the show_all in Create from revealing items that the template hides.
        if ((item.style & resources::WS_VISIBLE) == 0) gtk_widget_set_no_show_all(widget, TRUE);
    }
}

}  // namespace

// The record joins the list before any message is sent, so the procedure can already pass its
// handle to EndDialog and the other calls during WM_INITDIALOG. Null means that the template was
// not found.
DialogWindow* GtkDialogService::State::Create(const char* templateName, WindowHandle owner, DialogProc proc,
                                              LParam param, bool modal) {
    const resources::DialogTemplate* t = resources::FindDialog(templateName);
    if (t == nullptr) return nullptr;
    auto owned = std::make_unique<DialogWindow>();
    DialogWindow* d = owned.get();
    dialogs.push_back(std::move(owned));
    d->service = this;
    d->dialogTemplate = t;
    d->proc = proc;
    d->modal = modal;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    d->toplevel = window;
    gtk_window_set_title(GTK_WINDOW(window), text::Cp932ToUtf8(t->caption != nullptr ? t->caption : "").c_str());
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    ApplyWindowStyle(GTK_WINDOW(window), t->style);
    GtkWindow* ownerWindow = ToplevelOf(owner);
    if (ownerWindow != nullptr) gtk_window_set_transient_for(GTK_WINDOW(window), ownerWindow);
    // Modal: the owner takes no input until the dialog ends; its timer goes on.
    gtk_window_set_modal(GTK_WINDOW(window), modal);

    const DialogBaseUnits units = MeasureDialogBaseUnits(t->fontFace, t->pointSize);
    gtk_window_set_default_size(GTK_WINDOW(window), DialogUnitsToPixelsX(t->width, units),
                                DialogUnitsToPixelsY(t->height, units));
    // The template's place is relative to the owner's client area, wherever
    // the desktop has put that (below its menu bar, however high that is).
    int ox = 0;
    int oy = 0;
    if (ClientOrigin(owner, &ox, &oy)) {
        gtk_window_move(GTK_WINDOW(window), ox + DialogUnitsToPixelsX(t->x, units),
                        oy + DialogUnitsToPixelsY(t->y, units));
    } else {
        gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    }

    d->area = gtk_layout_new(nullptr, nullptr);
    // A GtkLayout does not receive pointer motion or button presses unless they are asked for.
    gtk_widget_add_events(d->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(window), d->area);
    // The same area goes under two keys: ChildAreaOf looks up the first to place child widgets,
    // ClientOrigin the second to find the screen position.
    g_object_set_data(G_OBJECT(window), kChildAreaKey, d->area);
    g_object_set_data(G_OBJECT(window), kClientAreaKey, d->area);
    AddItems(d, units);
    gtk_widget_show_all(d->area);

    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), d);
    g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), d);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), d);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocus), d);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocus), d);
    g_signal_connect(d->area, "draw", G_CALLBACK(OnDraw), d);
    g_signal_connect(d->area, "motion-notify-event", G_CALLBACK(OnMotion), d);
    g_signal_connect(d->area, "button-press-event", G_CALLBACK(OnButton), d);
    g_signal_connect(d->area, "size-allocate", G_CALLBACK(OnSize), d);

    // Realizing creates the GdkWindow while the dialog is still hidden, so ClientOrigin already
    // works for the procedure in WM_INITDIALOG.
    gtk_widget_realize(window);
    Send(d, WM_INITDIALOG, 0, param);
    // The procedure may have ended or destroyed the dialog in WM_INITDIALOG; it is then not shown
    // at all.
    if (!d->destroyed && !d->ended) gtk_widget_show(window);
    return d;
}

GtkDialogService::GtkDialogService() : state_(std::make_unique<State>()) {}

GtkDialogService::~GtkDialogService() {
    for (const auto& d : state_->dialogs) {
        if (d->toplevel != nullptr) {
            // Disconnecting first means that destroying the window sends no WM_DESTROY and queues
            // no idle callback for a record about to be freed with the state.
            g_signal_handlers_disconnect_by_data(d->toplevel, d.get());
            if (d->area != nullptr) g_signal_handlers_disconnect_by_data(d->area, d.get());
            gtk_widget_destroy(d->toplevel);
        }
    }
}

MessageResult GtkDialogService::RunModal(InstanceHandle, const char* templateName, WindowHandle owner,
                                         DialogProc proc, LParam param) {
    DialogWindow* d = state_->Create(templateName, owner, proc, param, true);
    if (d == nullptr) return -1;
    // A dialog ended during WM_INITDIALOG had no loop to quit, so starting one now would wait for
    // a quit that has already passed.
    if (!d->ended && !d->destroyed) {
        d->loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(d->loop);
        g_main_loop_unref(d->loop);
        // Cleared because the destruction below runs OnDestroy, which would otherwise quit a loop
        // already released.
        d->loop = nullptr;
    }
    const MessageResult result = d->result;
    // EndDialog leaves a modal window standing, so it is destroyed here. The record must still
    // exist, as the procedure gets its WM_DESTROY now; Forget comes last.
    if (d->toplevel != nullptr) gtk_widget_destroy(d->toplevel);
    state_->Forget(d);
    return result;
}

WindowHandle GtkDialogService::CreateModeless(InstanceHandle, const char* templateName, WindowHandle owner,
                                              DialogProc proc, LParam param) {
    DialogWindow* d = state_->Create(templateName, owner, proc, param, false);
    // If the procedure destroyed the window during WM_INITDIALOG, the caller gets null and the
    // idle callback frees the record.
    if (d == nullptr || d->destroyed) return nullptr;
    return d;
}

// The first result stands and later calls are ignored. A modal dialog just has its loop quit,
// leaving the rest to RunModal; a modeless one is hidden, and its record stays until the window is
// destroyed.
void GtkDialogService::EndDialog(WindowHandle dialog, MessageResult result) {
    DialogWindow* d = state_->Find(dialog);
    if (d == nullptr || d->ended) return;
    d->ended = true;
    d->result = result;
    if (d->loop != nullptr) g_main_loop_quit(d->loop);
    if (!d->modal && d->toplevel != nullptr) gtk_widget_hide(d->toplevel);
}

// SWP_NOMOVE is the one flag looked at: the size is applied and the window raised whatever the
// others say.
bool GtkDialogService::SetWindowPos(WindowHandle dialog, WindowHandle, int x, int y, int cx, int cy,
                                    unsigned flags) {
    DialogWindow* d = state_->Find(dialog);
    if (d == nullptr || d->toplevel == nullptr) return false;
    // The outer size less the dialog's own frame and caption is its client area.
    WindowRect frame{};
    AdjustWindowRect(&frame, d->dialogTemplate->style, false);
    // With a frame reaching from -3 to 3, a cx of 206 leaves 200. GTK needs a positive size, hence
    // the floor of 1.
    const int width = std::max(1, cx - (frame.right - frame.left));
    const int height = std::max(1, cy - (frame.bottom - frame.top));
    gtk_window_resize(GTK_WINDOW(d->toplevel), width, height);
    if ((flags & SWP_NOMOVE) == 0) gtk_window_move(GTK_WINDOW(d->toplevel), x, y);
    if (GdkWindow* gdk = gtk_widget_get_window(d->toplevel)) gdk_window_raise(gdk);
    return true;
}

// Only queues the redraw; WM_PAINT reaches the procedure later, from OnDraw.
bool GtkDialogService::InvalidateRect(WindowHandle dialog, bool) {
    DialogWindow* d = state_->Find(dialog);
    if (d == nullptr || d->area == nullptr) return false;
    gtk_widget_queue_draw(d->area);
    return true;
}

// Gives the earliest created match that is neither ended nor destroyed; the name must match
// exactly, case included.
WindowHandle GtkDialogService::OpenModelessDialog(const char* templateName) const {
    if (templateName == nullptr) return nullptr;
    for (const auto& d : state_->dialogs) {
        if (d->destroyed || d->ended || d->modal || d->toplevel == nullptr) continue;
        if (d->dialogTemplate != nullptr && std::strcmp(d->dialogTemplate->name, templateName) == 0) return d.get();
    }
    return nullptr;
}

// A modeless dialog that was ended but not destroyed still counts.
int GtkDialogService::OpenDialogCount() const {
    int count = 0;
    for (const auto& d : state_->dialogs) count += d->destroyed ? 0 : 1;
    return count;
}

// The service is static because SetDialogService is given its address, which has to stay valid
// after this function returns.
void InstallDialogService() {
    static GtkDialogService service;
    SetDialogService(&service);
}

}  // namespace platform::gtk
