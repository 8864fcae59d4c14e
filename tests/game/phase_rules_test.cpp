#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/game_frame.h"
#include "support/game_test.h"

namespace {

constexpr int kWake = 29;
constexpr int kRabaul = 38;
constexpr int kHawaii = 27;

class PhaseRulesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_game.SetupUnits();
    }

    // Every unit parked far away, so a test places only the ones it needs.
    static void ClearBoard() {
        for (Unit& u : g_units) u.column = u.row = 1000;
    }
};

TEST_F(PhaseRulesTest, ReferenceBaseFollowsCaptures) {
    EXPECT_EQ(g_game.FindReferenceBase(0), kWake);
    EXPECT_EQ(g_game.FindReferenceBase(1), -1);

    g_units[kWake].flags = 1;  // captured by side 1
    EXPECT_EQ(g_game.FindReferenceBase(0), kRabaul);

    g_units[kHawaii].flags = 0;  // captured by side 0
    EXPECT_EQ(g_game.FindReferenceBase(0), kHawaii);

    // Side 1's search covers units 10 down to 0 only.
    g_units[3].type = UnitType::Base;
    g_units[7].type = UnitType::Base;
    EXPECT_EQ(g_game.FindReferenceBase(1), 7);
}

TEST_F(PhaseRulesTest, SetUpTableBasesAreTooWeakToRepair) {
    Unit before[kUnitCount];
    for (Unit& u : g_units) u.hp = 1;
    std::memcpy(before, g_units, sizeof(before));
    g_game.RepairAtBase(0);
    g_game.RepairAtBase(1);
    EXPECT_EQ(std::memcmp(before, g_units, sizeof(before)), 0);
}

TEST_F(PhaseRulesTest, RepairCostsTheBaseByWhatItsNeighboursGain) {
    ClearBoard();
    Unit& base = g_units[kWake];
    base.column = 8;
    base.row = 8;
    base.hp = 60;

    // Unit 0 is a US carrier (80 HP by class): moved to side 0 at 40 HP.
    Unit& carrier = g_units[0];
    carrier.flags = 0;
    carrier.column = 7;
    carrier.row = 8;
    carrier.hp = 40;

    // A side-0 cruiser at full HP with its aircraft and sorties spent.
    Unit& cruiser = g_units[22];
    cruiser.column = 9;
    cruiser.row = 8;
    cruiser.sorties = 2;
    cruiser.aircraft = 5;

    // A neighbour of the other side is left alone.
    Unit& enemy = g_units[6];
    enemy.column = 8;
    enemy.row = 7;
    enemy.hp = 1;

    g_game.RepairAtBase(0);
    EXPECT_EQ(carrier.hp, 80);
    EXPECT_EQ(cruiser.sorties, 0);
    EXPECT_EQ(cruiser.aircraft, 0);
    EXPECT_EQ(enemy.hp, 1);
    EXPECT_EQ(base.hp, 55);  // 1 + 40 / 10

    // A gain of 9 costs 1; the base's HP is tested once, before the
    // neighbours, so it may fall below 50 on the way.
    carrier.hp = 71;
    cruiser.hp = 1;
    base.hp = 51;
    g_game.RepairAtBase(0);
    EXPECT_EQ(base.hp, 51 - 1 - 3);  // 9 -> 1, 29 -> 3
}

TEST_F(PhaseRulesTest, RepairAroundAWithdrawnBaseChangesNothing) {
    // A base that withdrew after firing stays side 0's reference base; the
    // ships parked at (1000, 1000) with it are not its neighbours.
    Unit& base = g_units[kWake];
    base.column = base.row = 1000;
    base.hp = 60;
    for (Unit& u : g_units) {
        if (u.type != UnitType::Base) u.hp = 1;
    }
    Unit before[kUnitCount];
    std::memcpy(before, g_units, sizeof(before));
    g_game.RepairAtBase(0);
    EXPECT_EQ(std::memcmp(before, g_units, sizeof(before)), 0);
}

