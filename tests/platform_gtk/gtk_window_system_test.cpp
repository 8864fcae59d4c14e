#include "platform/gtk/gtk_window_system.h"

#include <gtest/gtest.h>

#include "platform/window_messages.h"

namespace {

using namespace platform;

// Once the quit is posted, the program's loop takes only that: commands that
// still wait, and any posted after it, are dropped.
TEST(GtkWindowSystemTest, AQuitDropsWhatStillWaits) {
    gtk::GtkWindowSystem system;
    system.PostMessage(nullptr, WM_COMMAND, 300, 0);
    system.PostMessage(nullptr, WM_COMMAND, 312, 0);
    EXPECT_TRUE(system.IsPosted(nullptr, WM_COMMAND, 300));

    system.PostQuitMessage(0);
    system.PostMessage(nullptr, WM_COMMAND, 302, 0);

    Message message{};
    ASSERT_TRUE(system.PeekMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_FALSE(system.GetMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_FALSE(system.IsPosted(nullptr, WM_COMMAND, 300));
    EXPECT_FALSE(system.IsPosted(nullptr, WM_COMMAND, 312));
    EXPECT_FALSE(system.IsPosted(nullptr, WM_COMMAND, 302));
    EXPECT_FALSE(system.GetMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
}

// Before it, posted messages come in their order.
TEST(GtkWindowSystemTest, PostedMessagesComeInOrderUntilTheQuit) {
    gtk::GtkWindowSystem system;
    system.PostMessage(nullptr, WM_COMMAND, 301, 0);
    system.PostMessage(nullptr, WM_COMMAND, 302, 0);
    Message message{};
    ASSERT_TRUE(system.GetMessage(&message));
    EXPECT_EQ(message.wParam, 301u);
    system.PostQuitMessage(0);
    EXPECT_FALSE(system.GetMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
}

}  // namespace
