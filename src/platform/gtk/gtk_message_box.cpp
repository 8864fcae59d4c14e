#include "platform/gtk/gtk_message_box.h"

#include "platform/gtk/gtk_window.h"
#include "platform/text_encoding.h"

namespace platform::gtk {
namespace {

GtkMessageType TypeOf(unsigned style) {
    switch (style & kMbIconMask) {
        case MB_ICONERROR: return GTK_MESSAGE_ERROR;
        case MB_ICONQUESTION: return GTK_MESSAGE_QUESTION;
        case MB_ICONWARNING: return GTK_MESSAGE_WARNING;
        case MB_ICONINFORMATION: return GTK_MESSAGE_INFO;
        default: return GTK_MESSAGE_OTHER;
    }
}

}  // namespace

int GtkMessageBox::Show(WindowHandle owner, const char* text, const char* caption, unsigned style) {
    GtkWindow* parent = ToplevelOf(owner);
    const std::string message = text::Cp932ToUtf8(text != nullptr ? text : "");
    GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL),
                                               TypeOf(style), GTK_BUTTONS_NONE, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), text::Cp932ToUtf8(caption != nullptr ? caption : "").c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    if ((style & MB_TOPMOST) != 0) gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);

    const bool yesNo = (style & kMbButtonMask) == MB_YESNO;
    if (yesNo) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "はい(_Y)", GTK_RESPONSE_YES);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "いいえ(_N)", GTK_RESPONSE_NO);
        // A question has no close box, and Escape does not answer it.
        gtk_window_set_deletable(GTK_WINDOW(dialog), FALSE);
    } else {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
    }
    const int defaultAnswer = DefaultMessageBoxAnswer(style);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultAnswer == IDNO    ? GTK_RESPONSE_NO
                                                        : defaultAnswer == IDYES ? GTK_RESPONSE_YES
                                                                                 : GTK_RESPONSE_OK);
    if (GtkWidget* button = gtk_dialog_get_widget_for_response(
            GTK_DIALOG(dialog), defaultAnswer == IDNO ? GTK_RESPONSE_NO
                                : defaultAnswer == IDYES ? GTK_RESPONSE_YES
                                                         : GTK_RESPONSE_OK)) {
        gtk_widget_grab_focus(button);
    }

    int answer = IDOK;
    for (;;) {
        const int response = gtk_dialog_run(GTK_DIALOG(dialog));
        if (!yesNo || response == GTK_RESPONSE_NONE) {
            if (yesNo) answer = defaultAnswer;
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
