// The handle of a window of the window system. The game stores and passes it
// (the owner of a message box, the main window) without looking inside.
#pragma once

namespace platform {

struct Window;
using WindowHandle = Window*;

}  // namespace platform
