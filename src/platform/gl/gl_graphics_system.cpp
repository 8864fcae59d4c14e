/*
 * Turns a window handle into a working OpenGL device and plugs that ability into the platform
 * layer through a factory. Creation runs in a fixed order: native surface, context, device object,
 * then its initialisation, and a failure at any step returns a result code with the caller's
 * pointer left null. The capture function reaches the concrete device behind the general
 * interface.
 */
#include "platform/gl/gl_graphics_system.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/gl_device.h"
#include "platform/native_surface.h"
#include "platform/out_of_memory.h"

namespace platform::gl {
namespace {

class GlGraphicsSystem final : public GraphicsSystem {
public:
    HResult CreateDevice(std::uint32_t adapter, DeviceType, WindowHandle focusWindow, std::uint32_t,
                         PresentParameters* parameters, GraphicsDevice** device) override {
        if (device == nullptr || parameters == nullptr) return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (adapter != 0) return D3DERR_INVALIDCALL;
        WindowHandle window = parameters->deviceWindow != nullptr ? parameters->deviceWindow : focusWindow;
        NativeSurface surface;
        if (!GetNativeSurface(window, &surface) || surface.display == nullptr || surface.window == 0)
            return D3DERR_NOTAVAILABLE;
        GlContext context;
        if (!CreateContext(static_cast<Display*>(surface.display), surface.window, &context))
            return D3DERR_NOTAVAILABLE;
        // A requested size of 0 falls back to the surface's, and the result is held to at least 1:
        // a request of 0 on a surface 0 wide gives 1.
        const int width =
            parameters->backBufferWidth != 0 ? static_cast<int>(parameters->backBufferWidth) : surface.width;
        const int height = parameters->backBufferHeight != 0 ? static_cast<int>(parameters->backBufferHeight)
                                                             : surface.height;
        auto* created =
            new (std::nothrow) GlDevice(context, window, width > 0 ? width : 1, height > 0 ? height : 1);
        // No device exists to own the context here, so it is destroyed by hand.
        if (created == nullptr) {
            DestroyContext(&context);
            return E_OUTOFMEMORY;
        }
        // The device owns the context now: releasing it lets go of both.
        const HResult initialised =
            OutOfMemoryAsResult([created] { return created->Initialise() ? S_OK : D3DERR_NOTAVAILABLE; });
        if (Failed(initialised)) {
            created->Release();
            return initialised;
        }
        // Written back so that a caller who passed 0 learns the real size.
        parameters->backBufferWidth = static_cast<std::uint32_t>(created->width());
        parameters->backBufferHeight = static_cast<std::uint32_t>(created->height());
        *device = created;
        return S_OK;
    }
    void Release() override { delete this; }
};

}  // namespace

void InstallGraphicsSystem() {
    SetGraphicsSystemFactory([]() -> GraphicsSystem* { return new (std::nothrow) GlGraphicsSystem; });
}

bool CaptureNextPresent(GraphicsDevice* device, std::vector<std::uint8_t>* rgba, int* width, int* height) {
    // Null for a null pointer as well as for another system's device.
    auto* gl = dynamic_cast<GlDevice*>(device);
    if (gl == nullptr) return false;
    // The device keeps these pointers, so what they point to must live until that Present.
    gl->CaptureNextPresent(rgba, width, height);
    return true;
}

}  // namespace platform::gl
