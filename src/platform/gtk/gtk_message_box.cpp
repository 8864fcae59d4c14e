#include "platform/gtk/gtk_message_box.h"

#include "platform/gtk/gtk_window.h"
#include "platform/gtk/gtk_window_style.h"
#include "platform/text_encoding.h"
#include "platform/window_styles.h"

#include <string>

namespace platform::gtk {
namespace {

// A title bar holds, besides the caption, the window's icon and up to three
// buttons, each about as wide as the bar is high, and a margin of about a
// character at each end.
constexpr int kTitleBarButtons = 4;
constexpr int kTitleBarButtonPadding = 8;

int ResponseOf(int answer) {
    return answer == IDNO ? GTK_RESPONSE_NO : answer == IDYES ? GTK_RESPONSE_YES : GTK_RESPONSE_OK;
}

GtkMessageType TypeOf(unsigned style) {
    switch (style & kMbIconMask) {
        case MB_ICONERROR: return GTK_MESSAGE_ERROR;
        case MB_ICONQUESTION: return GTK_MESSAGE_QUESTION;
        case MB_ICONWARNING: return GTK_MESSAGE_WARNING;
        case MB_ICONINFORMATION: return GTK_MESSAGE_INFO;
        default: return GTK_MESSAGE_OTHER;
    }
}

bool IsYesNo(unsigned style) { return (style & kMbButtonMask) == MB_YESNO; }

// A box's frame: a caption and a close box; a question has no close box, as
// only its buttons answer it.
unsigned FrameStyleOf(unsigned style) { return IsYesNo(style) ? WS_CAPTION : WS_CAPTION | WS_SYSMENU; }

}  // namespace

const char* MessageIconName(unsigned style) {
    switch (style & kMbIconMask) {
        case MB_ICONERROR: return "dialog-error";
        case MB_ICONQUESTION: return "dialog-question";
        case MB_ICONWARNING: return "dialog-warning";
        case MB_ICONINFORMATION: return "dialog-information";
        default: return nullptr;
    }
}

int CaptionWidth(GtkWidget* dialog, const char* caption) {
    // Title bars set their caption in a bold face of the desktop's font.
    PangoLayout* layout = gtk_widget_create_pango_layout(dialog, caption);
    PangoFontDescription* font =
        pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(layout)));
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    // The bar's height follows the font, whatever script the caption is in.
    PangoFontMetrics* metrics = pango_context_get_metrics(pango_layout_get_context(layout), font, nullptr);
    const int line = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
    g_object_unref(layout);
    return width + kTitleBarButtons * (line + kTitleBarButtonPadding) + 2 * line;
}

GtkWidget* NewMessageDialog(GtkWindow* parent, const char* text, const char* caption, unsigned style) {
    const std::string message = text::Cp932ToUtf8(text != nullptr ? text : "");
    const std::string title = text::Cp932ToUtf8(caption != nullptr ? caption : "");
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, TypeOf(style), GTK_BUTTONS_NONE, "%s",
                                               message.c_str());
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_position(window, parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    if ((style & MB_TOPMOST) != 0) gtk_window_set_keep_above(window, TRUE);
    ApplyWindowStyle(window, FrameStyleOf(style));

    // GTK 3 draws no icon for the message type: the box shows the theme's.
    if (const char* icon = MessageIconName(style)) {
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
#pragma GCC diagnostic pop
        gtk_widget_show(image);
    }

    if (IsYesNo(style)) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "はい(_Y)", GTK_RESPONSE_YES);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "いいえ(_N)", GTK_RESPONSE_NO);
    } else {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
    }
    const int defaultResponse = ResponseOf(DefaultMessageBoxAnswer(style));
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultResponse);
    if (GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), defaultResponse)) {
        gtk_widget_grab_focus(button);
    }

    // The box widens to its caption; the text and the buttons widen it as
    // GTK lays them out.
    gtk_widget_set_size_request(dialog, CaptionWidth(dialog, title.c_str()), -1);
    return dialog;
}

int GtkMessageBox::Show(WindowHandle owner, const char* text, const char* caption, unsigned style) {
    GtkWidget* dialog = NewMessageDialog(ToplevelOf(owner), text, caption, style);
    const bool yesNo = IsYesNo(style);
    int answer = IDOK;
    for (;;) {
        const int response = gtk_dialog_run(GTK_DIALOG(dialog));
        // Escape does not answer a question; a box destroyed under it takes its default.
        if (!yesNo || response == GTK_RESPONSE_NONE) {
            if (yesNo) answer = DefaultMessageBoxAnswer(style);
            break;
        }
        if (response == GTK_RESPONSE_YES || response == GTK_RESPONSE_NO) {
            answer = response == GTK_RESPONSE_YES ? IDYES : IDNO;
            break;
        }
    }
    gtk_widget_destroy(dialog);
    return answer;
}

}  // namespace platform::gtk
