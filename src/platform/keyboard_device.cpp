/*
 * Hands out heap-allocated input objects through result codes and out-pointers: the caller creates
 * a system, asks it for a keyboard, and ends each with its own Release.
 */
#include "keyboard_device.h"

#include <new>

namespace platform {
namespace {

InputSystemFactory g_inputSystemFactory = nullptr;

class SystemKeyboard final : public KeyboardDevice {
public:
    HResult SetDataFormat(const KeyboardDataFormat& format) override {
        // Compares the key count alone, so any format holding 256 passes and one holding 101 gives
        // E_INVALIDARG.
        return format.keys == c_dfDIKeyboard.keys ? S_OK : E_INVALIDARG;
    }
    HResult SetCooperativeLevel(WindowHandle, std::uint32_t) override { return S_OK; }
    HResult Acquire() override { return S_OK; }
    HResult Unacquire() override { return S_OK; }
    // No reference count is kept: the first Release frees the object, so the pointer is dead
    // afterwards.
    void Release() override { delete this; }
};

class SystemInput final : public InputSystem {
public:
    HResult CreateKeyboard(KeyboardDevice** keyboard) override {
        if (keyboard == nullptr) return E_INVALIDARG;
        *keyboard = new (std::nothrow) SystemKeyboard;
        return *keyboard != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    void Release() override { delete this; }
};

}  // namespace

void SetInputSystemFactory(InputSystemFactory factory) { g_inputSystemFactory = factory; }

HResult CreateInputSystem(InstanceHandle, std::uint32_t version, InputSystem** system) {
    if (system == nullptr) return E_INVALIDARG;
    *system = nullptr;
    if (version != kDirectInputVersion) return DIERR_NOTINITIALIZED;
    // The factory runs after the version check and finds *system already null.
    if (g_inputSystemFactory != nullptr) return g_inputSystemFactory(system);
    *system = new (std::nothrow) SystemInput;
    return *system != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform
