#include "game/cpu_opponent.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "game/board_grid.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "support/game_test.h"

namespace {

constexpr int kWake = 29;       // side 0's reference base, at (5, 6)
constexpr int kCarrier = 0;     // a US fleet carrier, 80 HP
constexpr int kCruiser = 6;     // a US heavy cruiser
constexpr int kJpCruiser = 22;  // a Japanese heavy cruiser
constexpr int kMidway = 28;     // a side-1 base

class CpuOpponentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_game.SetupUnits();
        // Everybody parked and done, so each test places only what it needs.
        for (Unit& u : g_units) {
            u.column = u.row = 1000;
            u.flags |= UnitFlag::Done;
        }
    }

    static Unit& Place(int index, int column, int row, int flags) {
        Unit& u = g_units[index];
        u.column = column;
        u.row = row;
        u.flags = flags;
        return u;
    }

    static std::int32_t Step() { return g_game.RunCpuStep(nullptr, nullptr, 0, 0, 0); }

    fakes::FakeMessageBox boxes_;
    fakes::FakeDialogs dialogs_;
};

TEST_F(CpuOpponentTest, NobodyLeftToActReportsDoneAndClearsThePanels) {
    g_panelUnit = 5;
    g_panelTarget = 6;
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(g_cpuState, CpuState::ChooseUnit);
    EXPECT_EQ(g_cpuUnit, -1);
    EXPECT_EQ(g_cpuTarget, -1);
    EXPECT_EQ(g_panelUnit, -1);
    EXPECT_EQ(g_panelTarget, -1);
}

TEST_F(CpuOpponentTest, OnlyAWeakBaseHolds) {
    Place(kMidway, 3, 5, 1).hp = 20;
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuUnit, kMidway);
    EXPECT_EQ(g_units[kMidway].holdFlag, 1);

    g_units[kMidway].flags |= UnitFlag::Done;
    g_cpuState = CpuState::ChooseUnit;
    Place(kCruiser, 12, 12, 1).hp = 20;
    g_units[kCruiser].holdFlag = 1;
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuUnit, kCruiser);
    EXPECT_EQ(g_units[kCruiser].holdFlag, 0);
}

TEST_F(CpuOpponentTest, ABaseWithoutATargetTakesTwoCalls) {
    Place(kMidway, 3, 5, 1);
    Place(30, 1, 7, 1);  // "パルミラ"
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuUnit, kMidway);
    EXPECT_EQ(g_cursorColumn, 3);
    EXPECT_EQ(g_cursorRow, 5);
    // The first panel shows the target, the second the acting unit.
    EXPECT_EQ(g_panelUnit, -1);
    EXPECT_EQ(g_panelTarget, kMidway);

    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_units[kMidway].flags, 1 | UnitFlag::Done);
    EXPECT_EQ(g_cpuState, CpuState::ChooseUnit);

    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuUnit, 30);
}

TEST_F(CpuOpponentTest, InfluenceOfAnEnemyShipByHitPoints) {
    Unit& acting = Place(kCarrier, 3, 3, 1);
    acting.hp = 80;
    struct Case {
        int enemyHp;
        int change;  // of each orthogonal cell
    };
    for (const Case c : {Case{30, -4}, Case{200, 4}, Case{80, -1}, Case{150, 2}, Case{60, -2}}) {
        Place(kJpCruiser, 8, 8, 0).hp = c.enemyHp;
        BoardGrid grid{};
        g_game.ApplyInfluence(acting, grid);
        SCOPED_TRACE(c.enemyHp);
        EXPECT_EQ(grid.At(8, 7), c.change);
        EXPECT_EQ(grid.At(8, 9), c.change);
        EXPECT_EQ(grid.At(7, 8), c.change);
        EXPECT_EQ(grid.At(9, 8), c.change);
        EXPECT_EQ(grid.At(8, 8), 0);
        EXPECT_EQ(grid.At(7, 7), 0);
        // The acting ship's own diagonals, far from the enemy.
        EXPECT_EQ(grid.At(2, 2), -1);
    }
}

