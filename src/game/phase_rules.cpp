// The rules applied at the start of each side's phase and while it runs: the
// reference base, repairs next to it, who may act, the end of the battle and
// the count of units still to act.
#include <algorithm>
#include <climits>

#include "board_grid.h"
#include "game_frame.h"
#include "turn_engine.h"

namespace {

bool IsParkedCell(const Unit& unit) {
    return (unit.column == kOffBoardJapan && unit.row == kOffBoardJapan) ||
           (unit.column == kOffBoardAllies && unit.row == kOffBoardAllies);
}

}  // namespace

std::int32_t GameFrame::FindReferenceBase(std::int32_t side) const {
    if (side == static_cast<std::int32_t>(Side::Japan)) {
        for (int i = 0; i < kUnitCount; ++i) {
            if (SideOf(g_units[i]) == 0 && g_units[i].type == UnitType::Base) return i;
        }
        return -1;
    }
    // Units 10 down to 0: the set-up table puts Allied ships there, so side 1
    // has no reference base in a game played from it.
    for (int i = 10; i >= 0; --i) {
        if (SideOf(g_units[i]) == side && g_units[i].type == UnitType::Base) return i;
    }
    return -1;
}

void GameFrame::RepairAtBase(std::int32_t side) const {
    const std::int32_t b = FindReferenceBase(side);
    if (b == -1) return;
    Unit& base = g_units[b];
    if (base.hp <= 50) return;
    // A base that has withdrawn from the board has no neighbours to repair.
    if (!IsOnGrid(base.column, base.row)) return;

    const std::int32_t column = base.column;
    const std::int32_t row = base.row;
    const std::int32_t neighbours[4][2] = {
        {column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& cell : neighbours) {
        const std::int32_t u = FindUnitAt(cell[0], cell[1]);
        if (u == -1 || SideOf(g_units[u]) != side) continue;
        Unit& unit = g_units[u];
        const std::int64_t old = unit.hp;
        SetClassStatistics(unit);
        // In 64 bits: a loaded record may hold any hit points.
        if (unit.hp > old) {
            const std::int64_t paid = std::int64_t{base.hp} - (1 + (unit.hp - old) / 10);
            base.hp = static_cast<std::int32_t>(std::max<std::int64_t>(paid, INT32_MIN));
        }
    }
}

void GameFrame::BeginSidePhase(std::int32_t side) const {
    for (Unit& unit : g_units) {
        if (SideOf(unit) == side) {
            unit.flags &= ~kPhaseFlagBits;
        } else {
            unit.flags |= UnitFlag::Done;
        }
        if (unit.column > kBoardColumnLimit) unit.flags |= UnitFlag::Done;
    }
}

std::int32_t GameFrame::CheckBattleOver() const {
    std::int32_t result = BattleResult::GoesOn;
    const std::int32_t b = FindReferenceBase(static_cast<std::int32_t>(Side::Allies));
    if (b != -1 && g_units[b].presence == PresenceState::Absent) result = BattleResult::AlliesGone;

    std::int32_t japan = 0;
    std::int32_t allies = 0;
    for (const Unit& unit : g_units) {
        const bool present = unit.presence == PresenceState::OnBoard ||
                             unit.presence == PresenceState::InCombat ||
                             unit.presence == PresenceState::Sinking;
        if (!present) continue;
        if (SideOf(unit) == 0) {
            ++japan;
        } else {
            ++allies;
        }
    }
    if (japan == 0) result = BattleResult::JapanGone;
    if (allies == 0) return BattleResult::AlliesGone;
    return result;
}

std::int32_t GameFrame::CountUnitsToAct(std::int32_t side) const {
    const std::int32_t s = side == 0 ? 0 : 1;
    std::int32_t count = 0;
    for (Unit& unit : g_units) {
        if (IsParkedCell(unit)) unit.flags |= UnitFlag::Done;
        if (IsFreeToAct(unit, s) && unit.presence != PresenceState::Absent) ++count;
    }
    return count;
}
