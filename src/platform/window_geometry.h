// Window sizes as the game computes them: the outer rectangle of a window of
// a given style around a client rectangle, with the frame the window system
// draws (window_frame.h), and the styles and flags the game passes.
#pragma once

#include "window_styles.h"
#include "window_system.h"

namespace platform {

// SetWindowPos: keep the window where it is.
inline constexpr unsigned SWP_NOMOVE = 0x0002u;

// A sizing frame is one pixel thicker than the fixed one on every side.
inline constexpr int kSizingFrameBorder = 4;

// Grows the client rectangle to the outer rectangle of a window of that style
// (the caption and a fixed or sizing frame), with a menu bar or not.
void AdjustWindowRect(WindowRect* rect, unsigned style, bool menu);

}  // namespace platform