TEST_F(CpuOpponentTest, InfluenceOfOwnShipsBasesAndParkedUnits) {
    Unit& acting = Place(kCarrier, 8, 8, 1);
    Place(kMidway, 12, 12, 1);       // own base: the four neighbours gain 1
    Place(kWake, 3, 3, 0);           // enemy base: the four neighbours gain 4
    Place(kJpCruiser, 400, 400, 0);  // parked: no influence, marked done
    g_units[kJpCruiser].flags = 0;
    BoardGrid grid{};
    g_game.ApplyInfluence(acting, grid);

    EXPECT_EQ(grid.At(7, 7), -1);
    EXPECT_EQ(grid.At(9, 9), -1);
    EXPECT_EQ(grid.At(7, 9), -2);
    EXPECT_EQ(grid.At(9, 7), 0);
    EXPECT_EQ(grid.At(8, 7), 0);
    EXPECT_EQ(grid.At(12, 11), -1);
    EXPECT_EQ(grid.At(13, 12), -1);
    EXPECT_EQ(grid.At(3, 4), -4);
    EXPECT_EQ(grid.At(2, 3), -4);
    EXPECT_EQ(g_units[kJpCruiser].flags, UnitFlag::Done);

    // A unit in combat counts for nothing.
    g_units[kWake].presence = PresenceState::InCombat;
    BoardGrid again{};
    g_game.ApplyInfluence(acting, again);
    EXPECT_EQ(again.At(3, 4), 0);
}

TEST_F(CpuOpponentTest, InfluenceNextToTheBorderStaysOnTheGrid) {
    // Units on the border cells, as a loaded record may put them; the cells
    // around them that lie off the grid are never written.
    Unit& acting = Place(kCarrier, 0, 16, 1);
    Place(kWake, 16, 0, 0);
    BoardGrid grid{};
    g_game.ApplyInfluence(acting, grid);
    EXPECT_EQ(grid.At(1, 15), 0);  // (column + 1, row - 1) is left alone
    EXPECT_EQ(grid.At(15, 0), -4);
    EXPECT_EQ(grid.At(16, 1), -4);
}

TEST_F(CpuOpponentTest, DestinationTowardsTheReferenceBase) {
    Place(kWake, 5, 6, 0);
    Unit& ship = Place(kCarrier, 3, 10, 1);
    ship.hp = 80;
    ship.movePoints = 4;
    g_cursorColumn = 3;
    g_cursorRow = 10;
    std::int32_t column = 0, row = 0;
    g_game.ChooseCpuDestination(ship, column, row);
    // (3, 7), (4, 8) and (5, 9) all score 13 (minus the ship's own influence
    // nowhere near them); the first in column-major order wins.
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 7);
}

TEST_F(CpuOpponentTest, AWithdrawnReferenceBaseGivesNoWay) {
    // A base that answered by guns stands at (1000, 1000) and is still side
    // 0's reference base: no way is measured from it (a flood from there
    // would write far outside the grid).
    g_units[kWake].column = g_units[kWake].row = 1000;
    ASSERT_EQ(g_game.FindReferenceBase(0), kWake);
    Unit& ship = Place(kCarrier, 8, 8, 1);
    g_cursorColumn = 8;
    g_cursorRow = 8;
    std::int32_t column = 0, row = 0;
    g_game.ChooseCpuDestination(ship, column, row);
    // With nothing else on the board every cell scores 99 but the ship's own
    // diagonals, which its own influence lowers, (column - 1, row + 1) most.
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 9);

    // With the diagonals out of reach, nothing qualifies: the ship's action
    // ends where it stands.
    ship.movePoints = 1;
    g_cpuState = CpuState::ChooseUnit;
    EXPECT_EQ(Step(), -1);  // take it up
    EXPECT_EQ(Step(), -1);  // no target
    EXPECT_EQ(g_cpuState, CpuState::ChooseDestination);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_destColumn, -1);
    EXPECT_EQ(g_cpuState, CpuState::ChooseUnit);
    EXPECT_EQ(ship.flags, 1 | UnitFlag::Done);
    EXPECT_EQ(ship.column, 8);
    EXPECT_EQ(ship.row, 8);
}

