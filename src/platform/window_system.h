// The window system the program's entry and window procedure call: window
// classes, the main window, its timer, the message loop, the popup menu and
// the few window queries the game makes. Shaped by what the program relies
// on; the desktop backend and the test double implement it.
#pragma once

#include "window_handle.h"
#include "window_messages.h"
#include "window_styles.h"

namespace platform {

// A window procedure: handles one message and returns its result.
using WindowProc = MessageResult (*)(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

inline constexpr unsigned CS_CLASSDC = 0x0040u;

inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWDEFAULT = 10;

// The low word of WM_ACTIVATE's wParam; its high word is non-zero when the
// window is minimised.
inline constexpr unsigned WA_INACTIVE = 0;
inline constexpr unsigned WA_ACTIVE = 1;
inline constexpr unsigned WA_CLICKACTIVE = 2;

inline constexpr WParam VK_ESCAPE = 27;

inline constexpr unsigned WM_NULL = 0x0000;

// The class record the program fills (WNDCLASSEXA, the fields it sets).
struct WindowClass {
    unsigned size = sizeof(WindowClass);
    unsigned style = 0;
    WindowProc windowProc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    InstanceHandle instance = nullptr;
    const char* menuName = nullptr;   // the menu bar template of its windows
    const char* className = nullptr;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Message {
    WindowHandle window = nullptr;
    unsigned message = WM_NULL;
    WParam wParam = 0;
    LParam lParam = 0;
};

// A menu loaded from a template; its first-level popups are reached with
// GetSubMenu.
struct Menu;
using MenuHandle = Menu*;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual bool RegisterClass(const WindowClass& windowClass) = 0;
    virtual bool UnregisterClass(const char* className, InstanceHandle instance) = 0;
    // A top-level window of a registered class, hidden until shown; the outer
    // rectangle (frame, caption and menu bar included) is x, y, width, height.
    virtual WindowHandle CreateWindow(unsigned exStyle, const char* className, const char* caption, unsigned style,
                                      int x, int y, int width, int height, WindowHandle parent) = 0;
    virtual void ShowWindow(WindowHandle window, int showCommand) = 0;
    virtual void UpdateWindow(WindowHandle window) = 0;
    virtual bool DestroyWindow(WindowHandle window) = 0;

    // A periodic WM_TIMER to the window, also while a modal loop is open.
    virtual bool SetTimer(WindowHandle window, unsigned id, unsigned milliseconds) = 0;

    // Whether a message is waiting, without taking it.
    virtual bool PeekMessage(Message* message) = 0;
    // Takes the next message, waiting for one; false when it is WM_QUIT.
    virtual bool GetMessage(Message* message) = 0;
    virtual void TranslateMessage(const Message& message) = 0;
    virtual MessageResult DispatchMessage(const Message& message) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    virtual void PostMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) = 0;
    virtual MessageResult SendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) = 0;
    // The default handling: WM_CLOSE destroys the window, the rest is ignored.
    virtual MessageResult DefWindowProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam) = 0;

    // The mouse cursor in screen coordinates.
    virtual ScreenPoint GetCursorPos() = 0;
    // The window's outer rectangle in screen coordinates.
    virtual WindowRect GetWindowRect(WindowHandle window) = 0;

    virtual MenuHandle LoadMenu(InstanceHandle instance, const char* menuName) = 0;
    virtual MenuHandle GetSubMenu(MenuHandle menu, int position) = 0;
    // Shows the popup with its top-left corner at the screen point and returns
    // once the user has chosen an item or dismissed it; a chosen item arrives
    // at the owner as WM_COMMAND afterwards.
    virtual bool TrackPopupMenu(MenuHandle popup, unsigned flags, int x, int y, WindowHandle owner) = 0;
    virtual bool DestroyMenu(MenuHandle menu) = 0;
};

void SetWindowSystem(WindowSystem* system);
// Never null: with none installed, a window system that creates nothing.
WindowSystem& GetWindowSystem();

inline unsigned LowWord(WParam value) { return static_cast<unsigned>(value & 0xFFFFu); }
inline unsigned HighWord(WParam value) { return static_cast<unsigned>((value >> 16) & 0xFFFFu); }
inline WParam MakeWParam(unsigned low, unsigned high) {
    return static_cast<WParam>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

}  // namespace platform
