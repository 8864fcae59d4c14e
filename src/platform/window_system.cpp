#include "window_system.h"

namespace platform {
namespace {

// Without a desktop: no window is made, and the message loop ends at once.
class NoWindowSystem final : public WindowSystem {
public:
    bool RegisterClass(const WindowClass&) override { return false; }
    bool UnregisterClass(const char*, InstanceHandle) override { return false; }
    WindowHandle CreateWindow(unsigned, const char*, const char*, unsigned, int, int, int, int,
                              WindowHandle) override {
        return nullptr;
    }
    void ShowWindow(WindowHandle, int) override {}
    void UpdateWindow(WindowHandle) override {}
    bool DestroyWindow(WindowHandle) override { return false; }
    bool SetTimer(WindowHandle, unsigned, unsigned) override { return false; }
    // True means a message was fetched, so a loop that polls sees WM_QUIT at once instead of
    // idling forever.
    bool PeekMessage(Message* message) override {
        if (message != nullptr) *message = Message{nullptr, WM_QUIT, 0, 0};
        return true;
    }
    // False is the answer that goes with WM_QUIT, so a loop that runs while this is true ends
    // without dispatching anything.
    bool GetMessage(Message* message) override {
        if (message != nullptr) *message = Message{nullptr, WM_QUIT, 0, 0};
        return false;
    }
    void TranslateMessage(const Message&) override {}
    MessageResult DispatchMessage(const Message&) override { return 0; }
    void PostQuitMessage(int) override {}
    void PostMessage(WindowHandle, unsigned, WParam, LParam) override {}
    MessageResult SendMessage(WindowHandle, unsigned, WParam, LParam) override { return 0; }
    MessageResult DefWindowProc(WindowHandle, unsigned, WParam, LParam) override { return 0; }
    ScreenPoint GetCursorPos() override { return {}; }
    WindowRect GetWindowRect(WindowHandle) override { return {}; }
    MenuHandle LoadMenu(InstanceHandle, const char*) override { return nullptr; }
    MenuHandle GetSubMenu(MenuHandle, int) override { return nullptr; }
    bool TrackPopupMenu(MenuHandle, unsigned, int, int, WindowHandle) override { return false; }
    bool DestroyMenu(MenuHandle) override { return false; }
};

NoWindowSystem g_noWindowSystem;
WindowSystem* g_windowSystem = &g_noWindowSystem;

}  // namespace

// The system is not owned: a caller must install another, or null, before destroying the one in
// use.
void SetWindowSystem(WindowSystem* system) { g_windowSystem = system != nullptr ? system : &g_noWindowSystem; }

WindowSystem& GetWindowSystem() { return *g_windowSystem; }

}  // namespace platform
