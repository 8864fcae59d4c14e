#include <gtest/gtest.h>

#include <climits>

#include "board_test_support.h"

namespace {

class CursorTest : public BoardTest {};

TEST_F(CursorTest, MousePositionMapsToACellWithoutClamping) {
    const struct {
        std::int32_t x, y, column, row;
    } cases[] = {
        {60, 120, 15, 1},    // the top-right board cell
        {50, 111, 15, 1},    // the first pixel of its band
        {99, 147, 15, 1},    // the last
        {100, 148, 14, 2},   // the next bands
        {750, 629, 1, 15},   // the bottom-left board cell
        {799, 649, 1, 15},   // the window's last pixel row
        {849, 649, 0, 15},   // right of the board: the border column
        {10, 40, 16, -1},    // left of the board, the client area's top strip
        {800, 74, 0, 0},     // the border row
        {0, 0, 16, -2},      // the window's corner
        {-60, -40, 17, -3},  // outside the window, truncating towards zero
        {INT_MIN, INT_MAX, 16 - INT_MIN / 50, INT_MAX / 37 - 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g_mouseX = c.x;
        g_mouseY = c.y;
        g_game.UpdateCursor(g_gameState);
        EXPECT_EQ(g_cursorColumn, c.column);
        EXPECT_EQ(g_cursorRow, c.row);
        EXPECT_FLOAT_EQ(g_cursorInstance.x, static_cast<float>(c.column * 20));
        EXPECT_FLOAT_EQ(g_cursorInstance.z, static_cast<float>(c.row * 20));
    }
}

TEST_F(CursorTest, CursorFunctionWritesOnlyXAndZOfTheCursorModel) {
    g_game.InitCursorAndWorld();
    g_mouseX = 60;
    g_mouseY = 120;
    g_game.UpdateCursor(g_gameState);
    EXPECT_FLOAT_EQ(g_cursorInstance.x, 300);
    EXPECT_FLOAT_EQ(g_cursorInstance.y, 15);
    EXPECT_FLOAT_EQ(g_cursorInstance.z, 20);
    EXPECT_EQ(g_cursorInstance.meshIndex, static_cast<std::int32_t>(MeshId::Cursor));
}

TEST_F(CursorTest, OneClickIsHandedOutOnce) {
    Click();
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::Confirm);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g_game.UpdateCursor(g_gameState), 0);
    EXPECT_EQ(g_inputEvents, InputEvent::Confirm);  // reading never clears the word

    Click();
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::Confirm);
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), 0);
}

TEST_F(CursorTest, AnEmptyWordKeepsTheLatchOpen) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_game.UpdateCursor(g_gameState), 0);
    EXPECT_EQ(g_eventLatch, 0);
}

TEST_F(CursorTest, EndPhaseCommandIsHandedOutOnlyWhileTheLatchIsOpen) {
    // After a click that has not been read yet: the command replaces it.
    Click();
    EndPhaseCommand();
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::Cancel);
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), 0);

    // After a click that has been read: never handed out, until a click.
    Click();
    g_game.UpdateCursor(g_gameState);
    EndPhaseCommand();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_game.UpdateCursor(g_gameState), 0);
    Click();
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::Confirm);

    // After the word was read as 0 (the title click clears it).
    g_inputEvents = 0;
    g_game.UpdateCursor(g_gameState);
    EndPhaseCommand();
    EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::Cancel);
}

TEST_F(CursorTest, ChangeViewAdvancesTheViewpointWhenHandedOut) {
    const Viewpoint expected[] = {Viewpoint::CursorHigh, Viewpoint::CursorLow, Viewpoint::Overview};
    for (const Viewpoint viewpoint : expected) {
        g_eventLatch = 0;
        g_inputEvents = InputEvent::ChangeView;
        EXPECT_EQ(g_game.UpdateCursor(g_gameState), InputEvent::ChangeView);
        g_game.UpdateCursor(g_gameState);  // read again: not handed out, no change
        EXPECT_EQ(g_viewpoint, viewpoint);
    }
}

}  // namespace
