// The computer opponent: it plays the side-1 units one at a time, engaging a
// target in reach or moving a ship to the best cell of a map that adds the
// way to side 0's reference base and the influence of every unit.
#include "cpu_opponent.h"

#include <cstdlib>

#include "game_frame.h"
#include "platform/start_values.h"
#include "turn_engine.h"

std::int32_t g_cpuState = CpuState::ChooseUnit;
std::int32_t g_cpuUnit = -1;
std::int32_t g_cpuTarget = -1;

namespace {
platform::StartValues s_cpuAtStart{g_cpuState, g_cpuUnit, g_cpuTarget};
}  // namespace

void ResetCpuStatics() { s_cpuAtStart.Restore(); }

namespace {

constexpr std::int32_t kUnscored = 99;      // a cell no destination may score
constexpr std::int32_t kWayStartCost = 10;  // the way cost at the base itself
constexpr std::int32_t kHoldHp = 25;        // a base below this holds
constexpr std::int32_t kHoldDistance = 7;   // a base this close to side 0 holds

bool IsValidUnitIndex(std::int32_t index) { return index >= 0 && index < kUnitCount; }

// grid at the cell, less amount, where the cell lies on the grid.
void Lower(BoardGrid& grid, std::int32_t column, std::int32_t row, std::int32_t amount) {
    if (IsOnGrid(column, row)) grid.At(column, row) -= amount;
}

// The pull of a side-0 ship of hp on a ship of the computer with actingHp
// (compared in 64 bits, whatever a loaded record holds).
std::int32_t WeightOfEnemyShip(std::int64_t actingHp, std::int64_t hp) {
    if (actingHp > 2 * hp) return 4;
    if (actingHp > hp) return 2;
    if (2 * actingHp < hp) return -4;
    if (actingHp == hp) return 1;
    return -2;
}

// The manhattan distance from the base to the nearest side-0 unit, done or
// not, on the board or parked (as plain arithmetic); 99 when there is none.
std::int32_t NearestSideZeroUnit(const Unit& base) {
    std::int64_t nearest = 99;
    for (const Unit& unit : g_units) {
        if (SideOf(unit) != 0) continue;
        const std::int64_t d = std::llabs(std::int64_t{base.column} - unit.column) +
                               std::llabs(std::int64_t{base.row} - unit.row);
        if (d < nearest) nearest = d;
    }
    return static_cast<std::int32_t>(nearest);
}

}  // namespace

std::int32_t GameFrame::RunCpuStep(platform::InstanceHandle instance, platform::WindowHandle window,
                                   unsigned message, platform::WParam wParam, platform::LParam lParam) {
    std::int32_t result = StepResult::Busy;
    // The sub-states after choosing work on the unit chosen; without one held
    // the machine chooses afresh.
    const bool needsUnit = g_cpuState >= CpuState::ChooseDestination && g_cpuState <= CpuState::Engage;
    if (needsUnit && !IsValidUnitIndex(g_cpuUnit)) g_cpuState = CpuState::ChooseUnit;

    switch (g_cpuState) {
        case CpuState::ChooseUnit: {
            g_cpuUnit = -1;
            g_cpuTarget = -1;
            const std::int32_t base = FindReferenceBase(static_cast<std::int32_t>(Side::Allies));
            const std::int32_t nearest = base == -1 ? 99 : NearestSideZeroUnit(g_units[base]);

            for (int i = 0; i < kUnitCount; ++i) {
                Unit& unit = g_units[i];
                const bool present = unit.presence != PresenceState::Absent;
                if (!IsFreeToAct(unit, static_cast<std::int32_t>(Side::Allies)) || !present) continue;
                // Only a unit on a playable cell can look for targets and move;
                // one anywhere else (a record loaded so) sits the phase out.
                if (!IsPlayableCell(unit.column, unit.row)) {
                    unit.flags |= UnitFlag::Done;
                    continue;
                }
                unit.holdFlag = unit.hp < kHoldHp ? 1 : 0;
                if (nearest < kHoldDistance) unit.holdFlag = 1;
                if (unit.type != UnitType::Base) unit.holdFlag = 0;
                g_cpuUnit = i;
                g_cpuState = CpuState::LookForTarget;
                g_cursorColumn = unit.column;
                g_cursorRow = unit.row;
                break;
            }
            if (g_cpuUnit == -1) result = StepResult::Done;
            break;
        }
        case CpuState::LookForTarget: {
            Unit& unit = g_units[g_cpuUnit];
            const std::int32_t r = SelectTarget(unit, g_cpuTarget, static_cast<std::int32_t>(Side::Allies));
            if (r == StepResult::Done && IsValidUnitIndex(g_cpuTarget)) {
                g_cpuState = CpuState::Engage;
            } else if (r == StepResult::Done || r == TargetResult::NoTarget) {
                g_cpuTarget = -1;
                if (unit.type == UnitType::Base) {
                    unit.flags |= UnitFlag::Done;
                    g_cpuState = CpuState::ChooseUnit;
                } else {
                    g_cpuState = CpuState::ChooseDestination;
                }
            }
            break;
        }
        case CpuState::ChooseDestination: {
            Unit& unit = g_units[g_cpuUnit];
            ChooseCpuDestination(unit, g_destColumn, g_destRow);
            if (g_destColumn == -1) {
                // No cell qualifies, not even its own: the ship stays where it
                // is and its action ends without a path.
                unit.flags |= UnitFlag::Done;
                g_cpuState = CpuState::ChooseUnit;
            } else {
                g_cpuState = CpuState::Move;
            }
            break;
        }
        case CpuState::Move: {
            Unit& unit = g_units[g_cpuUnit];
            if (RunMove(unit) == StepResult::Done) {
                unit.flags |= UnitFlag::Done;
                g_cpuState = CpuState::ChooseUnit;
            }
            break;
        }
        case CpuState::Engage: {
            Unit& unit = g_units[g_cpuUnit];
            if (!IsValidUnitIndex(g_cpuTarget)) {
                g_cpuState = CpuState::ChooseUnit;
                break;
            }
            if (RunEngagement(unit, g_units[g_cpuTarget], instance, window, message, wParam, lParam) ==
                StepResult::Done) {
                unit.actionsLeft = WrappingAdd(unit.actionsLeft, -1);
                unit.flags |= UnitFlag::Done;
                g_cpuState = CpuState::ChooseUnit;
            }
            break;
        }
        default:
            g_cpuState = CpuState::ChooseUnit;
            break;
    }

    m_renderer.AccessPanelUnits(g_cpuTarget, g_cpuUnit, PanelAccess::Store);
    return result;
}

