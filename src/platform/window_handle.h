// Handles of the window system. The game stores and passes them (the owner of
// a message box, the main window, the module a dialog template comes from)
// without looking inside.
#pragma once

namespace platform {

struct Window;
using WindowHandle = Window*;

struct Instance;
using InstanceHandle = Instance*;  // null: the program's own templates

}  // namespace platform
