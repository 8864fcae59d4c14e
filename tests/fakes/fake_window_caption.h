// A window caption double: records every caption set, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/window_caption.h"

namespace fakes {

struct RecordedCaption {
    platform::WindowHandle window;
    std::string text;  // code page 932, as the game passed it
};

class FakeWindowCaption final : public platform::WindowCaptionService {
public:
    // Installs itself; the destructor puts back what was installed before.
    FakeWindowCaption() : previous_(platform::GetWindowCaptionService()) {
        platform::SetWindowCaptionService(this);
    }
    ~FakeWindowCaption() override { platform::SetWindowCaptionService(previous_); }
    FakeWindowCaption(const FakeWindowCaption&) = delete;
    FakeWindowCaption& operator=(const FakeWindowCaption&) = delete;

    void SetCaption(platform::WindowHandle window, const char* text) override {
        captions_.push_back({window, text});
    }

    const std::vector<RecordedCaption>& captions() const { return captions_; }

private:
    std::vector<RecordedCaption> captions_;
    platform::WindowCaptionService* previous_;
};

}  // namespace fakes
