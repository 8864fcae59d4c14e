// A window system double: one window per CreateWindow, every call recorded,
// the message loop fed from a script, the cursor and the window's place set
// by the test, and the popup menu answered with a scripted command.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace fakes {

// State is not reset between windows: destroyed_, shown_ and quitPosted_ stay true once set, so a
// test that needs a fresh window builds a fresh double. Instances may nest if they are destroyed
// in reverse order, since each one restores the system it found.
class FakeWindowSystem final : public platform::WindowSystem {
public:
    // Installs itself; the destructor uninstalls.
    FakeWindowSystem();
    ~FakeWindowSystem() override;
    // A copy would reinstall previous_ a second time from its own destructor, and the installed
    // pointer would not be the copy.
    FakeWindowSystem(const FakeWindowSystem&) = delete;
    FakeWindowSystem& operator=(const FakeWindowSystem&) = delete;

    bool RegisterClass(const platform::WindowClass& windowClass) override;
    bool UnregisterClass(const char* className, platform::InstanceHandle instance) override;
    // Accepts any class name, registered or not, and sends the window procedure nothing. A
    // repeated call overwrites created() and returns the same handle.
    platform::WindowHandle CreateWindow(unsigned exStyle, const char* className, const char* caption, unsigned style,
                                        int x, int y, int width, int height, platform::WindowHandle parent) override;
    void ShowWindow(platform::WindowHandle window, int showCommand) override;
    void UpdateWindow(platform::WindowHandle window) override;
    bool DestroyWindow(platform::WindowHandle window) override;
    bool SetTimer(platform::WindowHandle window, unsigned id, unsigned milliseconds) override;
    bool PeekMessage(platform::Message* message) override;
    // False for WM_QUIT, whether the script ran out, PostQuitMessage was called or WM_QUIT itself
    // was queued.
    bool GetMessage(platform::Message* message) override;
    void TranslateMessage(const platform::Message& message) override;
    platform::MessageResult DispatchMessage(const platform::Message& message) override;
    void PostQuitMessage(int exitCode) override;
    void PostMessage(platform::WindowHandle window, unsigned message, platform::WParam wParam,
                     platform::LParam lParam) override;
    platform::MessageResult SendMessage(platform::WindowHandle window, unsigned message, platform::WParam wParam,
                                        platform::LParam lParam) override;
    platform::MessageResult DefWindowProc(platform::WindowHandle window, unsigned message, platform::WParam wParam,
                                          platform::LParam lParam) override;
    platform::ScreenPoint GetCursorPos() override { return cursor_; }
    platform::WindowRect GetWindowRect(platform::WindowHandle window) override;
    platform::MenuHandle LoadMenu(platform::InstanceHandle instance, const char* menuName) override;
    platform::MenuHandle GetSubMenu(platform::MenuHandle menu, int position) override;
    bool TrackPopupMenu(platform::MenuHandle popup, unsigned flags, int x, int y,
                        platform::WindowHandle owner) override;
    bool DestroyMenu(platform::MenuHandle menu) override;

    // Script: messages the loop will get, in order, once the window exists;
    // when the script runs out the loop gets WM_QUIT.
    void QueueMessage(unsigned message, platform::WParam wParam = 0, platform::LParam lParam = 0);
    // Runs when the window is shown, e.g. to deliver its activation.
    void OnShow(std::function<void(platform::WindowHandle)> action) { onShow_ = std::move(action); }
    void SetCursor(int x, int y) { cursor_ = {x, y}; }
    // Only GetWindowRect uses this; the x and y given to CreateWindow show up in created() alone.
    void SetWindowOrigin(int left, int top) { origin_ = {left, top}; }
    // The command the next popup menu returns; 0 dismisses it.
    void ChoosePopupCommand(int command) { popupCommand_ = command; }
    void FailRegistration(bool fail) { failRegister_ = fail; }

    struct Popup {
        std::string menuName;
        int x, y;
    };

    // Null until CreateWindow; the handle stays after DestroyWindow, so check destroyed() as well.
    platform::WindowHandle window() const { return window_; }
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }
    bool quitPosted() const { return quitPosted_; }
    const std::vector<std::string>& classes() const { return classes_; }
    // Interval of the latest SetTimer, 0 before the first. No timer runs, so ticks have to be
    // queued by the test.
    int timerMilliseconds() const { return timerMilliseconds_; }
    const std::vector<Popup>& popups() const { return popups_; }
    // LoadMenu adds one and DestroyMenu takes one off, so 0 at the end means each loaded menu was
    // destroyed.
    int menusAlive() const { return menusAlive_; }
    // Class, window, timer and quit calls in order; UnregisterClass adds the class name after a
    // space. Message and menu calls leave no entry here.
    const std::vector<std::string>& calls() const { return calls_; }
    struct Created {
        std::string className, caption;
        unsigned style;
        int x, y, width, height;
    };
    const Created& created() const { return created_; }

private:
    std::vector<std::string> classes_;
    // From the latest successful RegisterClass; UnregisterClass does not clear it.
    platform::WindowProc proc_ = nullptr;
    platform::WindowHandle window_ = nullptr;
    Created created_{};
    bool shown_ = false;
    bool destroyed_ = false;
    bool quitPosted_ = false;
    bool failRegister_ = false;
    int timerMilliseconds_ = 0;
    // Scripted and posted messages share this queue, so a message posted by a handler comes after
    // those the test queued before it.
    std::deque<platform::Message> queue_;
    std::function<void(platform::WindowHandle)> onShow_;
    platform::ScreenPoint cursor_{};
    platform::ScreenPoint origin_{};
    int popupCommand_ = 0;
    std::vector<Popup> popups_;
    int menusAlive_ = 0;
    std::vector<std::string> calls_;
    platform::WindowSystem* previous_;
};

}  // namespace fakes
