/*
 * Runs the program from start-up to shutdown around a single window. WinMain takes the
 * single-instance lock, lets RunMainWindow build everything and pump messages, then releases it
 * all. The game has no loop of its own: a 22 ms timer posts messages, and dispatching them to
 * MainWndProc steps and draws it. RunMainWindow returns early when a required set-up step fails,
 * and the same clean-up in WinMain follows either way.
 */
#include "app/win_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_statics.h"
#include "app/main_window.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "platform/clock.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/single_instance.h"
#include "render/renderer_globals.h"

namespace {

constexpr int kWindowX = 50;
constexpr int kWindowY = 50;
constexpr int kWindowWidth = 850;
constexpr int kWindowHeight = 650;
constexpr unsigned kTimerId = 0;
constexpr unsigned kTimerMilliseconds = 22;
// Shorter than the 22 ms timer period, so an idle sleep does not span a whole tick.
constexpr unsigned kIdleMilliseconds = 16;

// Held for the rest of the process; its end lets go of it.
platform::InstanceLock g_instanceLock;

void RunMessageLoop() {
    platform::WindowSystem& system = platform::GetWindowSystem();
    platform::Message message{};
    while (message.message != platform::WM_QUIT) {
        // The peek tells whether a message waits, so the loop can sleep instead of blocking or
        // spinning; GetMessage then fetches it and returns false for WM_QUIT.
        if (system.PeekMessage(&message)) {
            if (!system.GetMessage(&message)) break;
            system.TranslateMessage(message);
            system.DispatchMessage(message);
        } else {
            platform::GetClock().Sleep(kIdleMilliseconds);
        }
    }
}

}  // namespace

platform::WindowClass RunMainWindow(platform::InstanceHandle instance, platform::InstanceHandle, const char*, int) {
    platform::WindowSystem& system = platform::GetWindowSystem();
    platform::WindowClass windowClass;
    windowClass.style = platform::CS_CLASSDC;
    windowClass.windowProc = MainWndProc;
    windowClass.instance = nullptr;  // the program itself
    windowClass.menuName = "IDM_MENU1";
    windowClass.className = kProgramTitle;
    // Each early exit returns the class record, because WinMain needs its instance to unregister
    // the class. The failure itself is not passed on, and the exit code remains 0.
    if (!system.RegisterClass(windowClass)) return windowClass;

    const platform::WindowHandle window =
        system.CreateWindow(0, kProgramTitle, kProgramTitle, platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX,
                            kWindowX, kWindowY, kWindowWidth, kWindowHeight, nullptr);
    // Without a window there is nothing to draw into or to show.
    if (window == nullptr) return windowClass;

    Renderer& renderer = g_game.m_renderer;
    // The device must exist before the models and the font, which are made on it.
    if (renderer.CreateDevice(window) < 0) return windowClass;
    g_game.ClearInstances();
    g_game.SetTitleBoard();
    g_game.InitCursorAndWorld();
    // The title state and board are in place before the timer starts, so the first tick already
    // has a scene to work on.
    g_gameState = GameState::Title;
    if (renderer.InitInput(window, instance) < 0) return windowClass;
    if (renderer.LoadModels(g_device) < 0) return windowClass;
    renderer.CreateTextFont(g_device);

    // Shown only after InitInput, because OnActivate sets g_windowActive only when a keyboard
    // exists; activated earlier, the game would draw without stepping.
    system.ShowWindow(window, platform::SW_SHOWDEFAULT);
    system.UpdateWindow(window);
    system.SetTimer(window, kTimerId, kTimerMilliseconds);
    RunMessageLoop();
    return windowClass;
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous, const char* commandLine,
            int showCommand) {
    platform::SeedRandom(static_cast<std::uint32_t>(platform::GetClock().CalendarSeconds()));
    const platform::InstanceLock::Result lock = g_instanceLock.Acquire(kProgramTitle);
    // Leaves before any window or device is made, so there is nothing to release.
    if (lock == platform::InstanceLock::Result::AlreadyRunning) {
        platform::ShowMessageBox(nullptr, "既に起動中です。"_sj, "ERROR", platform::MB_ICONERROR);
        return 0;
    }
    // A lock that cannot be made at all lets start-up go on, but not in silence.
    if (lock == platform::InstanceLock::Result::Failed) {
        const std::string& path = g_instanceLock.path();
        std::fprintf(stderr, "%s: the single-instance lock %s cannot be used (%s); a second copy would not be stopped\n",
                     kProgramTitle, path.empty() ? "(no private folder)" : path.c_str(),
                     std::strerror(g_instanceLock.error()));
    }

    const platform::WindowClass windowClass = RunMainWindow(instance, previous, commandLine, showCommand);

    // Also reached after a failed start-up, so these releases must cope with a renderer that was
    // only partly set up.
    g_game.m_renderer.ReleaseGraphics();
    g_game.m_renderer.ReleaseInput();
    g_game.Teardown();
    platform::GetWindowSystem().UnregisterClass(kProgramTitle, windowClass.instance);
    return 0;
}

// Lets a later WinMain in the same process take the lock again.
void ResetEntryStatics() { g_instanceLock.Release(); }
