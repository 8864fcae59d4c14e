// Result codes of the media services, and the per-thread initialisation their
// users balance (initialise once, undo once), as the game's code expects of
// the system it was written for.
#pragma once

#include <cstdint>

namespace platform {

// Negative: failure. 0 and 1 are the two kinds of success.
using HResult = std::int32_t;

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
inline constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);
// No implementation of the asked-for service is installed on this machine.
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);

inline constexpr bool Failed(HResult result) { return result < 0; }
inline constexpr bool Succeeded(HResult result) { return result >= 0; }

// The thread's initialisation count. The built-in one counts; a test double
// records the calls and can refuse.
class ComApartment {
public:
    virtual ~ComApartment() = default;
    // S_OK the first time, S_FALSE when already initialised; negative on failure.
    virtual HResult Initialize() = 0;
    // Undoes one successful Initialize; more calls than those do nothing.
    virtual void Uninitialize() = 0;
};

// Null puts back the built-in apartment.
void SetComApartment(ComApartment* apartment);
ComApartment& GetComApartment();

HResult CoInitialize();
void CoUninitialize();

}  // namespace platform
