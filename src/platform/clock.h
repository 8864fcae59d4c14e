// Time as the game reads it: a millisecond counter (timeGetTime), a sleep, and
// the calendar time in seconds (time) that seeds the generator at start-up.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit counter.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Seconds since the epoch.
    virtual std::int64_t CalendarSeconds() = 0;
};

// The monotonic system clock, the default.
Clock& SystemClock();

Clock& GetClock();
// nullptr puts the system clock back.
void SetClock(Clock* clock);

}  // namespace platform
