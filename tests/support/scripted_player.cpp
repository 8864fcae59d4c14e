#include "support/scripted_player.h"

#include "game/board_grid.h"
#include "game/game_frame.h"
#include "game/input_events.h"
#include "game/target_selection.h"

namespace fakes {

namespace {

// Ticks in the player's choices without a unit finishing its action, after
// which the player gives up the phase through the menu.
constexpr int kPatience = 400;

constexpr GridCell kGunPattern[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr GridCell kAirPattern[12] = {{0, -1}, {0, 1}, {-1, 0},  {1, 0}, {0, -2}, {0, 2},
                                      {-2, 0}, {2, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

bool EnemyAt(std::int32_t column, std::int32_t row) {
    for (const Unit& u : g_units) {
        if (u.column == column && u.row == row && SideOf(u) != 0 && u.presence != PresenceState::Absent) {
            return true;
        }
    }
    return false;
}

// How many enemies the unit would find from the cell, and how many of them it
// would be offered to engage.
void TargetsFrom(const Unit& unit, std::int32_t column, std::int32_t row, int& found, int& offered) {
    found = 0;
    offered = 0;
    const bool guns = unit.type == UnitType::Cruiser || unit.type == UnitType::Battleship;
    const GridCell* pattern = guns ? kGunPattern : kAirPattern;
    const int cells = guns ? 4 : 12;
    for (int i = 0; i < cells; ++i) {
        const std::int32_t c = column + pattern[i].column;
        const std::int32_t r = row + pattern[i].row;
        if (!IsPlayableCell(c, r) || !EnemyAt(c, r)) continue;
        ++found;
        if (g_game.IsGunTargetAllowed(unit, c, r)) ++offered;
    }
}

int JapaneseUnitsDone() {
    int done = 0;
    for (const Unit& u : g_units) {
        if (SideOf(u) == 0 && (u.flags & UnitFlag::Done) != 0) ++done;
    }
    return done;
}

}  // namespace

void ScriptedPlayer::EndPhaseCommand() {
    g_inputEvents = InputEvent::Cancel;
    g_gameState = GameState::CpuPhaseStart;
}

void ScriptedPlayer::PointAt(std::int32_t column, std::int32_t row) {
    g_mouseX = (16 - column) * 50 + 25;
    g_mouseY = (row + 2) * 37 + 18;
}

void ScriptedPlayer::Click() {
    g_inputEvents = InputEvent::Confirm;
    g_eventLatch = 0;
}

std::uint32_t ScriptedPlayer::Next(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return bound == 0 ? 0 : (state_ >> 8) % bound;
}

void ScriptedPlayer::BeforeTick() {
    const bool choosing = g_gameState == GameState::PickUnit || g_gameState == GameState::PickDestination ||
                          g_gameState == GameState::PickTarget;
    const int done = JapaneseUnitsDone();
    if (!choosing || done != lastDone_) stalledTicks_ = 0;
    lastDone_ = done;
    if (choosing && ++stalledTicks_ > kPatience) {
        stalledTicks_ = 0;
        ++endPhaseCommands_;
        EndPhaseCommand();
        return;
    }

    // The menu's end-phase command can come at any moment of a game, cutting
    // a move, a target choice or an engagement short.
    if (style_ == Style::Random && g_gameState != GameState::Title && g_gameState != GameState::NewGame &&
        Next(1000) == 0) {
        ++endPhaseCommands_;
        EndPhaseCommand();
        return;
    }

    if (style_ == Style::Random && Chance(2)) {
        // A stray move and click anywhere over the window, at any moment.
        g_mouseX = static_cast<std::int32_t>(Next(850));
        g_mouseY = static_cast<std::int32_t>(Next(650));
        Click();
        return;
    }

    switch (g_gameState) {
        case GameState::Title:
            Click();
            break;
        case GameState::PickUnit:
            PickUnit();
            break;
        case GameState::PickDestination:
            PickDestination();
            break;
        case GameState::PickTarget:
            PickTarget();
            break;
        default:
            break;
    }
}

void ScriptedPlayer::PickUnit() {
    if (style_ == Style::Random && Chance(1)) {
        ++endPhaseCommands_;
        EndPhaseCommand();
        return;
    }
    int candidates[kUnitCount];
    int count = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const Unit& u = g_units[i];
        if ((u.flags & 0xff) == 0 && u.presence != PresenceState::Absent && IsPlayableCell(u.column, u.row)) {
            candidates[count++] = i;
        }
    }
    if (count == 0) {
        ++endPhaseCommands_;
        EndPhaseCommand();
        return;
    }
    const Unit& chosen = g_units[candidates[style_ == Style::Random ? Next(count) : 0]];
    PointAt(chosen.column, chosen.row);
    Click();
}

void ScriptedPlayer::PickDestination() {
    const Unit& unit = g_units[g_selectedUnit];
    if (style_ == Style::Random && Chance(5)) {
        // A click somewhere on the board, in reach or not.
        PointAt(static_cast<std::int32_t>(1 + Next(15)), static_cast<std::int32_t>(1 + Next(15)));
        Click();
        return;
    }

    // Cells the unit may end on: its own (when it still has a range there)
    // and the free cells in reach, leaving out those where a battleship would
    // find only carriers next to it, which it may not shoot at.
    GridCell cells[kBoardCells];
    GridCell attacking[kBoardCells];
    int count = 0;
    int attackCount = 0;
    for (std::int32_t c = 1; c <= 15; ++c) {
        for (std::int32_t r = 1; r <= 15; ++r) {
            if (g_rangeGrid.At(c, r) <= 0) continue;
            const bool own = c == unit.column && r == unit.row;
            if (!own && g_game.FindUnitAt(c, r) != -1) continue;
            int found = 0, offered = 0;
            TargetsFrom(unit, c, r, found, offered);
            if (found > 0 && offered == 0) continue;
            cells[count++] = {c, r};
            if (offered > 0) attacking[attackCount++] = {c, r};
        }
    }
    if (count == 0) {
        ++endPhaseCommands_;
        EndPhaseCommand();
        return;
    }
    GridCell target;
    if (style_ == Style::Random) {
        target = cells[Next(count)];
    } else if (attackCount > 0) {
        target = attacking[0];
    } else {
        target = cells[0];
        for (int i = 0; i < count; ++i) {
            if (cells[i].column == unit.column && cells[i].row == unit.row) target = cells[i];
        }
    }
    PointAt(target.column, target.row);
    Click();
}

void ScriptedPlayer::PickTarget() {
    if (g_targetSelectState != 1) return;  // still collecting
    const Unit& unit = g_units[g_selectedUnit];
    GridCell offered[kBoardCells];
    int count = 0;
    for (std::int32_t c = 1; c <= 15; ++c) {
        for (std::int32_t r = 1; r <= 15; ++r) {
            if (g_rangeGrid.At(c, r) > 0 && !(c == unit.column && r == unit.row)) offered[count++] = {c, r};
        }
    }
    if (count == 0) return;  // nothing to confirm; patience ends the phase
    const GridCell chosen = offered[style_ == Style::Random ? Next(count) : 0];
    PointAt(chosen.column, chosen.row);
    Click();
}

}  // namespace fakes
