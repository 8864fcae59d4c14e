// The computer opponent's state: the sub-state of its step machine and the
// pair of units it works on.
#pragma once

#include <cstdint>

// 0 choose the next unit, 3 look for a target, 1 choose a destination,
// 2 move, 4 engage; any other value goes back to 0 on the next call.
extern std::int32_t g_cpuState;
// The acting unit and its target, -1 for none.
extern std::int32_t g_cpuUnit;
extern std::int32_t g_cpuTarget;

namespace CpuState {
inline constexpr std::int32_t ChooseUnit = 0;
inline constexpr std::int32_t ChooseDestination = 1;
inline constexpr std::int32_t Move = 2;
inline constexpr std::int32_t LookForTarget = 3;
inline constexpr std::int32_t Engage = 4;
}  // namespace CpuState
