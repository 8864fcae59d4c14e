// The version dialog and the empty modeless window made from the movie
// dialog's template.
#pragma once

#include "platform/window_messages.h"

// "IDD_VERSION": ends only from its CLOSE button.
platform::MessageResult VersionDialogProc(platform::WindowHandle dialog, unsigned message, platform::WParam wParam,
                                          platform::LParam lParam);

// "IDD_COOMAND" opened modeless, with no movie: closes from its close box.
platform::MessageResult ModelessMovieDialogProc(platform::WindowHandle dialog, unsigned message,
                                                platform::WParam wParam, platform::LParam lParam);
