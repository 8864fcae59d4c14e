// Result codes as the game's code tests them: negative is failure, 0 and 1
// the two kinds of success. Shared by every service that answers with one.
#pragma once

#include <cstdint>

namespace platform {

using HResult = std::int32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
inline constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);

inline constexpr bool Failed(HResult result) { return result < 0; }
inline constexpr bool Succeeded(HResult result) { return result >= 0; }

}  // namespace platform
