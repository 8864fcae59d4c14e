// A dialog template as data: the dialog's frame, caption and font, and its
// items placed in dialog units. Texts are code page 932.
#pragma once

#include <span>

#include "platform/window_styles.h"

namespace resources {

// The styles the templates use.
using platform::DS_SETFONT;
using platform::WS_THICKFRAME;
using platform::WS_SYSMENU;
using platform::WS_CAPTION;
using platform::WS_POPUP;
using platform::WS_EX_DLGMODALFRAME;
using platform::WS_TABSTOP;
using platform::WS_GROUP;
using platform::WS_VISIBLE;
using platform::WS_CHILD;
using platform::SS_LEFT;
using platform::BS_PUSHBUTTON;
using platform::BS_DEFPUSHBUTTON;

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
