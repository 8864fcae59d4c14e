/*
 * Supplies the current clock: the system one until SetClock installs another, which the caller
 * keeps owning and must keep alive while it is installed.
 */
#include "clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class MonotonicClock final : public Clock {
public:
    std::uint32_t Milliseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the value wraps after about 49.7 days; an unsigned
        // 32-bit difference stays right across the wrap: 4 - 4294967290 gives 10.
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void Sleep(std::uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::int64_t CalendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

MonotonicClock g_systemClock;
Clock* g_clock = &g_systemClock;

}  // namespace

Clock& SystemClock() { return g_systemClock; }

Clock& GetClock() { return *g_clock; }

void SetClock(Clock* clock) { g_clock = clock != nullptr ? clock : &g_systemClock; }

}  // namespace platform
