/*
 * Checks how a window style is translated into the hints GDK gives to the window manager. Each
 * table row goes through FrameHintsOf; the functions and flags are compared with the row, and the
 * decorations are then derived from those same expected values, so both sets of hints must tell
 * the same story.
 */
#include <gtest/gtest.h>

#include "platform/gtk/gtk_window_style.h"
#include "platform/window_styles.h"

namespace {

using namespace platform;
using platform::gtk::FrameHintsOf;

TEST(GtkWindowStyle, TheFrameOffersWhatTheStyleGivesAndNothingElse) {
    // Spelled out bit by bit: GDK_FUNC_ALL combined with other bits would mean everything except
    // them.
    constexpr unsigned kAllFunctions =
        GDK_FUNC_MOVE | GDK_FUNC_RESIZE | GDK_FUNC_MINIMIZE | GDK_FUNC_MAXIMIZE | GDK_FUNC_CLOSE;
    // In these rows moving needs the caption, while closing, minimising and maximising also need
    // the system menu. WS_CAPTION spans two bits and 0x00800000 is one of them, so the last row
    // fails if the mask is tested for any bit instead of both.
    const struct {
        const char* window;
        unsigned style;
        unsigned functions;
        bool resizable;
        bool deletable;
    } cases[] = {
        {"main window", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE,
         false, true},
        {"version dialog", WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT, GDK_FUNC_MOVE | GDK_FUNC_RESIZE, true,
         false},
        {"movie dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
         GDK_FUNC_MOVE | GDK_FUNC_RESIZE | GDK_FUNC_CLOSE, true, true},
        {"message box", WS_CAPTION | WS_SYSMENU, GDK_FUNC_MOVE | GDK_FUNC_CLOSE, false, true},
        {"question", WS_CAPTION, GDK_FUNC_MOVE, false, false},
        {"boxes without a system menu show none", WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, GDK_FUNC_MOVE,
         false, false},
        {"all of it", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kAllFunctions, true,
         true},
        {"a border alone is no caption", 0x00800000u | WS_SYSMENU, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const platform::gtk::FrameHints hints = FrameHintsOf(c.style);
        // Compared as a whole value, so an extra function fails as well as a missing one.
        EXPECT_EQ(static_cast<unsigned>(hints.functions), c.functions);
        EXPECT_EQ(hints.resizable, c.resizable);
        EXPECT_EQ(hints.deletable, c.deletable);
        // The decorations match the functions: a title with its buttons.
        const unsigned decorations = hints.decorations;
        EXPECT_EQ((decorations & GDK_DECOR_TITLE) != 0, (c.functions & GDK_FUNC_MOVE) != 0);
        EXPECT_EQ((decorations & GDK_DECOR_MENU) != 0, (c.functions & GDK_FUNC_CLOSE) != 0);
        EXPECT_EQ((decorations & GDK_DECOR_MINIMIZE) != 0, (c.functions & GDK_FUNC_MINIMIZE) != 0);
        EXPECT_EQ((decorations & GDK_DECOR_MAXIMIZE) != 0, (c.functions & GDK_FUNC_MAXIMIZE) != 0);
        EXPECT_EQ((decorations & GDK_DECOR_RESIZEH) != 0, c.resizable);
        EXPECT_EQ((decorations & GDK_DECOR_ALL) == 0, true) << "never the inverted 'all but' form";
    }
}

}  // namespace
