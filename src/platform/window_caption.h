// The caption of a window: text in code page 932, as the game formats it. The
// window system's backend shows it in the window's title bar.
#pragma once

#include "window_handle.h"

namespace platform {

class WindowCaptionService {
public:
    virtual ~WindowCaptionService() = default;
    virtual void SetCaption(WindowHandle window, const char* text) = 0;
};

// SetWindowTextA: with no service installed (a program without a window
// system) nothing changes.
void SetWindowText(WindowHandle window, const char* text);

void SetWindowCaptionService(WindowCaptionService* service);
WindowCaptionService* GetWindowCaptionService();

}  // namespace platform
