// Whether a modal loop (a message box or a modal dialog) is open. The window
// system keeps delivering timer ticks inside such a loop; the game step uses
// this to keep from running inside itself.
#pragma once

namespace platform {

// The number of modal loops open, innermost included.
int ModalDepth();

// Counts one modal loop for its lifetime; every service that opens one holds it.
class ModalLoopScope {
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

}  // namespace platform
