/*
 * Sends messages straight to the main window's procedure and the two dialog procedures, then
 * checks the game's globals and the calls recorded by the fake window, dialog, message box and
 * graphics services. The fixture creates the window first, because the device and the keyboard are
 * set up on its handle. Send and Command have their effect before they return, whereas a choice
 * from the popup menu waits in the message queue until Pump dispatches it.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/version_dialog.h"
#include "fakes/cp932.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "game/input_events.h"
#include "game/turn_engine.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "shell_test.h"

namespace {

using platform::MakeWParam;

// The main window made and its device and keyboard up, as after start-up.
class MainWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The class must be registered before CreateWindow can name it. It ties the window to
        // MainWndProc and to the menu IDM_MENU1.
        windows_.RegisterClass({sizeof(platform::WindowClass), 0, MainWndProc, 0, 0, nullptr, "IDM_MENU1", "Quorvane"});
        window_ = windows_.CreateWindow(0, "Quorvane", "Quorvane", 0, 50, 50, 850, 650, nullptr);
        // A failed set-up stops the test here; a negative result means failure, so zero and above
        // pass.
        ASSERT_GE(g_game.m_renderer.CreateDevice(window_), 0);
        ASSERT_GE(g_game.m_renderer.InitInput(window_, nullptr), 0);
    }

    platform::MessageResult Send(unsigned message, platform::WParam wParam = 0) {
        return MainWndProc(window_, message, wParam, 0);
    }
    // The id fills the low word of wParam, and the high word stays 0 as it does for a menu choice.
    void Command(int id) { Send(platform::WM_COMMAND, static_cast<platform::WParam>(id)); }
    // Runs the queued messages (the popup's command) through the procedure.
    void Pump() {
        platform::Message message;
        // Peeking shows the next message before GetMessage takes it, so the loop can stop at
        // WM_QUIT without dispatching it.
        while (windows_.PeekMessage(&message) && message.message != platform::WM_QUIT) {
            windows_.GetMessage(&message);
            windows_.DispatchMessage(message);
        }
    }

    platform::WindowHandle window_ = nullptr;
};

TEST_F(MainWindowTest, ActivationFollowsTheWindowWhenTheKeyboardExists) {
    Send(platform::WM_ACTIVATE, platform::WA_ACTIVE);
    EXPECT_EQ(g_windowActive, 1);
    // The high word 1 marks a minimised window, so wParam is 0x10000 and not zero. The procedure
    // has to test the low word alone to see WA_INACTIVE.
    Send(platform::WM_ACTIVATE, MakeWParam(platform::WA_INACTIVE, 1));  // minimised
    EXPECT_EQ(g_windowActive, 0);
    Send(platform::WM_ACTIVATE, platform::WA_CLICKACTIVE);
    EXPECT_EQ(g_windowActive, 1);
    Send(platform::WM_ACTIVATE, platform::WA_INACTIVE);
    EXPECT_EQ(g_windowActive, 0);

    // With the keyboard released, an activation message must leave the flag at 0.
    g_game.m_renderer.ReleaseInput();
    Send(platform::WM_ACTIVATE, platform::WA_ACTIVE);
    EXPECT_EQ(g_windowActive, 0);
}

// A tick draws whether or not the window is active, but steps the game only when it is. One
// inactive tick and two active ones give 2 steps and 3 presents.
TEST_F(MainWindowTest, TimerStepsOnlyWhileActiveAndDrawsEveryTick) {
    const auto presents = [&] { return graphics_.device.Calls("Present").size(); };
    Send(platform::WM_TIMER);
    EXPECT_EQ(g_stepCount, 0);
    EXPECT_EQ(presents(), 1u);

    Send(platform::WM_ACTIVATE, platform::WA_ACTIVE);
    Send(platform::WM_TIMER);
    Send(platform::WM_TIMER);
    EXPECT_EQ(g_stepCount, 2);
    EXPECT_EQ(presents(), 3u);
}

// The event word is assigned, not combined: the pending Cancel and ChangeView bits are gone and
// Confirm alone remains.
TEST_F(MainWindowTest, LeftClickReplacesTheEventWordAndClearsTheLatch) {
    g_inputEvents = InputEvent::Cancel | InputEvent::ChangeView;
    g_eventLatch = 1;
    Send(platform::WM_LBUTTONDOWN);
    EXPECT_EQ(g_inputEvents, InputEvent::Confirm);
    EXPECT_EQ(g_eventLatch, 0);
}

// Screen position minus window origin: 110 - 50 = 60 and 170 - 50 = 120. The origin is the
// window's outer corner, not its client area, and the device's cursor gets the same pair.
TEST_F(MainWindowTest, MouseIsMeasuredFromTheOuterCorner) {
    windows_.SetWindowOrigin(50, 50);
    windows_.SetCursor(110, 170);
    Send(platform::WM_MOUSEMOVE);
    EXPECT_EQ(g_mouseX, 60);
    EXPECT_EQ(g_mouseY, 120);
    EXPECT_EQ(graphics_.device.Calls("SetCursorPosition").back(), "SetCursorPosition(60,120,0)");
}

TEST_F(MainWindowTest, EndPhaseCommandsSwitchToTheComputerWhateverTheState) {
    // 307 is the menu bar's command and 310 the popup's; both must act alike.
    for (const int command : {307, 310}) {
        for (const GameState state : {GameState::Title, GameState::PickTarget, GameState::GameOver}) {
            g_gameState = state;
            // Starts from a different event, so the Cancel found afterwards must come from the
            // command.
            g_inputEvents = InputEvent::Confirm;
            Command(command);
            EXPECT_EQ(g_gameState, GameState::CpuPhaseStart);
            EXPECT_EQ(g_inputEvents, InputEvent::Cancel);
        }
    }
}

// 311 steps from Overview to CursorHigh, then CursorLow, and the third step wraps back to
// Overview.
TEST_F(MainWindowTest, ViewpointCommandCyclesThroughThree) {
    Command(311);
    EXPECT_EQ(g_viewpoint, Viewpoint::CursorHigh);
    Command(311);
    EXPECT_EQ(g_viewpoint, Viewpoint::CursorLow);
    Command(311);
    EXPECT_EQ(g_viewpoint, Viewpoint::Overview);
}

TEST_F(MainWindowTest, CommandsOutsideTheTableDoNothing) {
    g_gameState = GameState::PickUnit;
    g_inputEvents = InputEvent::Confirm;
    // Covers the value below the first command, the gaps 304 to 306 and 309, the value after the
    // last command, a button id of the version dialog, and the largest 16-bit word.
    for (const int command : {0, 299, 304, 305, 306, 309, 313, 1003, 0xFFFF}) {
        Command(command);
    }
    EXPECT_EQ(g_gameState, GameState::PickUnit);
    EXPECT_EQ(g_inputEvents, InputEvent::Confirm);
    EXPECT_EQ(g_viewpoint, Viewpoint::Overview);
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_TRUE(dialogs_.dialogs().empty());
    EXPECT_FALSE(windows_.destroyed());
}

TEST_F(MainWindowTest, EscapeAnsweredNoChangesNothingAndYesQuits) {
    // Queued before the 'A' key, which must open no box, so the answer is still there for Escape.
    boxes_.QueueAnswer(platform::IDNO);
    Send(platform::WM_KEYUP, 'A');
    EXPECT_TRUE(boxes_.boxes().empty());
    Send(platform::WM_KEYUP, platform::VK_ESCAPE);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    const fakes::RecordedBox& box = boxes_.boxes()[0];
    EXPECT_EQ(box.owner, window_);
    EXPECT_EQ(box.text, Sj("中断しますか？"));
    EXPECT_EQ(box.caption, "Quorvane");
    // MB_DEFBUTTON2 puts the default on No, so pressing Enter by reflex does not end the game.
    EXPECT_EQ(box.style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    EXPECT_FALSE(windows_.quitPosted());

    boxes_.QueueAnswer(platform::IDYES);
    // Yes posts the quit message without destroying the window, unlike the exit command, which
    // does both.
    EXPECT_EQ(Send(platform::WM_KEYUP, platform::VK_ESCAPE), 0);
    EXPECT_TRUE(windows_.quitPosted());
    EXPECT_FALSE(windows_.destroyed());  // the window outlives the loop
}

TEST_F(MainWindowTest, ExitCommandClosesTheWindowAndQuits) {
    Command(303);
    EXPECT_TRUE(windows_.destroyed());
    EXPECT_TRUE(windows_.quitPosted());
}

TEST_F(MainWindowTest, RightClickOpensThePopupAtTheCursorAndItsChoiceArrivesAsACommand) {
    windows_.SetWindowOrigin(50, 50);
    windows_.SetCursor(250, 300);
    Send(platform::WM_MOUSEMOVE);
    // The fake menu needs its choice before the click, because the menu opens and closes within
    // that one Send.
    windows_.ChoosePopupCommand(311);
    Send(platform::WM_RBUTTONDOWN);
    ASSERT_EQ(windows_.popups().size(), 1u);
    EXPECT_EQ(windows_.popups()[0].menuName, "MYMENU");
    // The popup takes screen coordinates, 250 and 300, not the window-relative 200 and 250 the
    // game uses for the mouse.
    EXPECT_EQ(windows_.popups()[0].x, 250);
    EXPECT_EQ(windows_.popups()[0].y, 300);
    // The menu loaded for the popup has to be destroyed again, or one would leak with every right
    // click.
    EXPECT_EQ(windows_.menusAlive(), 0);
    EXPECT_EQ(g_viewpoint, Viewpoint::Overview);  // not before the menu has closed
    Pump();
    EXPECT_EQ(g_viewpoint, Viewpoint::CursorHigh);

    // 0 is a menu closed without a choice, so nothing may change even after the queue is pumped.
    windows_.ChoosePopupCommand(0);
    Send(platform::WM_RBUTTONDOWN);
    Pump();
    EXPECT_EQ(g_viewpoint, Viewpoint::CursorHigh);
}

TEST_F(MainWindowTest, VersionAndMovieWindowCommandsOpenTheirDialogs) {
    Command(308);
    Command(312);
    // Sent twice to show that a second movie window opens while the first exists; being modeless,
    // the first does not block the command.
    Command(312);
    ASSERT_EQ(dialogs_.dialogs().size(), 3u);
    EXPECT_EQ(dialogs_.dialogs()[0].templateName, "IDD_VERSION");
    EXPECT_TRUE(dialogs_.dialogs()[0].modal);
    EXPECT_EQ(dialogs_.dialogs()[0].owner, window_);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(dialogs_.dialogs()[i].templateName, "IDD_COOMAND");
        EXPECT_FALSE(dialogs_.dialogs()[i].modal);
        EXPECT_EQ(dialogs_.dialogs()[i].owner, window_);
    }
}

TEST_F(MainWindowTest, SaveAndLoadCommandsGoThroughTheSaveFile) {
    // The file itself is tested with the save file; here only the routing.
    Command(302);
    ASSERT_FALSE(boxes_.boxes().empty());
    EXPECT_EQ(boxes_.boxes().back().caption, Sj("セーブ終了"));
    Command(301);
    EXPECT_EQ(boxes_.boxes().back().caption, Sj("ロード終了"));
    // The save lands in the current folder, and this fixture's test removes it so that no later
    // run finds it.
    std::remove(kSaveFileName);
}

TEST(VersionDialogTest, OnlyCloseEndsIt) {
    fakes::FakeDialogs dialogs;
    EXPECT_EQ(VersionDialogProc(nullptr, platform::WM_INITDIALOG, 0, 0), platform::TRUE);
    // 1 and 2 are IDOK and IDCANCEL, which Enter and Escape send in a dialog; neither may close
    // it, nor may the title's id 101.
    for (const platform::WParam command : {platform::WParam{1}, platform::WParam{2}, platform::WParam{101}}) {
        EXPECT_EQ(VersionDialogProc(nullptr, platform::WM_COMMAND, command, 0), platform::FALSE);
    }
    // 1003 is IDC_VERSION_CLOSE, the id of the CLOSE button.
    EXPECT_EQ(VersionDialogProc(nullptr, platform::WM_COMMAND, 1003, 0), platform::TRUE);
    EXPECT_EQ(VersionDialogProc(nullptr, platform::WM_PAINT, 0, 0), platform::FALSE);
}

TEST_F(MainWindowTest, TheMovieWindowClosesFromItsCloseBoxOnly) {
    // Counts the recorded DestroyWindow calls, so the test sees how often the dialog was closed
    // and not merely that it was.
    const auto destroys = [&] {
        return std::count(windows_.calls().begin(), windows_.calls().end(), "DestroyWindow");
    };
    int tag = 0;
    // The address of a local serves as a non-null handle that no real window has.
    const auto movie = reinterpret_cast<platform::WindowHandle>(&tag);
    EXPECT_EQ(ModelessMovieDialogProc(movie, platform::WM_INITDIALOG, 0, 0), platform::TRUE);
    EXPECT_EQ(ModelessMovieDialogProc(movie, platform::WM_COMMAND, 1, 0), platform::FALSE);
    EXPECT_EQ(destroys(), 0);
    // Both ways a close can arrive are tried: WM_CLOSE itself, and the IDCANCEL command that a
    // dialog makes of it.
    for (const unsigned message : {platform::WM_CLOSE, platform::WM_COMMAND}) {
        EXPECT_EQ(ModelessMovieDialogProc(movie, message, platform::IDCANCEL, 0), platform::TRUE);
    }
    EXPECT_EQ(ModelessMovieDialogProc(movie, platform::WM_COMMAND, 229, 0), platform::TRUE);
    // One for WM_CLOSE, one for IDCANCEL and one for command 229; the earlier command 1 added
    // none.
    EXPECT_EQ(destroys(), 3);
}

}  // namespace
