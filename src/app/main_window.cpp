/*
 * Turns window messages into the globals the game works from: MainWndProc hands a message to a
 * small handler, which records input, changes the game state or opens a menu, dialog or file. The
 * timer message drives the game, a step and then a frame. Handled messages mostly go on to
 * DefWindowProc as well; only WM_DESTROY and a confirmed Escape return early.
 */
#include "app/main_window.h"

#include "app/app_statics.h"
#include "app/save_file.h"
#include "app/version_dialog.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "game/input_events.h"
#include "import/scenario_import.h"
#include "platform/cp932_literal.h"
#include "platform/dialog_service.h"
#include "platform/message_box.h"
#include "platform/start_values.h"
#include "platform/window_system.h"
#include "render/renderer_globals.h"
#include "resources/command_ids.h"

std::int32_t g_windowActive = 0;
platform::InstanceHandle g_hInstance = nullptr;

namespace {

// Holds the start values of the two globals above, which ResetMainWindowStatics puts back.
platform::StartValues s_mainWindowAtStart{g_windowActive, g_hInstance};

using platform::LParam;
using platform::MessageResult;
using platform::WindowHandle;
using platform::WParam;

// The state is in the low word alone. With no keyboard device an activation leaves g_windowActive
// as it was, so the timer goes on drawing without stepping the game.
void OnActivate(WParam wParam) {
    const unsigned state = platform::LowWord(wParam);
    if (state == platform::WA_ACTIVE || state == platform::WA_CLICKACTIVE) {
        if (g_keyboard != nullptr) {
            g_keyboard->Acquire();
            g_windowActive = 1;
        }
    } else if (state == platform::WA_INACTIVE) {
        g_windowActive = 0;
    }
}

// Assigns the event, so a Confirm still waiting from a click is replaced.
void EndPhase() {
    g_inputEvents = InputEvent::Cancel;
    g_gameState = GameState::CpuPhaseStart;
}

// Cycles through values 0 to 2: from 2, next becomes 3 and wraps to 0.
void ChangeViewpoint() {
    auto next = static_cast<std::int32_t>(g_viewpoint) + 1;
    if (next == 3) next = 0;
    g_viewpoint = static_cast<Viewpoint>(next);
}

// The dialog is modeless, so the call returns while it is open; no handle is kept, and
// ModelessMovieDialogProc destroys the window itself.
void OpenMovieWindow(WindowHandle window) {
    const WindowHandle dialog =
        platform::CreateDialogParam(g_hInstance, "IDD_COOMAND", window, ModelessMovieDialogProc, 0);
    if (dialog != nullptr) platform::GetWindowSystem().ShowWindow(dialog, platform::SW_SHOWNORMAL);
}

void OnCommand(WindowHandle window, unsigned command) {
    switch (static_cast<int>(command)) {
        case resources::IDM_IMPORT_SCENARIO: OpenScenarioFile(window); break;
        case resources::IDM_LOAD: LoadGame(g_hInstance, window); break;
        case resources::IDM_SAVE: SaveGame(); break;
        // WM_CLOSE has no case in MainWndProc and reaches DefWindowProc, so this way out skips the
        // question Escape asks.
        case resources::IDM_EXIT: platform::GetWindowSystem().SendMessage(window, platform::WM_CLOSE, 0, 0); break;
        case resources::IDM_END_PHASE:
        case resources::IDM_POPUP_END_PHASE: EndPhase(); break;
        case resources::IDM_VERSION:
            platform::DialogBoxParam(g_hInstance, "IDD_VERSION", window, VersionDialogProc, 0);
            break;
        case resources::IDM_CHANGE_VIEW: ChangeViewpoint(); break;
        case resources::IDM_MOVIE_WINDOW: OpenMovieWindow(window); break;
        default: break;
    }
}

// Measures from the outer window's corner, frame and caption included: a cursor at (500, 300) over
// a window at (100, 50) gives (400, 250). OpenPopupMenu adds the same corner back to get screen
// coordinates.
void OnMouseMove(WindowHandle window) {
    platform::WindowSystem& system = platform::GetWindowSystem();
    const platform::ScreenPoint cursor = system.GetCursorPos();
    const platform::WindowRect outer = system.GetWindowRect(window);
    const int x = cursor.x - outer.left;
    const int y = cursor.y - outer.top;
    if (g_device != nullptr) g_device->SetCursorPosition(x, y, 0);
    g_mouseX = x;
    g_mouseY = y;
}

void OpenPopupMenu(WindowHandle window) {
    platform::WindowSystem& system = platform::GetWindowSystem();
    platform::MenuHandle menu = system.LoadMenu(g_hInstance, "MYMENU");
    platform::MenuHandle popup = system.GetSubMenu(menu, 0);
    const platform::WindowRect outer = system.GetWindowRect(window);
    system.TrackPopupMenu(popup, 0, g_mouseX + outer.left, g_mouseY + outer.top, window);
    // Destroying the menu frees its submenu too, so popup needs no call of its own.
    system.DestroyMenu(menu);
}

}  // namespace

MessageResult MainWndProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    platform::WindowSystem& system = platform::GetWindowSystem();
    switch (message) {
        case platform::WM_ACTIVATE: OnActivate(wParam); break;
        case platform::WM_KEYUP:
            // The box opens for Escape alone, with No as the default button; any other answer than
            // Yes falls to the default handling.
            if (wParam == platform::VK_ESCAPE &&
                platform::ShowMessageBox(window, "中断しますか？"_sj, kProgramTitle,
                                         platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
                    platform::IDYES) {
                system.PostQuitMessage(0);
                return 0;
            }
            break;
        case platform::WM_DESTROY: system.PostQuitMessage(0); return 0;
        case platform::WM_COMMAND: OnCommand(window, platform::LowWord(wParam)); break;
        case platform::WM_TIMER:
            // Stepping comes before drawing, so the frame shows this tick's result; an inactive
            // window is still redrawn.
            if (g_windowActive == 1) g_game.Step(g_hInstance, window, platform::WM_TIMER, wParam, lParam);
            g_game.m_renderer.RenderFrame(g_device);
            break;
        case platform::WM_MOUSEMOVE: OnMouseMove(window); break;
        case platform::WM_LBUTTONDOWN:
            g_eventLatch = 0;
            g_inputEvents = InputEvent::Confirm;
            break;
        case platform::WM_RBUTTONDOWN: OpenPopupMenu(window); break;
        default: break;
    }
    return system.DefWindowProc(window, message, wParam, lParam);
}

void ResetMainWindowStatics() { s_mainWindowAtStart.Restore(); }
