// A clock the test sets; Sleep advances it.
#pragma once

#include "platform/clock.h"

namespace fakes {

// Registers itself as the platform's clock on construction and clears the registration on
// destruction, so two must not overlap: the end of either one unregisters the other as well.
class SettableClock final : public platform::Clock {
public:
    SettableClock() { platform::SetClock(this); }
    ~SettableClock() override { platform::SetClock(nullptr); }
    SettableClock(const SettableClock&) = delete;
    SettableClock& operator=(const SettableClock&) = delete;

    std::uint32_t Milliseconds() override { return milliseconds_; }
    void Sleep(std::uint32_t milliseconds) override {
        milliseconds_ += milliseconds;
        slept_ += milliseconds;
    }
    std::int64_t CalendarSeconds() override { return seconds_; }

    void SetMilliseconds(std::uint32_t value) { milliseconds_ = value; }
    // Moves time like Sleep but leaves slept_ alone, so slept() counts only requested waits.
    // Neither one moves the calendar.
    void Advance(std::uint32_t milliseconds) { milliseconds_ += milliseconds; }
    void SetCalendarSeconds(std::int64_t value) { seconds_ = value; }
    std::uint32_t slept() const { return slept_; }

private:
    std::uint32_t milliseconds_ = 0;
    std::uint32_t slept_ = 0;
    std::int64_t seconds_ = 0;
};

}  // namespace fakes
