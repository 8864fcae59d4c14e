/*
 * Sets the process locale from the environment, then replaces just a C or POSIX character type
 * with C.UTF-8, telling stderr what could not be had.
 */
#include "platform/gtk/desktop_locale.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace platform::gtk {

void UseDesktopLocale() {
    const bool installed = std::setlocale(LC_ALL, "") != nullptr;
    // A failed setlocale changes nothing, so this query then shows the locale that was in force
    // before.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
        // Built into the C library of every Debian since 11.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
            std::fprintf(stderr, "quorvane: no C.UTF-8 locale; window titles may lose their Japanese text\n");
        }
    }
    if (!installed) {
        std::fprintf(stderr, "quorvane: the environment names a locale that is not installed; using %s\n",
                     std::setlocale(LC_CTYPE, nullptr));
    }
}

}  // namespace platform::gtk
