// The program's entry: one copy at a time, the main window with its renderer
// brought up in a fixed order, the message loop, and the teardown.
#pragma once

#include "platform/window_system.h"

// Returns the exit code, always 0. Only the instance is used.
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous, const char* commandLine,
            int showCommand);

// Registers the class, creates the main window, brings up the renderer and the
// scene and runs the message loop. Returns the class record it filled, also
// when start-up stopped.
platform::WindowClass RunMainWindow(platform::InstanceHandle instance, platform::InstanceHandle previous,
                                    const char* commandLine, int showCommand);
