/*
 * Holds the counters and selections that the rules share, and records their initial values in one
 * object, so that a single Restore call undoes a whole game.
 */
#include "game_globals.h"

#include "platform/start_values.h"

GameState g_gameState = GameState::Title;
std::int32_t g_turn = 0;
std::int32_t g_phase = 0;
std::int32_t g_japanPoints = 0;
std::int32_t g_alliedPoints = 0;
std::uint8_t g_gunSurpriseUsed = 0;
std::int32_t g_airSurpriseCount = 0;
std::int32_t g_cursorColumn = 0;
std::int32_t g_cursorRow = 0;
Viewpoint g_viewpoint = Viewpoint::Overview;
std::int32_t g_selectedUnit = 0;
std::int32_t g_targetUnit = 0;

namespace {
// A global added above has to join this list, or its last value survives the reset.
platform::StartValues s_globalsAtStart{
    g_gameState,        g_turn,         g_phase,     g_japanPoints, g_alliedPoints, g_gunSurpriseUsed,
    g_airSurpriseCount, g_cursorColumn, g_cursorRow, g_viewpoint,   g_selectedUnit, g_targetUnit};
}  // namespace

void ResetGlobalsStatics() { s_globalsAtStart.Restore(); }
