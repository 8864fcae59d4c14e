// Sums that a value loaded from a save file may take part in: points, hit
// points and sortie counts have no ceiling a game is bound to stay under (the
// end-phase command lets the computer's units act again and again), so they
// are summed without overflowing, held at the ends of the 32-bit range.
#pragma once

#include <cstdint>
#include <limits>

constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t delta) {
    const std::int64_t sum = std::int64_t{value} + delta;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}
