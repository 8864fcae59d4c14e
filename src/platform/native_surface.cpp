/*
 * Forwards surface requests to the query function the window system's backend installs.
 */
#include "native_surface.h"

namespace platform {
namespace {
NativeSurfaceQuery g_nativeSurfaceQuery = nullptr;
}  // namespace

void SetNativeSurfaceQuery(NativeSurfaceQuery query) { g_nativeSurfaceQuery = query; }

bool GetNativeSurface(WindowHandle window, NativeSurface* surface) {
    // The order matters: the query is called only once both pointers are known not to be null.
    return g_nativeSurfaceQuery != nullptr && surface != nullptr && g_nativeSurfaceQuery(window, surface);
}

}  // namespace platform
