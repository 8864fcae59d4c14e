/*
 * Plays the desktop for code that registers a class, opens a window and runs a message loop.
 * RegisterClass keeps the window procedure, and DestroyWindow, DispatchMessage and SendMessage
 * call it directly on the caller's stack. Scripted and posted messages share one queue that
 * GetMessage drains; an empty queue or a posted quit ends the loop. Menus are small heap objects
 * behind opaque handles, counted so that a test can spot one left undestroyed.
 */
#include "fakes/fake_window_system.h"

#include <string>

namespace fakes {
namespace {

// The double's window and menus are tokens; nothing outside looks inside them.
int g_windowTag = 0;
// One address serves as the handle for the window of every instance, so QueueMessage can address
// the window before CreateWindow has run.
platform::WindowHandle const g_fakeWindow = reinterpret_cast<platform::Window*>(&g_windowTag);

struct FakeMenu {
    std::string name;
    int position;
};

FakeMenu* AsFake(platform::MenuHandle menu) { return reinterpret_cast<FakeMenu*>(menu); }

}  // namespace

FakeWindowSystem::FakeWindowSystem() : previous_(&platform::GetWindowSystem()) { platform::SetWindowSystem(this); }

FakeWindowSystem::~FakeWindowSystem() { platform::SetWindowSystem(previous_); }

bool FakeWindowSystem::RegisterClass(const platform::WindowClass& windowClass) {
    calls_.push_back("RegisterClass");
    // The failure comes after the call is recorded and before anything is stored, so a refused
    // class leaves classes_ and proc_ as they were.
    if (failRegister_) return false;
    classes_.emplace_back(windowClass.className);
    proc_ = windowClass.windowProc;
    return true;
}

bool FakeWindowSystem::UnregisterClass(const char* className, platform::InstanceHandle) {
    calls_.push_back(std::string("UnregisterClass ") + className);
    std::erase(classes_, std::string(className));
    return true;
}

platform::WindowHandle FakeWindowSystem::CreateWindow(unsigned, const char* className, const char* caption,
                                                      unsigned style, int x, int y, int width, int height,
                                                      platform::WindowHandle) {
    calls_.push_back("CreateWindow");
    created_ = {className, caption, style, x, y, width, height};
    window_ = g_fakeWindow;
    return window_;
}

void FakeWindowSystem::ShowWindow(platform::WindowHandle window, int) {
    calls_.push_back("ShowWindow");
    if (window != window_) return;
    shown_ = true;
    if (onShow_) onShow_(window);
}

void FakeWindowSystem::UpdateWindow(platform::WindowHandle) { calls_.push_back("UpdateWindow"); }

bool FakeWindowSystem::DestroyWindow(platform::WindowHandle window) {
    calls_.push_back("DestroyWindow");
    if (window != window_ || destroyed_) return false;
    // WM_DESTROY goes out before destroyed_ is set, because SendMessage and DispatchMessage return
    // 0 without calling the procedure once it is; the handler can still message its window.
    if (proc_ != nullptr) proc_(window, platform::WM_DESTROY, 0, 0);
    destroyed_ = true;
    return true;
}

bool FakeWindowSystem::SetTimer(platform::WindowHandle, unsigned, unsigned milliseconds) {
    calls_.push_back("SetTimer");
    timerMilliseconds_ = static_cast<int>(milliseconds);
    return true;
}

// Leaves the message in the queue for GetMessage to take. It returns true even for an empty queue,
// where it reports WM_QUIT, so a loop that calls GetMessage on true ends instead of spinning.
bool FakeWindowSystem::PeekMessage(platform::Message* message) {
    if (message != nullptr) {
        *message = queue_.empty() ? platform::Message{nullptr, platform::WM_QUIT, 0, 0} : queue_.front();
    }
    return true;
}

bool FakeWindowSystem::GetMessage(platform::Message* message) {
    platform::Message taken{nullptr, platform::WM_QUIT, 0, 0};
    // A posted quit wins over what is still queued: with two messages waiting, the call after
    // PostQuitMessage gives WM_QUIT and both stay in queue_.
    if (!quitPosted_ && !queue_.empty()) {
        taken = queue_.front();
        queue_.pop_front();
    }
    if (message != nullptr) *message = taken;
    return taken.message != platform::WM_QUIT;
}

void FakeWindowSystem::TranslateMessage(const platform::Message&) {}

platform::MessageResult FakeWindowSystem::DispatchMessage(const platform::Message& message) {
    if (message.window == nullptr || proc_ == nullptr || destroyed_) return 0;
    return proc_(message.window, message.message, message.wParam, message.lParam);
}

void FakeWindowSystem::PostQuitMessage(int) {
    calls_.push_back("PostQuitMessage");
    quitPosted_ = true;
}

void FakeWindowSystem::PostMessage(platform::WindowHandle window, unsigned message, platform::WParam wParam,
                                   platform::LParam lParam) {
    queue_.push_back({window, message, wParam, lParam});
}

platform::MessageResult FakeWindowSystem::SendMessage(platform::WindowHandle window, unsigned message,
                                                      platform::WParam wParam, platform::LParam lParam) {
    if (window == nullptr || proc_ == nullptr || destroyed_) return 0;
    return proc_(window, message, wParam, lParam);
}

platform::MessageResult FakeWindowSystem::DefWindowProc(platform::WindowHandle window, unsigned message,
                                                        platform::WParam, platform::LParam) {
    if (message == platform::WM_CLOSE) DestroyWindow(window);
    return 0;
}

platform::WindowRect FakeWindowSystem::GetWindowRect(platform::WindowHandle) {
    // The size comes from CreateWindow but the place from SetWindowOrigin: origin (100, 50) with a
    // 640 by 480 window gives 100, 50, 740, 530.
    return {origin_.x, origin_.y, origin_.x + created_.width, origin_.y + created_.height};
}

void FakeWindowSystem::QueueMessage(unsigned message, platform::WParam wParam, platform::LParam lParam) {
    queue_.push_back({g_fakeWindow, message, wParam, lParam});
}

platform::MenuHandle FakeWindowSystem::LoadMenu(platform::InstanceHandle, const char* menuName) {
    ++menusAlive_;
    return reinterpret_cast<platform::MenuHandle>(new FakeMenu{menuName, -1});
}

platform::MenuHandle FakeWindowSystem::GetSubMenu(platform::MenuHandle menu, int position) {
    if (menu == nullptr) return nullptr;
    // The popup is the loaded menu itself with the position noted, so one DestroyMenu frees both;
    // a second on the same pointer would delete it twice.
    AsFake(menu)->position = position;
    return menu;
}

bool FakeWindowSystem::TrackPopupMenu(platform::MenuHandle popup, unsigned, int x, int y,
                                      platform::WindowHandle owner) {
    if (popup == nullptr) return false;
    popups_.push_back({AsFake(popup)->name, x, y});
    // The choice is posted, not returned, so the owner gets WM_COMMAND only when the loop reaches
    // it. popupCommand_ is kept and answers later popups too.
    if (popupCommand_ != 0) PostMessage(owner, platform::WM_COMMAND, static_cast<platform::WParam>(popupCommand_), 0);
    return true;
}

bool FakeWindowSystem::DestroyMenu(platform::MenuHandle menu) {
    if (menu == nullptr) return false;
    --menusAlive_;
    delete AsFake(menu);
    return true;
}

}  // namespace fakes
