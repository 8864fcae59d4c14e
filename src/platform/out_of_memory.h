// An allocation failure inside a call of the layer is answered the way the
// platform the game was written for answers it: with E_OUTOFMEMORY, a
// failure every caller already handles, never with an exception.
#pragma once

#include <new>

#include "platform/result_codes.h"

namespace platform {

template <typename Call>
HResult OutOfMemoryAsResult(Call&& call) noexcept {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform
