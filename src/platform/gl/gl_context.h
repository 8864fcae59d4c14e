// A GLX 3.3 core context on an X11 window.
#pragma once

#include <X11/Xlib.h>
#include <epoxy/glx.h>

namespace platform::gl {

struct GlContext {
    Display* display = nullptr;
    ::Window window = 0;
    GLXContext context = nullptr;
};

// Finds a configuration matching the window's visual and makes a current
// core context on it; false (and nothing left behind) when that fails.
bool CreateContext(Display* display, ::Window window, GlContext* context);
void DestroyContext(GlContext* context);

// Double-buffered RGBA with a 16-bit or deeper depth buffer, drawable to a window.
GLXFBConfig ChooseConfig(Display* display, int screen, VisualID visual);

}  // namespace platform::gl
