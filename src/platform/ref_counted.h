// Reference counting for the layer's media objects: one count for an object
// and every interface it hands out of itself. Release on the last reference
// deletes it.
#pragma once

#include <atomic>
#include <cstdint>

#include "result_codes.h"

namespace platform {

template <typename... Interfaces>
class RefCounted : public Interfaces... {
public:
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    // Hands out one of the object's own interfaces, with a reference.
    template <typename Interface>
    HResult HandOut(Interface** out) {
        if (out == nullptr) return E_POINTER;
        ++refs_;
        *out = this;
        return S_OK;
    }

private:
    std::atomic<std::uint32_t> refs_{1};
};

}  // namespace platform
