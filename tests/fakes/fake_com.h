// A COM apartment double: counts the initialisations and their undoing, and
// refuses to initialise when the test says so.
#pragma once

#include "platform/com.h"

namespace fakes {

class FakeCom final : public platform::ComApartment {
public:
    FakeCom() : previous_(&platform::GetComApartment()) { platform::SetComApartment(this); }
    ~FakeCom() override { platform::SetComApartment(previous_); }
    FakeCom(const FakeCom&) = delete;
    FakeCom& operator=(const FakeCom&) = delete;

    platform::HResult Initialize() override {
        ++initializeCalls_;
        if (fail_) return platform::E_FAIL;
        return depth_++ == 0 ? platform::S_OK : platform::S_FALSE;
    }
    void Uninitialize() override {
        ++uninitializeCalls_;
        if (depth_ > 0) --depth_;
    }

    void FailInitialize(bool fail) { fail_ = fail; }
    int initializeCalls() const { return initializeCalls_; }
    int uninitializeCalls() const { return uninitializeCalls_; }
    // Initialisations not yet undone.
    int depth() const { return depth_; }

private:
    platform::ComApartment* previous_;
    bool fail_ = false;
    int initializeCalls_ = 0;
    int uninitializeCalls_ = 0;
    int depth_ = 0;
};

}  // namespace fakes
