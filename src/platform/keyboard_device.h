// The keyboard device: created, given its data format and cooperative level,
// acquired while the main window is active and released at exit. Nothing
// reads it; the keys the game handles arrive as window messages.
#pragma once

#include <cstdint>

#include "graphics_device.h"
#include "window_handle.h"

namespace platform {

inline constexpr std::uint32_t kDirectInputVersion = 0x0800;
inline constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x02;
inline constexpr std::uint32_t DISCL_FOREGROUND = 0x04;
inline constexpr std::uint32_t DISCL_NOWINKEY = 0x10;

// The standard 256-key keyboard format.
struct KeyboardDataFormat {
    std::uint32_t keys;
};
inline constexpr KeyboardDataFormat c_dfDIKeyboard{256};

class KeyboardDevice : public Unknown {
public:
    virtual HResult SetDataFormat(const KeyboardDataFormat& format) = 0;
    virtual HResult SetCooperativeLevel(WindowHandle window, std::uint32_t flags) = 0;
    virtual HResult Acquire() = 0;
    virtual HResult Unacquire() = 0;
};

class InputSystem : public Unknown {
public:
    virtual HResult CreateKeyboard(KeyboardDevice** keyboard) = 0;
};

// The input system of the installed factory; with none installed, one whose
// keyboard takes every call and reports nothing.
HResult CreateInputSystem(InstanceHandle instance, std::uint32_t version, InputSystem** system);

using InputSystemFactory = HResult (*)(InputSystem** system);
void SetInputSystemFactory(InputSystemFactory factory);

}  // namespace platform
