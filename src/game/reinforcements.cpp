// The reinforcements: at each turn start the ships of a side and type that
// are available by the turn come onto the board, best scored first.
#include "reinforcements.h"

#include <cstdio>
#include <cstring>

#include "game_frame.h"
#include "turn_engine.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"

namespace {

constexpr std::int32_t kLastScoredPlace = 48;

std::int32_t ScoreEntry(const ReinforcementEntry& entry, int place, std::int32_t side, std::int32_t turn) {
    // Each rule that applies replaces the value before it; the last one wins.
    std::int32_t score = 30000;
    if (entry.side == side) score = 2000;
    if (entry.type == static_cast<std::int32_t>(UnitType::Base)) score = -1000;
    if (place > kLastScoredPlace) score = -1000;
    if (entry.side != side) score = -1500;
    if (entry.availableTurn > turn) score = -2000;
    return score;
}

// The entry's name against the unit's, byte for byte up to the terminating
// NUL. A unit name that fills its whole field (a loaded record) ends there.
bool NamesMatch(const ReinforcementEntry& entry, const Unit& unit) {
    for (int i = 0; i < kUnitNameSize; ++i) {
        if (entry.name[i] != unit.name[i]) return false;
        if (unit.name[i] == '\0') return true;
    }
    return entry.name[kUnitNameSize] == '\0';
}

void AnnounceArrival(const Unit& unit, std::int32_t side) {
    char text[kUnitNameSize + 64];
    const int nameLength = static_cast<int>(strnlen(unit.name, kUnitNameSize));
    std::snprintf(text, sizeof(text), "%.*s%s", nameLength, unit.name, "が作戦に参加します"_sj);
    platform::ShowMessageBox(nullptr, text, side == 0 ? "日本軍増援"_sj : "米軍増援"_sj, platform::MB_OK);
}

}  // namespace

std::int32_t CompareByScore(const ReinforcementEntry& a, const ReinforcementEntry& b) {
    return b.score - a.score;
}

void SortByScore(ReinforcementEntry (&entries)[kReinforcementSlots]) {
    // Insertion sort: stable, in place, and quick enough for 100 entries once
    // per call.
    for (int i = 1; i < kReinforcementSlots; ++i) {
        if (CompareByScore(entries[i - 1], entries[i]) <= 0) continue;
        ReinforcementEntry moving;
        std::memcpy(&moving, &entries[i], sizeof(moving));
        int j = i;
        while (j > 0 && CompareByScore(entries[j - 1], moving) > 0) {
            std::memcpy(&entries[j], &entries[j - 1], sizeof(moving));
            --j;
        }
        std::memcpy(&entries[j], &moving, sizeof(moving));
    }
}

void RankReinforcements(ReinforcementEntry (&entries)[kReinforcementSlots], std::int32_t side, std::int32_t turn) {
    for (int j = 0; j < kReinforcementSlots; ++j) entries[j].score = ScoreEntry(entries[j], j, side, turn);
    SortByScore(entries);
}

void GameFrame::BringReinforcements(std::int32_t side, std::int32_t type, std::int32_t count) {
    RankReinforcements(m_reinforcements, side, g_turn);

    std::int32_t placed = 0;
    for (const ReinforcementEntry& entry : m_reinforcements) {
        if (entry.side != side) continue;
        for (Unit& unit : g_units) {
            RefitUnit(unit);
            if (placed >= count || entry.score <= 0 || static_cast<std::int32_t>(unit.type) != type ||
                !NamesMatch(entry, unit)) {
                continue;
            }
            unit.column = unit.entryColumn;
            unit.row = unit.entryRow;
            unit.sorties = 0;
            unit.flags = side == 0 ? 0 : 1;
            AnnounceArrival(unit, side);
            ++placed;
            if (placed == count) return;
        }
    }
}

void GameFrame::RankReinforcementsAsOfTurn(std::int32_t turn) {
    for (std::int32_t t = 1; t <= turn && t <= kGameTurns; ++t) {
        const TurnReinforcements& schedule = kReinforcementSchedule[t - 1];
        for (int i = 0; i < schedule.calls; ++i) {
            RankReinforcements(m_reinforcements, static_cast<std::int32_t>(schedule.call[i].side), t);
        }
    }
}
