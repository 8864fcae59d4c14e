// The board's work per game step: what the player's pick does on every tick
// while he points, the scene rebuild after every step, and the computer's
// cost map and path for one ship.
#include <benchmark/benchmark.h>

#include "app/program_statics.h"
#include "game/game_frame.h"

namespace {

// The set-up table's bases, and its ships placed on their entry cells.
void SetUpBoard() {
    ResetProgramStatics();
    g_game.SetupUnits();
    for (Unit& unit : g_units) {
        unit.column = unit.entryColumn;
        unit.row = unit.entryRow;
    }
}

void PointAt(std::int32_t column, std::int32_t row) {
    g_mouseX = (16 - column) * 50 + 25;
    g_mouseY = (row + 2) * 37 + 18;
}

void BM_PickUnitHover(benchmark::State& state) {
    SetUpBoard();
    PointAt(9, 6);  // two Japanese cruisers
    std::int32_t picked = -1;
    for (auto _ : state) benchmark::DoNotOptimize(g_game.PickUnit(picked));
}
BENCHMARK(BM_PickUnitHover);

void BM_SceneRebuild(benchmark::State& state) {
    SetUpBoard();
    g_game.ComputeMoveRange(9, 6, g_units[22], 0);
    for (auto _ : state) {
        g_game.BuildRangeMarkers();
        g_game.BuildUnitInstances();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneRebuild);

void BM_PathCostAndPath(benchmark::State& state) {
    SetUpBoard();
    const Unit& ship = g_units[1];  // (2, 12)
    for (auto _ : state) {
        BoardGrid cost{};
        g_game.FillGridInterior(cost, 99);
        g_game.FloodPathCost(5, 6, 10, ship.type, cost);
        g_game.FillGridInterior(g_rangeGrid, 0);
        g_game.ComputeMoveRange(ship.column, ship.row, ship, 1);
        g_cursorColumn = ship.column;
        g_cursorRow = ship.row;
        g_destColumn = ship.column + 1;
        g_destRow = ship.row - 1;
        g_game.BuildPath();
        benchmark::DoNotOptimize(cost);
    }
}
BENCHMARK(BM_PathCostAndPath);

}  // namespace
