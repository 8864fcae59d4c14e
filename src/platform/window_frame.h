// The frame the window system draws around a window's client area, in pixels:
// a fixed border, the caption and the menu bar, as the game's geometry
// assumes them. The program measures mouse positions from the outer corner,
// so these numbers decide where its pixel bands fall over the 3D view.
#pragma once

namespace platform {

inline constexpr int kFrameBorder = 3;      // left, right and bottom, and above the caption
inline constexpr int kCaptionHeight = 19;
inline constexpr int kMenuBarHeight = 20;

// The client area's top-left corner inside the outer rectangle.
inline constexpr int kClientLeft = kFrameBorder;
inline constexpr int kClientTop = kFrameBorder + kCaptionHeight + kMenuBarHeight;

// The client size of an outer size, for a window with a menu bar.
inline constexpr int ClientWidth(int outerWidth) { return outerWidth - 2 * kFrameBorder; }
inline constexpr int ClientHeight(int outerHeight) { return outerHeight - kClientTop - kFrameBorder; }

}  // namespace platform
