// The shortest path of a move: a depth-first search over strictly falling
// range values from the unit's cell to the destination.
#include <climits>

#include "board_grid.h"
#include "game_frame.h"

namespace {

// The smallest depth at which the search has gone on from each cell. Values
// fall strictly along every chain, so what the search finds beyond a cell
// does not depend on the way there; a later visit at the same or a greater
// depth cannot record a shorter path and is cut. The result stays exactly
// that of the full search, and the search stays small even for a unit whose
// points are far beyond those of play.
BoardGrid s_searchedDepth;

}  // namespace

void GameFrame::SearchPath(std::int32_t column, std::int32_t row) {
    if (g_pathDepth == 0) {
        for (std::int32_t& depth : s_searchedDepth.cells) depth = INT_MAX;  // a new search
    }
    if (!IsOnGrid(column, row) || g_pathDepth >= kMaxPathLength) return;
    if (s_searchedDepth.At(column, row) <= g_pathDepth) return;
    s_searchedDepth.At(column, row) = g_pathDepth;

    g_pathStack[g_pathDepth] = {column, row};
    ++g_pathDepth;
    g_workGrid.At(column, row) = 1;

    // The search goes on from the destination as from any other cell.
    if (column == g_destColumn && row == g_destRow && g_pathDepth < g_pathLength) {
        g_pathLength = g_pathDepth;
        for (std::int32_t i = 0; i < g_pathDepth; ++i) g_path[i] = g_pathStack[i];
    }

    const std::int32_t value = g_rangeGrid.At(column, row);
    for (const GridCell& step : kNeighbourSteps) {
        const std::int32_t c = column + step.column;
        const std::int32_t r = row + step.row;
        if (!IsOnGrid(c, r)) continue;
        if (g_rangeGrid.At(c, r) < value && g_workGrid.At(c, r) == 0) SearchPath(c, r);
    }

    g_workGrid.At(column, row) = 0;
    --g_pathDepth;
}

void GameFrame::BuildPath() {
    for (std::int32_t i = 0; i < kMaxPathLength; ++i) {
        g_pathStack[i] = {0, 0};
        g_path[i] = {0, 0};
    }
    FillGridInterior(g_workGrid, 0);
    g_pathDepth = 0;
    g_pathLength = kMaxPathLength;

    SearchPath(g_cursorColumn, g_cursorRow);

    // With no path recorded there is nothing to mark.
    if (g_pathLength >= kMaxPathLength) return;
    for (std::int32_t i = 0; i < g_pathLength; ++i) g_workGrid.At(g_path[i].column, g_path[i].row) = 1;
}
