/*
 * Checks the state a game starts from: SetupUnits fills g_units from UnitSetupTable, builds the
 * reinforcement list and zeroes the turn, point and surprise counters, and FindUnitAt then looks
 * units up by cell. Apart from the first, the tests call SetupUnits before they look at anything,
 * since the state lives in globals that it rewrites. Index ranges carry meaning throughout: 0 to
 * 10 are side-1 ships, 11 to 26 side-0 ships, and bases follow from 27.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/cp932.h"
#include "game/game_frame.h"
#include "support/game_test.h"

namespace {

class RosterTest : public GameTest {};

TEST_F(RosterTest, FreshObjectHasEmptyListAndNoWindow) {
    EXPECT_EQ(g_game.m_reinforcementCount, 0);
    EXPECT_EQ(g_game.m_hwnd, nullptr);
    for (const auto& entry : g_game.m_reinforcements) {
        EXPECT_EQ(entry.name[0], '\0');
        EXPECT_EQ(entry.availableTurn, 0);
    }
}

TEST_F(RosterTest, SetupPlacesBasesAndParksShips) {
    g_phase = 5;
    g_game.SetupUnits();
    for (int i = 0; i < kUnitCount; ++i) {
        const Unit& u = g_units[i];
        SCOPED_TRACE(i);
        const std::int32_t side = UnitSetupTable[i].side;
        // Ships wait off the board, with one parking value per side used for both column and row.
        // The real entry cell therefore has to survive in entryColumn, checked below.
        if (i <= 10) {
            EXPECT_EQ(u.column, kOffBoardAllies);
            EXPECT_EQ(u.row, kOffBoardAllies);
        } else if (i <= 26) {
            EXPECT_EQ(u.column, kOffBoardJapan);
            EXPECT_EQ(u.row, kOffBoardJapan);
        } else {
            EXPECT_EQ(u.type, UnitType::Base);
            EXPECT_EQ(u.column, UnitSetupTable[i].column);
            EXPECT_EQ(u.row, UnitSetupTable[i].row);
        }
        EXPECT_EQ(u.entryColumn, UnitSetupTable[i].column);
        EXPECT_EQ(u.presence, PresenceState::OnBoard);
        EXPECT_EQ(u.flags, side);
        EXPECT_EQ(u.initialSide, side);
        EXPECT_EQ(u.facing, side == 1 ? 2 : 0);
        EXPECT_EQ(u.sorties, 0);
        EXPECT_EQ(u.suppressed, 0);
        EXPECT_EQ(u.initialHp, u.hp);
    }
    EXPECT_EQ(g_phase, 5);  // left alone
    EXPECT_EQ(g_turn, 0);
}

TEST_F(RosterTest, SetupFillsTheReinforcementList) {
    g_game.SetupUnits();
    // One entry per ship, units 0 to 26; bases are not listed.
    EXPECT_EQ(g_game.m_reinforcementCount, 27);
    const auto& first = g_game.m_reinforcements[0];
    EXPECT_EQ(std::string(first.name), Sj("エンタープライズ・サラトガ"));
    EXPECT_EQ(first.availableTurn, 2);
    EXPECT_EQ(first.side, 1);
    EXPECT_EQ(first.type, 2);
    const auto& last = g_game.m_reinforcements[26];
    EXPECT_EQ(std::string(last.name), Sj("利根級重巡洋艦"));
    EXPECT_EQ(last.availableTurn, 0);
    EXPECT_EQ(last.side, 0);
    EXPECT_EQ(last.type, 1);
    // Unused slots hold turn 100 after setup, not the 0 of a fresh object, because 0 is a real
    // value here, as the last entry shows.
    for (int k = 27; k < kReinforcementSlots; ++k) EXPECT_EQ(g_game.m_reinforcements[k].availableTurn, 100);
}

TEST_F(RosterTest, StatisticsAfterSetupAreTheClassValues) {
    g_game.SetupUnits();
    struct Case {
        const char* name;
        int hp;
        int aircraft;
    };
    const Case cases[] = {{"ハワイ", 50, 8}, {"ウェーク", 30, 8}, {"パルミラ", 15, 4}, {"大和・武蔵", 200, 0}};
    for (const Case& c : cases) {
        bool found = false;
        for (const Unit& u : g_units) {
            if (std::string(u.name) != Sj(c.name)) continue;
            found = true;
            EXPECT_EQ(u.hp, c.hp) << c.name;
            EXPECT_EQ(u.aircraft, c.aircraft) << c.name;
        }
        // Without this, a name that matches no unit would let its case pass unchecked.
        EXPECT_TRUE(found) << c.name;
    }
    for (const Unit& u : g_units) {
        if (u.type == UnitType::Cruiser) {
            EXPECT_EQ(u.hp, 30);
        }
    }
}

TEST_F(RosterTest, SecondSetupIsByteIdenticalAndResetsTotals) {
    g_game.SetupUnits();
    Unit first[kUnitCount];
    std::memcpy(first, g_units, sizeof(first));
    // Disturb a ship, a base and the totals, so that the second setup has to restore them.
    g_units[3].hp = 1;
    g_units[40].column = 9;
    g_turn = 3;
    g_japanPoints = 40;
    g_alliedPoints = 12;
    g_gunSurpriseUsed = 1;
    g_airSurpriseCount = 2;
    g_game.SetupUnits();
    EXPECT_EQ(std::memcmp(first, g_units, sizeof(first)), 0);
    EXPECT_EQ(g_turn, 0);
    EXPECT_EQ(g_japanPoints, 0);
    EXPECT_EQ(g_alliedPoints, 0);
    EXPECT_EQ(g_gunSurpriseUsed, 0);
    EXPECT_EQ(g_airSurpriseCount, 0);
    EXPECT_EQ(g_game.m_reinforcementCount, 27);
}

TEST_F(RosterTest, BytesAfterTheNameAreZero) {
    g_game.SetupUnits();
    for (const Unit& u : g_units) {
        const std::size_t len = std::strlen(u.name);
        // Starts at the terminator and runs to the end of the array, so leftovers behind a short
        // name are caught.
        for (std::size_t k = len; k < sizeof(u.name); ++k) ASSERT_EQ(u.name[k], '\0');
        for (auto b : u.reserved44) ASSERT_EQ(b, 0);
    }
}

TEST_F(RosterTest, FindUnitAtTakesTheLowestIndexAndSkipsAbsentUnits) {
    g_game.SetupUnits();
    EXPECT_EQ(g_game.FindUnitAt(1, 5), 27);  // the base ハワイ
    // Parked units are found like others: each parking cell yields the first ship of its side.
    EXPECT_EQ(g_game.FindUnitAt(1000, 1000), 0);
    EXPECT_EQ(g_game.FindUnitAt(400, 400), 11);
    EXPECT_EQ(g_game.FindUnitAt(-3, 20), -1);
    g_units[6].column = 1;
    g_units[6].row = 5;
    EXPECT_EQ(g_game.FindUnitAt(1, 5), 6);
    // Unit 6 still stands on the cell; its presence alone takes it out of the search.
    g_units[6].presence = PresenceState::Absent;
    EXPECT_EQ(g_game.FindUnitAt(1, 5), 27);
}

}  // namespace
