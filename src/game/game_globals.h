// The game-wide counters and state that several rules share. Each is static
// data of fixed size, 0 when the program starts (ResetGameStatics brings them
// back for tests).
#pragma once

#include <cstdint>

enum class GameState : std::int32_t {
    Title = 0,
    NewGame = 1,
    TurnStart = 2,
    PlayerPhaseStart = 3,
    PickUnit = 4,
    PickDestination = 5,
    Moving = 6,  // 7 is never entered
    PickTarget = 8,
    Engagement = 9,
    CpuPhaseStart = 10,
    CpuPhase = 11,
    Result = 12,
    GameOver = 13,
};

enum class Viewpoint : std::int32_t {
    Overview = 0,
    CursorHigh = 1,
    CursorLow = 2,
};

extern GameState g_gameState;

extern std::int32_t g_turn;   // 0 after set-up, 1..3 in play, 4 once over
extern std::int32_t g_phase;  // 0 while reinforcements arrive, then 1..9

extern std::int32_t g_japanPoints;   // side 0's victory points
extern std::int32_t g_alliedPoints;  // side 1's victory points

extern std::uint8_t g_gunSurpriseUsed;   // 0 or 1
extern std::int32_t g_airSurpriseCount;

// The cursor cell; may lie outside the 17 x 17 grid.
extern std::int32_t g_cursorColumn;
extern std::int32_t g_cursorRow;

extern Viewpoint g_viewpoint;

// The player's picked unit (or his own unit under the cursor) and the unit to
// be engaged (or the enemy under the cursor); -1 for none.
extern std::int32_t g_selectedUnit;
extern std::int32_t g_targetUnit;
