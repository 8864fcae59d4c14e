// The native X11 window under a window of the window system, for the
// graphics device to draw into with a GL context of its own.
#pragma once

#include "window_handle.h"

namespace platform {

struct NativeSurface {
    void* display = nullptr;     // the X11 Display*
    unsigned long window = 0;    // the X11 Window (XID) of the 3D view
    int width = 0;               // its size in pixels
    int height = 0;
};

// Filled in by the window system's backend; false when the window has no
// native surface (no window system, or not an X11 display).
using NativeSurfaceQuery = bool (*)(WindowHandle window, NativeSurface* surface);
void SetNativeSurfaceQuery(NativeSurfaceQuery query);
bool GetNativeSurface(WindowHandle window, NativeSurface* surface);

}  // namespace platform
