// The GTK desktop as the program's entry installs it: GTK on X11, the window
// system, the message boxes and the 3D view's native surface.
#pragma once

namespace platform::gtk {

// Opens the display (X11 only: the 3D view needs a native X window) and
// installs the GTK services. False when there is no display.
bool InstallDesktop(int* argc, char*** argv);

// Lets other programs of the same user send the main window the commands
// that no menu sends, over the session bus (see README). Nothing happens
// when there is no session bus.
void ListenForSessionCommands();

}  // namespace platform::gtk
