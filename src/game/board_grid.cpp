/*
 * Holds the board's shared state: the terrain and movement costs, which stay fixed, and the grids,
 * path arrays and destination that planning a move writes. ResetBoardStatics puts the changeable
 * part back to its start values.
 */
#include "board_grid.h"

#include <cstring>

#include "game_statics.h"
#include "platform/start_values.h"

namespace {

constexpr BoardGrid MakeTerrain() {
    BoardGrid terrain{};
    for (std::int32_t row = 0; row < kBoardSize; ++row) {
        for (std::int32_t column = 0; column < kBoardSize; ++column) {
            terrain.At(column, row) = IsPlayableCell(column, row) ? 1 : 0;
        }
    }
    return terrain;
}

}  // namespace

// Holds only 0 and 1, so through this map each ship type pays 1 to enter an inner cell and 99 for
// the border.
const BoardGrid g_terrain = MakeTerrain();

// Rows by unit type (base, cruiser, carrier, battleship), columns by terrain.
// A base pays 99 everywhere and so never leaves its cell.
const std::int32_t g_moveCostTable[kUnitTypeCount][kTerrainKinds] = {
    {99, 99, 99, 99, 0},
    {99, 1, 1, 2, 0},
    {99, 1, 2, 4, 0},
    {99, 1, 3, 4, 0},
};

BoardGrid g_rangeGrid;
BoardGrid g_workGrid;
GridCell g_path[kMaxPathLength];
GridCell g_pathStack[kMaxPathLength];
std::int32_t g_pathDepth = 0;
std::int32_t g_pathLength = kMaxPathLength;
std::int32_t g_pathStep = 0;
std::int32_t g_destColumn = 0;
std::int32_t g_destRow = 0;

namespace {
platform::StartValues s_boardAtStart{g_rangeGrid, g_workGrid,   g_pathDepth, g_pathLength,
                                     g_pathStep,  g_destColumn, g_destRow};
}  // namespace

void ResetBoardStatics() {
    s_boardAtStart.Restore();
    // The path arrays are not among the values s_boardAtStart holds, so they are cleared by hand.
    std::memset(g_path, 0, sizeof(g_path));
    std::memset(g_pathStack, 0, sizeof(g_pathStack));
}
