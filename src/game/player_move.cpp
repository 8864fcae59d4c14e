// The player's half of a unit's turn: pick one of his units, pick where it
// goes, and move it there one cell per step (the computer's ships move with
// the same RunMove).
#include "board_grid.h"
#include "game_frame.h"
#include "game_statics.h"
#include "input_events.h"
#include "platform/start_values.h"

std::int32_t g_moveState = 0;

namespace {

platform::StartValues s_moveAtStart{g_moveState};

void PutCursorOn(const Unit& unit) {
    g_cursorColumn = unit.column;
    g_cursorRow = unit.row;
}

}  // namespace

void ResetPlayerMoveStatics() { s_moveAtStart.Restore(); }

std::int32_t GameFrame::PickUnit(std::int32_t& unitIndex) {
    // The range shown is that of the unit under the cursor in this step only.
    FillGridInterior(g_rangeGrid, 0);
    const std::int32_t events = UpdateCursor(g_gameState);

    std::int32_t result = PickResult::NoUnit;
    for (std::int32_t i = 0; i < kUnitCount; ++i) {
        const Unit& unit = g_units[i];
        if (unit.column != g_cursorColumn || unit.row != g_cursorRow) continue;
        if (unit.presence == PresenceState::Absent) continue;
        unitIndex = i;
        if (IsFreeToAct(unit, static_cast<std::int32_t>(Side::Japan))) {
            ComputeMoveRange(g_cursorColumn, g_cursorRow, unit, 0);
            return (events & InputEvent::ConfirmMask) != 0 ? PickResult::Confirmed : PickResult::Pointed;
        }
        result = PickResult::CannotAct;
    }
    return result;
}

std::int32_t GameFrame::PickDestination(Unit& unit) {
    const std::int32_t events = UpdateCursor(g_gameState);
    const bool onUnit = g_cursorColumn == unit.column && g_cursorRow == unit.row;

    if ((events & InputEvent::Cancel) != 0) {
        if (onUnit) return DestinationResult::Back;
        // Back on the unit until the next read puts the cursor under the mouse.
        PutCursorOn(unit);
        return DestinationResult::Undecided;
    }
    if ((events & InputEvent::ConfirmMask) == 0) return DestinationResult::Undecided;

    // Out of reach, the unit's own cell, or taken (choose again).
    if (g_rangeGrid.ValueAt(g_cursorColumn, g_cursorRow) <= 0) return DestinationResult::Back;
    if (onUnit) return DestinationResult::OwnCell;
    if (FindUnitAt(g_cursorColumn, g_cursorRow) != -1) return DestinationResult::Undecided;

    g_destColumn = g_cursorColumn;
    g_destRow = g_cursorRow;
    PutCursorOn(unit);  // the start of the path
    return DestinationResult::Chosen;
}

std::int32_t GameFrame::RunMove(Unit& unit) {
    switch (g_moveState) {
        case 0:
            BuildPath();
            if (g_pathLength >= kMaxPathLength) {
                // No way to the destination (the unit shares its cell with an
                // enemy, or the computer found no cell): the unit stays where it
                // is, a path of its own cell alone.
                g_path[0] = {unit.column, unit.row};
                g_pathLength = 1;
            }
            g_pathStep = 0;
            CopyGridInterior(g_workGrid, g_rangeGrid);  // the markers now show the path
            g_moveState = 1;
            return StepResult::Busy;
        case 1:
            if (StepAlongPath(unit) == StepResult::Done) g_moveState = 2;
            return StepResult::Busy;
        case 2:
            unit.facing = SideOf(unit) != 0 ? 2 : 0;
            g_moveState = 0;
            return StepResult::Done;
        default:
            g_moveState = 0;
            return StepResult::Busy;
    }
}

std::int32_t GameFrame::StepAlongPath(Unit& unit) {
    if (g_pathStep < 0 || g_pathStep >= g_pathLength || g_pathLength > kMaxPathLength) {
        g_pathStep = 0;  // no path left to follow
        return StepResult::Done;
    }
    const GridCell next = g_path[g_pathStep];

    // 0 faces row - 1, 1 column - 1, 2 row + 1, 3 column + 1; the first step,
    // onto the unit's own cell, keeps the facing.
    // (Compared in 64 bits: a damaged record may hold any cell.)
    const std::int64_t column = unit.column;
    const std::int64_t row = unit.row;
    if (next.column == column + 1) {
        unit.facing = 3;
    } else if (next.column == column - 1) {
        unit.facing = 1;
    } else if (next.row == row + 1) {
        unit.facing = 2;
    } else if (next.row == row - 1) {
        unit.facing = 0;
    }

    g_cursorColumn = next.column;
    g_cursorRow = next.row;
    unit.column = next.column;
    unit.row = next.row;

    ++g_pathStep;
    if (g_pathStep < g_pathLength) return StepResult::Busy;
    g_pathStep = 0;
    return StepResult::Done;
}
