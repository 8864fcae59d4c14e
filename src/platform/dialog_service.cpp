/*
 * Forwards dialog calls to the one installed service, which is borrowed and may be null. Without a
 * service, a forwarding call does nothing and, where it has a result, reports failure: -1, null or
 * false.
 */
#include "dialog_service.h"

#include "modal_loop.h"

namespace platform {
namespace {
DialogService* g_dialogService = nullptr;
}  // namespace

void SetDialogService(DialogService* service) { g_dialogService = service; }

DialogService* GetDialogService() { return g_dialogService; }

MessageResult DialogBoxParam(InstanceHandle instance, const char* templateName, WindowHandle owner,
                             DialogProc proc, LParam param) {
    if (g_dialogService == nullptr) return -1;
    // Lives until RunModal returns, so the scope covers the dialog's whole nested loop. It comes
    // after the null check, so a call that opens nothing does not enter it.
    const ModalLoopScope modal;
    return g_dialogService->RunModal(instance, templateName, owner, proc, param);
}

WindowHandle CreateDialogParam(InstanceHandle instance, const char* templateName, WindowHandle owner,
                               DialogProc proc, LParam param) {
    if (g_dialogService == nullptr) return nullptr;
    return g_dialogService->CreateModeless(instance, templateName, owner, proc, param);
}

void EndDialog(WindowHandle dialog, MessageResult result) {
    if (g_dialogService != nullptr) g_dialogService->EndDialog(dialog, result);
}

bool SetWindowPos(WindowHandle dialog, WindowHandle insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    return g_dialogService != nullptr && g_dialogService->SetWindowPos(dialog, insertAfter, x, y, cx, cy, flags);
}

bool InvalidateRect(WindowHandle dialog, bool erase) {
    return g_dialogService != nullptr && g_dialogService->InvalidateRect(dialog, erase);
}

}  // namespace platform
