/*
 * Passes each box to the installed service and returns its answer. Without one, both texts are
 * converted to UTF-8 for standard error and DefaultMessageBoxAnswer picks the result from the
 * style bits.
 */
#include "message_box.h"

#include <cstdio>

#include "modal_loop.h"
#include "text_encoding.h"

namespace platform {
namespace {
MessageBoxService* g_messageBoxService = nullptr;
}  // namespace

int DefaultMessageBoxAnswer(unsigned style) {
    // MB_YESNO with MB_DEFBUTTON2 is 0x104: the masks give 4 and 0x100, so the answer is IDNO.
    // Other button sets answer IDOK whatever their default button.
    const bool yesNo = (style & kMbButtonMask) == MB_YESNO;
    if (!yesNo) return IDOK;
    return (style & kMbDefaultButtonMask) == MB_DEFBUTTON2 ? IDNO : IDYES;
}

int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned style) {
    // Taken before the box opens, so timer ticks delivered meanwhile see a raised ModalDepth.
    const ModalLoopScope modal;
    if (g_messageBoxService != nullptr) {
        return g_messageBoxService->Show(owner, text, caption, style);
    }
    std::fprintf(stderr, "[%s] %s\n", text::Cp932ToUtf8(caption != nullptr ? caption : "").c_str(),
                 text::Cp932ToUtf8(text != nullptr ? text : "").c_str());
    return DefaultMessageBoxAnswer(style);
}

void SetMessageBoxService(MessageBoxService* service) { g_messageBoxService = service; }

MessageBoxService* GetMessageBoxService() { return g_messageBoxService; }

}  // namespace platform
