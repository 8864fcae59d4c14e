// The busiest frame the game draws: all 48 units on the board, a third of
// them done, every playable cell in range, the status line and both panels.
#pragma once

#include "game/board_grid.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"

inline void FillBoard() {
    g_game.ClearInstances();
    g_game.SetGameBoard();
    g_game.InitCursorAndWorld();
    g_game.SetupUnits();
    for (int i = 0; i < kUnitCount; ++i) {
        g_units[i].column = 1 + i % 15;
        g_units[i].row = 1 + (i / 15) * 4;
        g_units[i].presence = PresenceState::OnBoard;
        if (i % 3 == 0) g_units[i].flags |= UnitFlag::Done;
    }
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) g_rangeGrid.At(c, r) = 1;
    g_game.BuildRangeMarkers();
    g_game.BuildUnitInstances();
    g_gameState = GameState::PickTarget;
    g_frameState = GameState::PickTarget;
    std::int32_t first = 4, second = 30;
    g_game.m_renderer.AccessPanelUnits(first, second, PanelAccess::Store);
}
