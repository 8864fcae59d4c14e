// The movement range of a unit and the computer's path-cost map: two
// recursive floods over the board grids, in the neighbour order of the board.
#include "board_grid.h"
#include "game_frame.h"

namespace {

// The cost for a unit of the type to enter the cell. A type that is none of
// the four (a damaged record) cannot move at all.
std::int32_t EntryCost(UnitType unitType, std::int32_t column, std::int32_t row) {
    const auto type = static_cast<std::int32_t>(unitType);
    if (type < 0 || type >= kUnitTypeCount) return kImpassable;
    return g_moveCostTable[type][g_terrain.At(column, row)];
}

}  // namespace

void GameFrame::FillGridInterior(BoardGrid& grid, std::int32_t value) {
    for (std::int32_t row = 1; row < kBoardSize - 1; ++row) {
        for (std::int32_t column = 1; column < kBoardSize - 1; ++column) grid.At(column, row) = value;
    }
}

void GameFrame::CopyGridInterior(const BoardGrid& source, BoardGrid& destination) {
    for (std::int32_t row = 1; row < kBoardSize - 1; ++row) {
        for (std::int32_t column = 1; column < kBoardSize - 1; ++column) {
            destination.At(column, row) = source.At(column, row);
        }
    }
}

void GameFrame::MarkSideUnits(std::int32_t side, std::int32_t value) {
    for (const Unit& unit : g_units) {
        if (SideOf(unit) != side || unit.presence == PresenceState::Absent) continue;
        if (!IsOnGrid(unit.column, unit.row)) continue;  // parked off the board
        g_rangeGrid.At(unit.column, unit.row) = value;
    }
}

// Neither flood ever leaves the playable cells: the border costs 99 to enter,
// and a neighbour off the playable cells is not entered even by a unit whose
// points or costs would allow it (a damaged record). The sums are taken in 64
// bits so that no value of a record can overflow them.
void GameFrame::FloodMoveRange(std::int32_t column, std::int32_t row, std::int32_t points, UnitType unitType,
                               BoardGrid& grid) {
    grid.At(column, row) = points;
    for (const GridCell& step : kNeighbourSteps) {
        const std::int32_t c = column + step.column;
        const std::int32_t r = row + step.row;
        if (!IsPlayableCell(c, r)) continue;
        const std::int64_t left = std::int64_t{points} - EntryCost(unitType, c, r);
        if (grid.At(c, r) < left) FloodMoveRange(c, r, static_cast<std::int32_t>(left), unitType, grid);
    }
}

void GameFrame::FloodPathCost(std::int32_t column, std::int32_t row, std::int32_t cost, UnitType unitType,
                              BoardGrid& grid) {
    grid.At(column, row) = cost;
    for (const GridCell& step : kNeighbourSteps) {
        const std::int32_t c = column + step.column;
        const std::int32_t r = row + step.row;
        if (!IsPlayableCell(c, r)) continue;
        const std::int64_t next = std::int64_t{cost} + EntryCost(unitType, c, r);
        if (grid.At(c, r) > next) FloodPathCost(c, r, static_cast<std::int32_t>(next), unitType, grid);
    }
}

void GameFrame::ComputeMoveRange(std::int32_t column, std::int32_t row, const Unit& unit, std::int32_t side) {
    // A unit off the playable cells (parked, or on a border entry cell) has no
    // range: a flood from there would leave the grid.
    if (!IsPlayableCell(column, row)) return;
    g_rangeGrid.At(column, row) = unit.movePoints;
    const std::int32_t otherSide = side == 0 ? 1 : 0;
    MarkSideUnits(otherSide, kImpassable);  // the other side's units block
    FloodMoveRange(column, row, unit.movePoints, unit.type, g_rangeGrid);
    MarkSideUnits(otherSide, 0);
}
