// Message boxes: a text and a caption (both code page 932), an owner window or
// none, and a style that picks the buttons, icon and default button. The call
// is modal: it returns the button chosen, and the window system keeps
// delivering timer ticks while the box is open.
#pragma once

#include "window_handle.h"

namespace platform {

// Styles, as the game combines them.
inline constexpr unsigned MB_OK = 0x00000000u;
inline constexpr unsigned MB_YESNO = 0x00000004u;
inline constexpr unsigned MB_ICONERROR = 0x00000010u;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020u;
inline constexpr unsigned MB_ICONWARNING = 0x00000030u;
inline constexpr unsigned MB_ICONINFORMATION = 0x00000040u;
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100u;
inline constexpr unsigned MB_TOPMOST = 0x00040000u;
inline constexpr unsigned kMbButtonMask = 0x0000000Fu;
inline constexpr unsigned kMbIconMask = 0x000000F0u;
inline constexpr unsigned kMbDefaultButtonMask = 0x00000F00u;

// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) = 0;
};

// Shows a box through the installed service. With none installed (a program
// without a window system) the text goes to standard error and the default
// button is the answer.
int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned style);

void SetMessageBoxService(MessageBoxService* service);
MessageBoxService* GetMessageBoxService();

// The answer a box gives when nobody can choose: its default button.
int DefaultMessageBoxAnswer(unsigned style);

}  // namespace platform
