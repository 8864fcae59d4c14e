// The window system service on GTK 3 (see the implementation for how
// messages reach the window procedure).
#pragma once

#include <memory>

#include "platform/window_caption.h"
#include "platform/window_system.h"

namespace platform::gtk {

class GtkWindowSystem final : public WindowSystem {
public:
    GtkWindowSystem();
    ~GtkWindowSystem() override;
    GtkWindowSystem(const GtkWindowSystem&) = delete;
    GtkWindowSystem& operator=(const GtkWindowSystem&) = delete;

    bool RegisterClass(const WindowClass& windowClass) override;
    bool UnregisterClass(const char* className, InstanceHandle instance) override;
    WindowHandle CreateWindow(unsigned exStyle, const char* className, const char* caption, unsigned style, int x,
                              int y, int width, int height, WindowHandle parent) override;
    void ShowWindow(WindowHandle window, int showCommand) override;
    void UpdateWindow(WindowHandle window) override;
    bool DestroyWindow(WindowHandle window) override;
    bool SetTimer(WindowHandle window, unsigned id, unsigned milliseconds) override;
    bool PeekMessage(Message* message) override;
    bool GetMessage(Message* message) override;
    void TranslateMessage(const Message& message) override;
    MessageResult DispatchMessage(const Message& message) override;
    void PostQuitMessage(int exitCode) override;
    void PostMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override;
    MessageResult SendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override;
    MessageResult DefWindowProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override;
    ScreenPoint GetCursorPos() override;
    WindowRect GetWindowRect(WindowHandle window) override;
    MenuHandle LoadMenu(InstanceHandle instance, const char* menuName) override;
    MenuHandle GetSubMenu(MenuHandle menu, int position) override;
    bool TrackPopupMenu(MenuHandle popup, unsigned flags, int x, int y, WindowHandle owner) override;
    bool DestroyMenu(MenuHandle menu) override;

    WindowHandle FirstOpenWindow() const;
    // Whether such a message waits among the posted ones, not yet taken.
    bool IsPosted(WindowHandle window, unsigned message, WParam wParam) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class GtkWindowCaption final : public WindowCaptionService {
public:
    void SetCaption(WindowHandle window, const char* text) override;
};

// The first main window that is still open, or null.
WindowHandle MainWindowOfProgram();

// Whether the command waits, posted to the program's main window, to be
// handled.
bool IsCommandPosted(unsigned command);

// Installs the window system, its window captions and the 3D view's native surface query.
void InstallWindowSystem(GtkWindowSystem& system);

}  // namespace platform::gtk
