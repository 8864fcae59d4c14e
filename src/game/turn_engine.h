// The turn engine's own state and the reinforcement schedule it follows.
#pragma once

#include <cstdint>

#include "game/game_globals.h"
#include "game/unit.h"

// The state g_gameState had when the latest step began; the frame drawing
// decides by it whether the status line and the panels are drawn.
extern GameState g_frameState;
// Steps since the program started; nothing resets it during a run.
extern std::int32_t g_stepCount;

// The flag bits a phase start clears on its side's units, and a new game on
// every unit: Done and the three above it.
inline constexpr std::int32_t kPhaseFlagBits = 0xf0;
// Where the board ends for the turn's rules: a ship with a column below this
// stands on the board; a unit with a column above it is parked off it.
inline constexpr std::int32_t kBoardColumnLimit = 50;

// A counter one up or down, wrapping at the ends of its range as the
// machine's arithmetic does, so that a value loaded from a damaged record is
// counted on without overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

// One call of the reinforcements at a turn start.
struct ReinforcementCall {
    Side side;
    UnitType type;
    std::int32_t count;  // an upper bound: fewer come when fewer are available
};

inline constexpr int kGameTurns = 3;
inline constexpr int kMaxCallsPerTurn = 6;

struct TurnReinforcements {
    int calls;
    ReinforcementCall call[kMaxCallsPerTurn];
};

// Turns 1 to 3, in the order the calls are made.
inline constexpr TurnReinforcements kReinforcementSchedule[kGameTurns] = {
    {4,
     {{Side::Japan, UnitType::Carrier, 1},
      {Side::Japan, UnitType::Cruiser, 2},
      {Side::Allies, UnitType::Carrier, 1},
      {Side::Allies, UnitType::Cruiser, 2}}},
    {6,
     {{Side::Japan, UnitType::Carrier, 2},
      {Side::Japan, UnitType::Battleship, 4},
      {Side::Japan, UnitType::Cruiser, 4},
      {Side::Allies, UnitType::Carrier, 2},
      {Side::Allies, UnitType::Battleship, 1},
      {Side::Allies, UnitType::Cruiser, 4}}},
    {6,
     {{Side::Japan, UnitType::Carrier, 1},
      {Side::Japan, UnitType::Battleship, 2},
      {Side::Japan, UnitType::Cruiser, 4},
      {Side::Allies, UnitType::Carrier, 3},
      {Side::Allies, UnitType::Battleship, 4},
      {Side::Allies, UnitType::Cruiser, 4}}},
};
