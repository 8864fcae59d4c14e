// What the game's step functions return, by the names their callers test.
// The values are the functions' own: the sub-steps return -1 while they go on
// and 1 when done, the player's picks and the target selection say more.
#pragma once

#include <cstdint>

// RunMove, StepAlongPath, RunEngagement, RunCpuStep and SelectTarget.
namespace StepResult {
inline constexpr std::int32_t Busy = -1;  // call again on the next step
inline constexpr std::int32_t Done = 1;
}  // namespace StepResult

// GameFrame::PickUnit.
namespace PickResult {
inline constexpr std::int32_t NoUnit = -1;    // no unit under the cursor
inline constexpr std::int32_t Confirmed = 1;  // a unit that may act, confirmed
inline constexpr std::int32_t Pointed = 2;    // a unit that may act, no confirm
inline constexpr std::int32_t CannotAct = 3;  // only enemy or done units
}  // namespace PickResult

// GameFrame::PickDestination.
namespace DestinationResult {
inline constexpr std::int32_t Undecided = -1;
inline constexpr std::int32_t Chosen = 1;   // a cell to move to
inline constexpr std::int32_t OwnCell = 2;  // the unit engages from where it stands
inline constexpr std::int32_t Back = 3;     // cancelled or out of reach: pick again
}  // namespace DestinationResult

// GameFrame::SelectTarget: Busy and Done (a target stands in the out index)
// as above, or:
namespace TargetResult {
inline constexpr std::int32_t NoTarget = 2;  // no candidate, or the player cancelled
}  // namespace TargetResult

// GameFrame::CheckBattleOver.
namespace BattleResult {
inline constexpr std::int32_t GoesOn = -1;
inline constexpr std::int32_t AlliesGone = 1;  // no side-1 unit, or side 1's reference base, is present
inline constexpr std::int32_t JapanGone = 2;   // no side-0 unit is present
}  // namespace BattleResult