TEST_F(PhaseRulesTest, RepairOfADamagedRecordDoesNotOverflow) {
    ClearBoard();
    Unit& base = g_units[kWake];
    base.column = 8;
    base.row = 8;
    base.hp = 60;
    Unit& ship = g_units[22];
    ship.column = 7;
    ship.row = 8;
    ship.hp = INT32_MIN;  // as a damaged save file may hold it
    g_game.RepairAtBase(0);
    EXPECT_EQ(ship.hp, 30);
    EXPECT_EQ(base.hp, 60 - (1 + (30 + 2147483648LL) / 10));
}

TEST_F(PhaseRulesTest, BeginSidePhaseFreesOnlyOwnUnitsOnTheBoard) {
    Unit& onBoard = g_units[11];
    onBoard.column = 8;
    onBoard.row = 8;
    onBoard.flags = 0x10 | 0x20 | 0x40 | 0x80;
    Unit& parked = g_units[12];  // at (400, 400) from the set-up
    Unit& enemy = g_units[6];
    enemy.column = 3;
    enemy.row = 3;

    g_game.BeginSidePhase(0);
    EXPECT_EQ(onBoard.flags, 0);
    EXPECT_EQ(parked.flags, UnitFlag::Done);
    EXPECT_EQ(enemy.flags, 1 | UnitFlag::Done);
    EXPECT_EQ(g_units[kWake].flags, 0);
    EXPECT_EQ(g_units[kHawaii].flags, 1 | UnitFlag::Done);

    g_game.BeginSidePhase(1);
    EXPECT_EQ(enemy.flags, 1);
    EXPECT_EQ(onBoard.flags, UnitFlag::Done);
}

TEST_F(PhaseRulesTest, CountUnitsToActMarksParkedCellsDone) {
    // Bases only: 11 side-0 bases and every ship parked.
    EXPECT_EQ(g_game.CountUnitsToAct(0), 11);
    EXPECT_EQ(g_units[11].flags, UnitFlag::Done);     // was 0 at (400, 400)
    EXPECT_EQ(g_units[0].flags, 1 | UnitFlag::Done);  // was 1 at (1000, 1000)

    g_units[11].flags = 0;
    g_units[11].column = 5;
    g_units[11].row = 5;
    g_units[12].flags = 0;
    g_units[12].column = 400;  // only the exact parking cells count as parked
    g_units[12].row = 5;
    g_units[13].flags = 0;
    g_units[13].presence = PresenceState::Absent;
    g_units[13].column = 6;
    EXPECT_EQ(g_game.CountUnitsToAct(0), 13);
    EXPECT_EQ(g_game.CountUnitsToAct(1), 10);  // side-1 bases
}

TEST_F(PhaseRulesTest, BattleOver) {
    EXPECT_EQ(g_game.CheckBattleOver(), -1);
    for (Unit& u : g_units) u.presence = PresenceState::InCombat;
    EXPECT_EQ(g_game.CheckBattleOver(), -1);

    for (Unit& u : g_units) {
        if (SideOf(u) != 0) u.presence = PresenceState::Absent;
    }
    EXPECT_EQ(g_game.CheckBattleOver(), 1);

    for (Unit& u : g_units) {
        u.presence = SideOf(u) == 0 ? PresenceState::Absent : PresenceState::OnBoard;
    }
    EXPECT_EQ(g_game.CheckBattleOver(), 2);
    // Sinking counts as present.
    g_units[kWake].presence = PresenceState::Sinking;
    EXPECT_EQ(g_game.CheckBattleOver(), -1);

    // An absent Allied reference base ends the battle.
    for (Unit& u : g_units) u.presence = PresenceState::OnBoard;
    g_units[4].type = UnitType::Base;
    g_units[4].presence = PresenceState::Absent;
    EXPECT_EQ(g_game.CheckBattleOver(), 1);

    std::memset(g_units, 0, sizeof(g_units));  // no game set up
    EXPECT_EQ(g_game.CheckBattleOver(), 1);
}

}  // namespace
