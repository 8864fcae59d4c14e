/*
 * Grows a client rectangle in place to the outer rectangle of its window.
 */
#include "window_geometry.h"

#include "window_frame.h"

namespace platform {

void AdjustWindowRect(WindowRect* rect, unsigned style, bool menu) {
    if (rect == nullptr) return;
    int border = 0;
    if ((style & WS_THICKFRAME) != 0) {
        border = kSizingFrameBorder;
    } else if ((style & WS_CAPTION) != 0) {
        border = kFrameBorder;
    }
    // WS_CAPTION is two bits: either one gives the border, but only both together give the
    // caption. With a menu, top 0 then becomes -42.
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    rect->left -= border;
    rect->right += border;
    rect->top -= border + caption + (menu ? kMenuBarHeight : 0);
    rect->bottom += border;
}

}  // namespace platform
