// The main window: its procedure, which turns the window's messages into the
// game's input and commands, and the little state it keeps.
#pragma once

#include <cstdint>

#include "platform/window_messages.h"

// The program's title: the window class, the caption, the single-instance
// lock and the caption of the Escape question.
inline constexpr const char* kProgramTitle = "Quorvane";

// 1 while the main window is active; the game steps only then.
extern std::int32_t g_windowActive;
// The module every resource is loaded from; null, the program's own.
extern platform::InstanceHandle g_hInstance;

platform::MessageResult MainWndProc(platform::WindowHandle window, unsigned message, platform::WParam wParam,
                                    platform::LParam lParam);
