/*
 * Turns a code page 932 caption into UTF-8 label text in one pass, looking one byte ahead at an
 * ampersand.
 */
#include "platform/gtk/gtk_window.h"
#include "platform/text_encoding.h"

namespace platform::gtk {

std::string MnemonicLabel(const char* cp932) {
    // Converted before the scan, as a code page 932 trail byte can equal '_'; UTF-8 multibyte
    // characters hold no ASCII byte.
    const std::string utf8 = text::Cp932ToUtf8(cp932 != nullptr ? cp932 : "");
    std::string label;
    label.reserve(utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '&') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '&') {
                label += '&';
                ++i;
            } else {
                label += '_';
            }
        } else if (c == '_') {
            label += "__";
        } else {
            label += c;
        }
    }
    return label;
}

}  // namespace platform::gtk
