// A dialog template as data: the dialog's frame, caption and font, and its
// items placed in dialog units. Texts are code page 932.
#pragma once

#include <span>

namespace resources {

// Dialog styles the templates use.
inline constexpr unsigned DS_SETFONT = 0x00000040u;
inline constexpr unsigned WS_THICKFRAME = 0x00040000u;
inline constexpr unsigned WS_SYSMENU = 0x00080000u;
inline constexpr unsigned WS_CAPTION = 0x00C00000u;
inline constexpr unsigned WS_POPUP = 0x80000000u;
inline constexpr unsigned WS_EX_DLGMODALFRAME = 0x00000001u;

// Item styles.
inline constexpr unsigned WS_TABSTOP = 0x00010000u;
inline constexpr unsigned WS_GROUP = 0x00020000u;
inline constexpr unsigned WS_VISIBLE = 0x10000000u;
inline constexpr unsigned WS_CHILD = 0x40000000u;
inline constexpr unsigned SS_LEFT = 0x00000000u;
inline constexpr unsigned BS_PUSHBUTTON = 0x00000000u;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x00000001u;

struct DialogItem {
    enum class Kind { Static, PushButton };

    int id;  // -1 for an item nothing addresses
    Kind kind;
    int x, y, width, height;  // dialog units
    const char* text;
    unsigned style;
};

struct DialogTemplate {
    const char* name;
    unsigned style;
    unsigned exStyle;
    int x, y, width, height;  // dialog units
    const char* caption;
    const char* fontFace;
    int pointSize;
    std::span<const DialogItem> items;

    bool HasCloseBox() const { return (style & WS_SYSMENU) != 0; }
};

}  // namespace resources