void GameFrame::ChooseCpuDestination(const Unit& unit, std::int32_t& column, std::int32_t& row) {
    const std::int32_t base = FindReferenceBase(unit.holdFlag != 0 ? 1 : 0);
    FillGridInterior(g_workGrid, kUnscored);
    FillGridInterior(g_rangeGrid, 0);

    BoardGrid cost;
    for (std::int32_t r = 0; r < kBoardSize; ++r) {
        for (std::int32_t c = 0; c < kBoardSize; ++c) cost.At(c, r) = IsPlayableCell(c, r) ? kUnscored : 0;
    }
    // The way is measured from a base on a playable cell only: a base that
    // withdrew after firing stands off the board and gives no way, as when
    // there is no reference base at all.
    if (base != -1 && IsPlayableCell(g_units[base].column, g_units[base].row)) {
        FloodPathCost(g_units[base].column, g_units[base].row, kWayStartCost, unit.type, cost);
    }
    ApplyInfluence(unit, cost);

    // The range from the cursor cell, where choosing the unit put it.
    if (IsPlayableCell(g_cursorColumn, g_cursorRow)) {
        ComputeMoveRange(g_cursorColumn, g_cursorRow, unit, static_cast<std::int32_t>(Side::Allies));
    }

    for (const Unit& other : g_units) {
        if (other.presence != PresenceState::Absent && IsOnGrid(other.column, other.row)) {
            g_workGrid.At(other.column, other.row) = 0;
        }
    }
    if (IsOnGrid(unit.column, unit.row)) g_workGrid.At(unit.column, unit.row) = kUnscored;

    std::int32_t best = kUnscored;
    column = -1;
    row = -1;
    // A move needs a way out of the start cell: when a side-0 unit shares it,
    // its range is 0 and no path could start there, so no cell qualifies.
    if (!IsPlayableCell(g_cursorColumn, g_cursorRow) || g_rangeGrid.At(g_cursorColumn, g_cursorRow) == 0)
        return;
    for (std::int32_t c = 1; c < kBoardSize - 1; ++c) {
        for (std::int32_t r = 1; r < kBoardSize - 1; ++r) {
            if (g_workGrid.At(c, r) != 0 && g_rangeGrid.At(c, r) != 0 && cost.At(c, r) < best) {
                best = cost.At(c, r);
                column = c;
                row = r;
            }
        }
    }
}

void GameFrame::ApplyInfluence(const Unit& unit, BoardGrid& grid) const {
    for (Unit& u : g_units) {
        // Parked off the board (column or row 100 or more): done, and no
        // influence. Any other cell off the grid is treated alike, so that no
        // write can leave it.
        if (!IsOnGrid(u.column, u.row)) {
            u.flags |= UnitFlag::Done;
            continue;
        }
        if (u.presence != PresenceState::OnBoard) continue;

        std::int32_t w = 0;
        std::int32_t w2 = 0;
        if (SideOf(u) == 0) {
            w = u.type == UnitType::Base ? 4 : WeightOfEnemyShip(unit.hp, u.hp);
        } else if (u.type == UnitType::Base) {
            w = 1;
        } else {
            w2 = 1;
        }

        const std::int32_t c = u.column;
        const std::int32_t r = u.row;
        Lower(grid, c, r - 1, w);
        Lower(grid, c, r + 1, w);
        Lower(grid, c - 1, r, w);
        Lower(grid, c + 1, r, w);
        Lower(grid, c - 1, r - 1, w2);
        Lower(grid, c + 1, r + 1, w2);
        Lower(grid, c - 1, r + 1, 2 * w2);
    }
}
