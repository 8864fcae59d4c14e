/*
 * Hands caption text to the installed backend, with null text passed as an empty string, and does
 * nothing while no backend is installed.
 */
#include "window_caption.h"

namespace platform {
namespace {
WindowCaptionService* g_windowCaptionService = nullptr;
}  // namespace

void SetWindowText(WindowHandle window, const char* text) {
    if (g_windowCaptionService != nullptr) g_windowCaptionService->SetCaption(window, text != nullptr ? text : "");
}

void SetWindowCaptionService(WindowCaptionService* service) { g_windowCaptionService = service; }

WindowCaptionService* GetWindowCaptionService() { return g_windowCaptionService; }

}  // namespace platform
