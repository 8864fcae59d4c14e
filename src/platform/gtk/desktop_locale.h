// The locale the desktop libraries run in.
#pragma once

namespace platform::gtk {

// Takes the user's locale from the environment, as a desktop program does,
// except that a C or POSIX character type (a bare environment: no LANG, no
// LC_*, or a locale that is not installed) becomes C.UTF-8. The program's
// texts are Japanese and the C library's conversions carry them to the
// desktop, window titles among them; in the plain C locale those titles go
// missing. Call it before GTK starts, which must then leave the locale alone.
void UseDesktopLocale();

}  // namespace platform::gtk