TEST_F(CpuOpponentTest, AShipSharingItsCellWithAnEnemyFindsNoWayOut) {
    // A side-0 unit on the ship's cell clears its start, so no path could
    // leave it, however the cells around score.
    Place(kWake, 5, 6, 0);
    Unit& ship = Place(kCarrier, 8, 8, 1);
    Place(kJpCruiser, 8, 8, 0);
    g_cursorColumn = 8;
    g_cursorRow = 8;
    std::int32_t column = 0, row = 0;
    g_game.ChooseCpuDestination(ship, column, row);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(CpuOpponentTest, AShipWithoutATargetMovesAlongItsPath) {
    Place(kWake, 5, 6, 0);
    Unit& ship = Place(kCruiser, 5, 12, 1);  // 4 movement points
    ASSERT_EQ(ship.movePoints, 4);
    EXPECT_EQ(Step(), -1);  // take up
    EXPECT_EQ(Step(), -1);  // no target
    EXPECT_EQ(Step(), -1);  // destination
    EXPECT_EQ(g_destColumn, 5);
    EXPECT_EQ(g_destRow, 9);
    // A path of 4 cells: plan, 4 steps, the final facing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Step(), -1) << i;
    EXPECT_EQ(ship.row, 9);
    EXPECT_EQ(g_cpuState, CpuState::Move);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuState, CpuState::ChooseUnit);
    EXPECT_EQ(ship.flags, 1 | UnitFlag::Done);
    EXPECT_EQ(ship.facing, 2);
    EXPECT_EQ(Step(), 1);
}

TEST_F(CpuOpponentTest, AShipWithATargetEngagesAndSpendsAnAction) {
    Unit& ship = Place(kCruiser, 8, 8, 1);
    Place(kJpCruiser, 8, 9, 0);
    ship.actionsLeft = 2;
    EXPECT_EQ(Step(), -1);  // take up
    EXPECT_EQ(Step(), -1);  // collect
    EXPECT_EQ(Step(), -1);  // choose
    EXPECT_EQ(g_cpuState, CpuState::Engage);
    EXPECT_EQ(g_cpuTarget, kJpCruiser);
    EXPECT_EQ(g_panelUnit, kJpCruiser);
    EXPECT_EQ(g_panelTarget, kCruiser);
    int calls = 0;
    while (g_cpuState == CpuState::Engage && calls < 100) {
        EXPECT_EQ(Step(), -1);
        ++calls;
    }
    EXPECT_LT(calls, 100);
    EXPECT_EQ(ship.actionsLeft, 1);
    EXPECT_NE(ship.flags & UnitFlag::Done, 0);
}

TEST_F(CpuOpponentTest, AUnitOffThePlayableCellsSitsThePhaseOut) {
    // Records loaded with a side-1 ship on a border cell and one far off the
    // grid but short of the parking cells: neither is taken up.
    Place(kCarrier, 2, 16, 1);
    Place(kCruiser, -3, 40, 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(g_units[kCarrier].flags, 1 | UnitFlag::Done);
    EXPECT_EQ(g_units[kCruiser].flags, 1 | UnitFlag::Done);
}

TEST_F(CpuOpponentTest, DamagedRecordsAreMeasuredWithoutOverflow) {
    // A side-1 base among units 0 to 10 makes the distance rule measure; a
    // side-0 unit and hit points at the ends of their range.
    Unit& base = Place(3, 8, 8, 1);
    base.type = UnitType::Base;
    base.hp = INT32_MIN;
    Place(kJpCruiser, INT32_MIN, INT32_MAX, 0);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuUnit, 3);
    EXPECT_EQ(base.holdFlag, 1);

    Unit& ship = Place(kCruiser, 5, 5, 1);
    ship.hp = INT32_MAX;
    Place(kWake, 5, 6, 0).hp = INT32_MIN;
    BoardGrid grid{};
    g_game.ApplyInfluence(ship, grid);
    EXPECT_EQ(grid.At(5, 7), -4);  // far stronger than the base: drawn to it
}

TEST_F(CpuOpponentTest, AnUnknownSubStateStartsOver) {
    g_cpuState = 7;
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(g_cpuState, CpuState::ChooseUnit);
    // A sub-state that needs a unit, with none held, starts over too.
    g_cpuState = CpuState::Move;
    g_cpuUnit = -1;
    EXPECT_EQ(Step(), 1);
}

}  // namespace
