#include "com.h"

namespace platform {
namespace {

class CountingApartment final : public ComApartment {
public:
    HResult Initialize() override { return depth_++ == 0 ? S_OK : S_FALSE; }
    void Uninitialize() override {
        if (depth_ > 0) --depth_;
    }

private:
    int depth_ = 0;
};

// Reached from static constructors (the game object initialises COM before
// the entry function runs), so it is built on first use.
CountingApartment& BuiltInApartment() {
    static CountingApartment apartment;
    return apartment;
}

ComApartment* g_apartment = nullptr;

}  // namespace

void SetComApartment(ComApartment* apartment) { g_apartment = apartment; }

ComApartment& GetComApartment() { return g_apartment != nullptr ? *g_apartment : BuiltInApartment(); }

HResult CoInitialize() { return GetComApartment().Initialize(); }

void CoUninitialize() { GetComApartment().Uninitialize(); }

}  // namespace platform
