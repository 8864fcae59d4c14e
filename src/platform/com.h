// Result codes of the media services, and the per-thread initialisation their
// users balance (initialise once, undo once), as the game's code expects of
// the system it was written for.
#pragma once

#include <cstdint>

#include "result_codes.h"

namespace platform {

// No implementation of the asked-for service is installed on this machine.
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);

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
