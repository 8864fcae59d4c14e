// Message boxes on GTK: a message dialog run in a nested main loop.
#pragma once

#include "platform/message_box.h"

namespace platform::gtk {

class GtkMessageBox final : public MessageBoxService {
public:
    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override;
};

}  // namespace platform::gtk
