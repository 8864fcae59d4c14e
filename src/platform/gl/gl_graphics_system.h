// The desktop graphics system: devices that draw with OpenGL 3.3 core into
// the native X11 window that the window system gives for the focus window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics_device.h"

namespace platform::gl {

// Installs the factory of this graphics system (CreateGraphicsSystem).
void InstallGraphicsSystem();

// The X visual a window must have for the device to draw into it (double
// buffered RGBA with a depth buffer), or 0 when the display has none.
unsigned long PreferredVisualId(void* display, int screen);

// Tests: the next Present of a device of this system first copies its back
// buffer into rgba (rows from the top, 4 bytes a pixel). False when the
// device is not one of this system's.
bool CaptureNextPresent(GraphicsDevice* device, std::vector<std::uint8_t>* rgba, int* width, int* height);

}  // namespace platform::gl
