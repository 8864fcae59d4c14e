/*
 * Keeps one process-wide factory; CreateGraphicsSystem gives null until one is set or when the
 * caller's version differs from kSdkVersion.
 */
#include "graphics_device.h"

namespace platform {
namespace {
GraphicsSystemFactory g_graphicsSystemFactory = nullptr;
}  // namespace

void SetGraphicsSystemFactory(GraphicsSystemFactory factory) { g_graphicsSystemFactory = factory; }

GraphicsSystem* CreateGraphicsSystem(std::uint32_t sdkVersion) {
    if (sdkVersion != kSdkVersion || g_graphicsSystemFactory == nullptr) return nullptr;
    return g_graphicsSystemFactory();
}

}  // namespace platform
