// What the board tests share: units placed by hand on an otherwise empty
// board, the mouse pointed at a cell, a click as the window procedure raises
// it, and grids drawn as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_frame.h"
#include "support/game_test.h"
#include "support/scripted_player.h"

// Unit index present on the board at (column, row); every other record stays
// empty (absent).
inline Unit& PlaceUnit(int index, UnitType type, std::int32_t side, std::int32_t column, std::int32_t row,
                       std::int32_t movePoints = 3, std::int32_t hp = 50) {
    Unit& unit = g_units[index];
    unit = Unit{};
    unit.type = type;
    unit.flags = side;
    unit.initialSide = side;
    unit.column = column;
    unit.row = row;
    unit.movePoints = movePoints;
    unit.hp = hp;
    unit.presence = PresenceState::OnBoard;
    return unit;
}

// A mouse position inside the band of pixels that maps to the cell.
inline void PointAt(std::int32_t column, std::int32_t row) { fakes::ScriptedPlayer::PointAt(column, row); }

// The left button as the window procedure reports it.
inline void Click() { fakes::ScriptedPlayer::Click(); }

// The end-phase command as the window procedure reports it (its change of
// the game state left aside).
inline void EndPhaseCommand() { g_inputEvents = InputEvent::Cancel; }

// Rows first..last of columns first..last, one string per row; '.' for 0,
// the value's digit for 1 to 9, '#' for anything else.
inline std::vector<std::string> Picture(const BoardGrid& grid, std::int32_t first, std::int32_t last) {
    std::vector<std::string> rows;
    for (std::int32_t row = first; row <= last; ++row) {
        std::string line;
        for (std::int32_t column = first; column <= last; ++column) {
            const std::int32_t v = grid.At(column, row);
            line += v == 0 ? '.' : (v >= 1 && v <= 9 ? static_cast<char>('0' + v) : '#');
        }
        rows.push_back(line);
    }
    return rows;
}

inline bool BorderIsZero(const BoardGrid& grid) {
    for (std::int32_t i = 0; i < kBoardSize; ++i) {
        if (grid.At(i, 0) != 0 || grid.At(i, 16) != 0 || grid.At(0, i) != 0 || grid.At(16, i) != 0)
            return false;
    }
    return true;
}

class BoardTest : public GameTest {};
