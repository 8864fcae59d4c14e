// The die of the rules.
#pragma once

#include <cstdint>

// An integer in [a, b] from one value r of the shared generator:
// a + r * (b - a + 1) / 32768, truncated. The rules always roll (1, 6).
std::int32_t RandomInRange(std::int32_t a, std::int32_t b);
