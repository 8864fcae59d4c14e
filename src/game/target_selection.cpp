// Target selection: which enemy an acting unit engages, for the player (a
// confirm on an offered cell) and for the computer (the weakest candidate).
#include "target_selection.h"

#include <cstring>

#include "board_grid.h"
#include "game_frame.h"
#include "game_statics.h"
#include "input_events.h"
#include "platform/start_values.h"

std::int32_t g_targetSelectState = 0;

namespace {

// The cells around a unit where it may find a target, in the order they are
// examined: the four neighbours, then the cells two steps away in a straight
// line, then the diagonals. Ships with guns reach the neighbours only; bases
// and carriers, whose aircraft fly, reach all twelve.
constexpr GridCell kPattern[12] = {
    {0, -1},  {0, 1}, {-1, 0}, {1, 0},   // neighbours
    {0, -2},  {0, 2}, {-2, 0}, {2, 0},   // two cells away
    {-1, -1}, {1, 1}, {-1, 1}, {1, -1},  // diagonals
};
constexpr int kNeighbourCells = 4;
constexpr int kDiagonalsFrom = 8;
constexpr int kPatternCells = 12;

bool FliesAircraft(const Unit& unit) { return unit.type == UnitType::Base || unit.type == UnitType::Carrier; }

// A pattern cell of the unit, or none when it is not a playable cell (a unit
// on the edge of the board, or standing anywhere in a damaged record).
bool PatternCell(const Unit& unit, int index, GridCell& cell) {
    const std::int64_t column = std::int64_t{unit.column} + kPattern[index].column;
    const std::int64_t row = std::int64_t{unit.row} + kPattern[index].row;
    if (column < 1 || column > kBoardSize - 2 || row < 1 || row > kBoardSize - 2) return false;
    cell = {static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
    return true;
}

// The collection that the choosing goes on from. A call in the choosing
// state continues it only when it is for the same unit and side and both
// grids are still as the collection left them; any other call, such as the
// next selection after one that an end-phase command cut short, collects
// afresh.
struct Collection {
    const Unit* unit;
    std::int32_t side;
    BoardGrid range;
    BoardGrid work;
};
Collection s_collection;

platform::StartValues s_selectionAtStart{g_targetSelectState, s_collection};

bool ContinuesCollection(const Unit& unit, std::int32_t side) {
    return s_collection.unit == &unit && s_collection.side == side &&
           std::memcmp(&s_collection.range, &g_rangeGrid, sizeof(BoardGrid)) == 0 &&
           std::memcmp(&s_collection.work, &g_workGrid, sizeof(BoardGrid)) == 0;
}

}  // namespace

void ResetTargetSelectionStatics() { s_selectionAtStart.Restore(); }

bool GameFrame::IsGunTargetAllowed(const Unit& shooter, std::int32_t column, std::int32_t row) const {
    if (shooter.type != UnitType::Battleship) return true;
    for (const Unit& unit : g_units) {
        if (unit.column == column && unit.row == row && unit.type == UnitType::Carrier &&
            unit.flags != shooter.flags) {
            return false;
        }
    }
    return true;
}

namespace {

// The first call: the enemies around the unit into g_workGrid, the cells
// offered to the player into g_rangeGrid. Busy with candidates, NoTarget without.
std::int32_t CollectCandidates(GameFrame& game, const Unit& unit, std::int32_t side) {
    game.FillGridInterior(g_workGrid, 0);
    game.FillGridInterior(g_rangeGrid, 0);
    for (std::int32_t i = 0; i < kUnitCount; ++i) {
        const Unit& other = g_units[i];
        if (other.presence == PresenceState::Absent || SideOf(other) == side) continue;
        if (!IsPlayableCell(other.column, other.row)) continue;  // off the board
        g_workGrid.At(other.column, other.row) = i + 1;          // the highest index on a cell
    }

    const int patternCells = FliesAircraft(unit) ? kPatternCells : kNeighbourCells;
    bool found = false;
    GridCell cell{};
    for (int p = 0; p < patternCells; ++p) {
        if (PatternCell(unit, p, cell) && g_workGrid.At(cell.column, cell.row) != 0) found = true;
    }
    if (!found) return TargetResult::NoTarget;

    // The cells offered to the player; a battleship's guns are not offered a
    // carrier. The test above counted the cells before this filter.
    if (IsPlayableCell(unit.column, unit.row)) g_rangeGrid.At(unit.column, unit.row) = 1;
    for (int p = 0; p < patternCells; ++p) {
        if (!PatternCell(unit, p, cell)) continue;
        const std::int32_t candidate = g_workGrid.At(cell.column, cell.row);
        if (candidate == 0) continue;
        if (!FliesAircraft(unit) && !game.IsGunTargetAllowed(unit, cell.column, cell.row)) continue;
        g_rangeGrid.At(cell.column, cell.row) = candidate;
    }

    s_collection.unit = &unit;
    s_collection.side = side;
    s_collection.range = g_rangeGrid;
    s_collection.work = g_workGrid;
    return StepResult::Busy;
}

// Every later call of the player's choice: a confirm on an offered cell other
// than the unit's own takes the unit there. The out-argument follows the unit
// under the cursor meanwhile, so the second panel shows it.
std::int32_t PlayerChoice(GameFrame& game, const Unit& unit, std::int32_t& target) {
    const std::int32_t events = game.UpdateCursor(g_gameState);
    target = game.FindUnitAt(g_cursorColumn, g_cursorRow);
    if (g_rangeGrid.ValueAt(g_cursorColumn, g_cursorRow) <= 0) return StepResult::Busy;
    const bool onOwnCell = g_cursorColumn == unit.column && g_cursorRow == unit.row;
    if ((events & InputEvent::ConfirmMask) != 0 && !onOwnCell && target != -1) return StepResult::Done;
    if ((events & InputEvent::Cancel) != 0) return TargetResult::NoTarget;
    return StepResult::Busy;
}

// The computer's call after collecting: the candidate with the fewest hit
// points, the first examined among equals, and the cursor onto it. Its guns
// weigh the diagonals too, and may choose a carrier.
std::int32_t ComputerChoice(const Unit& unit, std::int32_t& target) {
    std::int32_t best = 999;
    bool chosen = false;
    GridCell chosenCell{};
    for (int p = 0; p < kPatternCells; ++p) {
        if (!FliesAircraft(unit) && p >= kNeighbourCells && p < kDiagonalsFrom) continue;
        GridCell cell{};
        if (!PatternCell(unit, p, cell)) continue;
        const std::int32_t candidate = g_workGrid.At(cell.column, cell.row);
        if (candidate < 1 || candidate > kUnitCount) continue;
        if (g_units[candidate - 1].hp < best) {
            best = g_units[candidate - 1].hp;
            chosenCell = cell;
            chosen = true;
        }
    }
    // Only units of 999 hit points or more escape the choice: no target then.
    if (!chosen) return TargetResult::NoTarget;
    g_cursorColumn = chosenCell.column;
    g_cursorRow = chosenCell.row;
    target = g_workGrid.At(chosenCell.column, chosenCell.row) - 1;
    return StepResult::Done;
}

}  // namespace

std::int32_t GameFrame::SelectTarget(Unit& unit, std::int32_t& target, std::int32_t side) {
    if (g_targetSelectState == 1 && !ContinuesCollection(unit, side)) g_targetSelectState = 0;

    switch (g_targetSelectState) {
        case 0:
            if (CollectCandidates(*this, unit, side) == TargetResult::NoTarget) return TargetResult::NoTarget;
            g_targetSelectState = 1;
            return StepResult::Busy;
        case 1: {
            const std::int32_t result =
                side == 0 ? PlayerChoice(*this, unit, target) : ComputerChoice(unit, target);
            if (result != StepResult::Busy) g_targetSelectState = 0;
            return result;
        }
        default:
            g_targetSelectState = 0;
            return StepResult::Busy;
    }
}
