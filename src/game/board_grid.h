// The board grids and the path state of a move. Every grid is 17 x 17 cells
// (column + 17 * row); columns and rows 1 to 15 are playable, 0 and 16 are the
// border, which no unit may enter.
#pragma once

#include <cstdint>

inline constexpr int kBoardSize = 17;
inline constexpr int kBoardCells = kBoardSize * kBoardSize;
inline constexpr int kMaxPathLength = 50;

// Inside the 17 x 17 grid, border included.
constexpr bool IsOnGrid(std::int32_t column, std::int32_t row) {
    return column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize;
}

// One of the 15 x 15 playable cells.
constexpr bool IsPlayableCell(std::int32_t column, std::int32_t row) {
    return column >= 1 && column < kBoardSize - 1 && row >= 1 && row < kBoardSize - 1;
}

struct BoardGrid {
    std::int32_t cells[kBoardCells];

    // The cell must lie on the grid (IsOnGrid).
    std::int32_t& At(std::int32_t column, std::int32_t row) { return cells[column + kBoardSize * row]; }
    std::int32_t At(std::int32_t column, std::int32_t row) const { return cells[column + kBoardSize * row]; }

    // Lookups through cells that may lie anywhere (the cursor, a pattern around
    // a unit on the edge): a cell off the grid reads as 0.
    std::int32_t ValueAt(std::int32_t column, std::int32_t row) const {
        return IsOnGrid(column, row) ? At(column, row) : 0;
    }
};

struct GridCell {
    std::int32_t column;
    std::int32_t row;

    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

// The four neighbours of a cell, in the order every scan of the board takes
// them: row - 1, row + 1, column - 1, column + 1.
inline constexpr GridCell kNeighbourSteps[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Terrain of every cell: 0 on the border, 1 inside. A column of g_moveCostTable.
extern const BoardGrid g_terrain;

inline constexpr int kTerrainKinds = 5;
inline constexpr int kUnitTypeCount = 4;
inline constexpr std::int32_t kImpassable = 99;

// The cost of entering a cell, by unit type and terrain.
extern const std::int32_t g_moveCostTable[kUnitTypeCount][kTerrainKinds];

// Movement points left on arrival in each reachable cell (0 out of reach); the
// cells of the path during a move; the marks of target selection. Its
// non-zero playable cells are drawn as range markers.
extern BoardGrid g_rangeGrid;
// Visited marks of the path search, then the cells of the path; reused by
// target selection and by the computer's choice of destination.
extern BoardGrid g_workGrid;

extern GridCell g_path[kMaxPathLength];       // the best path found, start first
extern GridCell g_pathStack[kMaxPathLength];  // the path under construction
extern std::int32_t g_pathDepth;              // cells on g_pathStack
extern std::int32_t g_pathLength;             // cells in g_path; 50 while none is recorded
extern std::int32_t g_pathStep;               // next cell of g_path during a move; 0 between moves
extern std::int32_t g_destColumn;             // the destination of the move being planned
extern std::int32_t g_destRow;
