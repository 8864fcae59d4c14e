#include "game_globals.h"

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

void ResetGlobalsStatics() {
    g_gameState = GameState::Title;
    g_turn = 0;
    g_phase = 0;
    g_japanPoints = 0;
    g_alliedPoints = 0;
    g_gunSurpriseUsed = 0;
    g_airSurpriseCount = 0;
    g_cursorColumn = 0;
    g_cursorRow = 0;
    g_viewpoint = Viewpoint::Overview;
    g_selectedUnit = 0;
    g_targetUnit = 0;
}
