// Window, dialog and control styles, as the game and its templates combine
// them.
#pragma once

namespace platform {

// Windows.
inline constexpr unsigned WS_TABSTOP = 0x00010000u;
inline constexpr unsigned WS_MAXIMIZEBOX = 0x00010000u;  // the same bit, on a window with a caption
inline constexpr unsigned WS_GROUP = 0x00020000u;
inline constexpr unsigned WS_MINIMIZEBOX = 0x00020000u;
inline constexpr unsigned WS_THICKFRAME = 0x00040000u;
inline constexpr unsigned WS_SYSMENU = 0x00080000u;
inline constexpr unsigned WS_CAPTION = 0x00C00000u;
inline constexpr unsigned WS_CLIPSIBLINGS = 0x04000000u;
inline constexpr unsigned WS_VISIBLE = 0x10000000u;
inline constexpr unsigned WS_CHILD = 0x40000000u;
inline constexpr unsigned WS_POPUP = 0x80000000u;
inline constexpr unsigned WS_EX_DLGMODALFRAME = 0x00000001u;

// Dialogs and their items.
inline constexpr unsigned DS_SETFONT = 0x00000040u;
inline constexpr unsigned SS_LEFT = 0x00000000u;
inline constexpr unsigned BS_PUSHBUTTON = 0x00000000u;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x00000001u;

}  // namespace platform
