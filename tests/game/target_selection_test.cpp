#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_test_support.h"

namespace {

class TargetTest : public BoardTest {
protected:
    // The player's choice, one call per step, with the mouse on the cell.
    std::int32_t PlayerCall(Unit& unit, GridCell cursor, bool click) {
        PointAt(cursor.column, cursor.row);
        if (click) Click();
        return g_game.SelectTarget(unit, target, 0);
    }
    std::int32_t target = -1;
};

bool InteriorIsEmpty(const BoardGrid& grid) { return Picture(grid, 1, 15) == Picture(BoardGrid{}, 1, 15); }

TEST_F(TargetTest, NoEnemyInThePatternEndsAtOnce) {
    Unit& cruiser = PlaceUnit(0, UnitType::Cruiser, 0, 8, 8);
    PlaceUnit(1, UnitType::Cruiser, 1, 9, 9);   // diagonal: out of a gun's reach
    PlaceUnit(2, UnitType::Cruiser, 1, 8, 10);  // two away
    PlaceUnit(3, UnitType::Cruiser, 0, 8, 7);   // a friend
    PlaceUnit(4, UnitType::Cruiser, 1, 9, 8).presence = PresenceState::Absent;
    for (const std::int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(g_game.SelectTarget(cruiser, target, side == 0 ? 0 : 1), 2);
        EXPECT_EQ(g_targetSelectState, 0);
        EXPECT_TRUE(InteriorIsEmpty(g_rangeGrid));
        g_game.BuildRangeMarkers();
        EXPECT_EQ(g_rangeMarkers[0].meshIndex, 0);  // no marker shown
        // For the computer the side-1 units are friends and the friend at
        // (8, 7) the enemy: swap them and try again from the other side.
        g_units[3].flags = 1;
        g_units[3].column = 20;  // off the grid
    }
}

TEST_F(TargetTest, AircraftReachTwelveCellsGunsFour) {
    const struct {
        UnitType type;
        GridCell enemy;
        bool candidate;
    } cases[] = {
        {UnitType::Carrier, {8, 6}, true},                                      // two away in a straight line
        {UnitType::Base, {6, 8}, true},     {UnitType::Carrier, {7, 9}, true},  // diagonal
        {UnitType::Carrier, {9, 6}, false},                                     // a knight's move away
        {UnitType::Cruiser, {8, 9}, true},  {UnitType::Battleship, {9, 8}, true},
        {UnitType::Cruiser, {8, 6}, false}, {UnitType::Cruiser, {9, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " " << c.enemy.column << "," << c.enemy.row);
        g_targetSelectState = 0;
        Unit& unit = PlaceUnit(0, c.type, 0, 8, 8);
        PlaceUnit(5, UnitType::Cruiser, 1, c.enemy.column, c.enemy.row);
        EXPECT_EQ(g_game.SelectTarget(unit, target, 0), c.candidate ? -1 : 2);
        if (c.candidate) {
            EXPECT_EQ(g_rangeGrid.At(c.enemy.column, c.enemy.row), 6);
            EXPECT_EQ(g_rangeGrid.At(8, 8), 1);
        }
    }
}

TEST_F(TargetTest, BattleshipGunsAreNotOfferedCarriers) {
    Unit& battleship = PlaceUnit(0, UnitType::Battleship, 0, 8, 8);
    PlaceUnit(3, UnitType::Carrier, 1, 8, 7);
    PlaceUnit(4, UnitType::Cruiser, 1, 9, 8);

    EXPECT_EQ(g_game.SelectTarget(battleship, target, 0), -1);
    EXPECT_EQ(Picture(g_rangeGrid, 7, 9), (std::vector<std::string>{"...", ".15", "..."}));

    EXPECT_EQ(PlayerCall(battleship, {8, 7}, true), -1);  // the carrier: nothing
    EXPECT_EQ(target, 3);                                 // though the panel shows it
    EXPECT_EQ(PlayerCall(battleship, {8, 8}, true), -1);  // its own cell: nothing
    EXPECT_EQ(PlayerCall(battleship, {5, 5}, true), -1);  // a cell not offered
    EXPECT_EQ(target, -1);
    EXPECT_EQ(PlayerCall(battleship, {9, 8}, false), -1);
    EXPECT_EQ(PlayerCall(battleship, {9, 8}, true), 1);
    EXPECT_EQ(target, 4);
    EXPECT_EQ(g_targetSelectState, 0);
}

TEST_F(TargetTest, BattleshipWithOnlyCarriersNearWaitsWithNothingOffered) {
    Unit& battleship = PlaceUnit(0, UnitType::Battleship, 0, 8, 8);
    PlaceUnit(3, UnitType::Carrier, 1, 8, 7);
    PlaceUnit(4, UnitType::Carrier, 1, 7, 8);

    EXPECT_EQ(g_game.SelectTarget(battleship, target, 0), -1);
    EXPECT_EQ(Picture(g_rangeGrid, 7, 9), (std::vector<std::string>{"...", ".1.", "..."}));
    EXPECT_EQ(PlayerCall(battleship, {8, 7}, true), -1);
    EXPECT_EQ(PlayerCall(battleship, {7, 8}, true), -1);
    EXPECT_EQ(g_targetSelectState, 1);
}

TEST_F(TargetTest, CancelOnAnOfferedCellEndsWithoutATarget) {
    Unit& cruiser = PlaceUnit(0, UnitType::Cruiser, 0, 8, 8);
    PlaceUnit(4, UnitType::Cruiser, 1, 9, 8);
    g_game.SelectTarget(cruiser, target, 0);

    PointAt(9, 8);
    g_eventLatch = 0;
    EndPhaseCommand();
    EXPECT_EQ(g_game.SelectTarget(cruiser, target, 0), 2);
    EXPECT_EQ(g_targetSelectState, 0);
}

TEST_F(TargetTest, ComputerTakesTheWeakestFirstExaminedCandidate) {
    const struct {
        const char* what;
        UnitType type;
        std::vector<std::pair<GridCell, std::int32_t>> enemies;  // cell, hit points
        GridCell chosen;
    } cases[] = {
        {"equal: row - 1 before column + 1", UnitType::Cruiser, {{{9, 8}, 50}, {{8, 7}, 50}}, {8, 7}},
        {"a weaker diagonal counts once a neighbour is an enemy",
         UnitType::Cruiser,
         {{{9, 8}, 80}, {{7, 7}, 30}},
         {7, 7}},
        {"guns may choose a carrier", UnitType::Battleship, {{{8, 9}, 40}, {{9, 8}, 60}}, {8, 9}},
        {"aircraft weigh the cells two away", UnitType::Carrier, {{{8, 9}, 40}, {{10, 8}, 39}}, {10, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Unit& unit : g_units) unit = Unit{};
        Unit& acting = PlaceUnit(0, c.type, 1, 8, 8);
        int next = 20;
        for (const auto& [cell, hp] : c.enemies) {
            PlaceUnit(next++, c.type == UnitType::Battleship ? UnitType::Carrier : UnitType::Cruiser, 0,
                      cell.column, cell.row, 3, hp);
        }
        target = -1;
        g_cursorColumn = 8;
        g_cursorRow = 8;

        EXPECT_EQ(g_game.SelectTarget(acting, target, 1), -1);
        EXPECT_EQ(g_game.SelectTarget(acting, target, 1), 1);
        ASSERT_NE(target, -1);
        EXPECT_EQ((GridCell{g_units[target].column, g_units[target].row}), c.chosen);
        EXPECT_EQ((GridCell{g_cursorColumn, g_cursorRow}), c.chosen);
        EXPECT_EQ(g_targetSelectState, 0);
    }
}

TEST_F(TargetTest, SharedCellsComputerTakesTheHighestIndexPlayerTheLowest) {
    PlaceUnit(3, UnitType::Cruiser, 0, 8, 7, 3, 10);
    PlaceUnit(9, UnitType::Cruiser, 0, 8, 7, 3, 90);
    Unit& theirs = PlaceUnit(30, UnitType::Cruiser, 1, 8, 8);
    EXPECT_EQ(g_game.SelectTarget(theirs, target, 1), -1);
    EXPECT_EQ(g_game.SelectTarget(theirs, target, 1), 1);
    EXPECT_EQ(target, 9);

    // Now the other way round: the player's cruiser next to the two.
    for (Unit& unit : g_units) unit = Unit{};
    PlaceUnit(3, UnitType::Cruiser, 1, 8, 7);
    PlaceUnit(9, UnitType::Cruiser, 1, 8, 7);
    Unit& mine = PlaceUnit(30, UnitType::Cruiser, 0, 8, 8);
    EXPECT_EQ(g_game.SelectTarget(mine, target, 0), -1);
    EXPECT_EQ(g_rangeGrid.At(8, 7), 10);
    EXPECT_EQ(PlayerCall(mine, {8, 7}, true), 1);
    EXPECT_EQ(target, 3);
}

TEST_F(TargetTest, EdgeUnitsAndParkedEnemiesAreNeverCandidates) {
    Unit& carrier = PlaceUnit(0, UnitType::Carrier, 0, 1, 1);
    PlaceUnit(1, UnitType::Cruiser, 1, 0, 1);  // on the border
    PlaceUnit(2, UnitType::Cruiser, 1, kOffBoardAllies, kOffBoardAllies);
    EXPECT_EQ(g_game.SelectTarget(carrier, target, 0), 2);
    EXPECT_TRUE(BorderIsZero(g_workGrid));
    EXPECT_TRUE(BorderIsZero(g_rangeGrid));

    // A unit of a damaged record standing anywhere finds nothing and writes nothing.
    Unit& lost = PlaceUnit(3, UnitType::Carrier, 0, 2147483647, -2147483647 - 1);
    EXPECT_EQ(g_game.SelectTarget(lost, target, 1), 2);
}

TEST_F(TargetTest, GunTargetRule) {
    PlaceUnit(1, UnitType::Carrier, 1, 4, 4).presence = PresenceState::Absent;  // whatever its presence
    PlaceUnit(2, UnitType::Carrier, 0, 5, 5);
    PlaceUnit(3, UnitType::Cruiser, 1, 6, 6);
    PlaceUnit(4, UnitType::Carrier, 1, 6, 6);
    Unit battleship = PlaceUnit(0, UnitType::Battleship, 0, 1, 1);
    Unit cruiser = PlaceUnit(0, UnitType::Cruiser, 0, 1, 1);
    Unit doneBattleship = battleship;
    doneBattleship.flags |= UnitFlag::Done;  // the whole flags word is compared

    EXPECT_FALSE(g_game.IsGunTargetAllowed(battleship, 4, 4));
    EXPECT_TRUE(g_game.IsGunTargetAllowed(battleship, 5, 5));
    EXPECT_FALSE(g_game.IsGunTargetAllowed(battleship, 6, 6));  // a carrier among the units there
    EXPECT_TRUE(g_game.IsGunTargetAllowed(battleship, 7, 7));
    EXPECT_TRUE(g_game.IsGunTargetAllowed(cruiser, 6, 6));
    EXPECT_FALSE(g_game.IsGunTargetAllowed(doneBattleship, 5, 5));
}

// An end-phase command in the middle of a choice switches the game state
// under it: the selection keeps its state, and the next call continues it
// only when it is the same selection.
TEST_F(TargetTest, ASelectionCutShortKeepsItsStateAndTheNextOneCollectsAfresh) {
    Unit& mine = PlaceUnit(11, UnitType::Cruiser, 0, 8, 8);
    PlaceUnit(12, UnitType::Cruiser, 0, 8, 9);  // a friend beside it
    PlaceUnit(1, UnitType::Cruiser, 1, 8, 7, 3, 40);
    Unit& theirs = PlaceUnit(2, UnitType::Cruiser, 1, 3, 3);  // beside only its own
    PlaceUnit(3, UnitType::Cruiser, 1, 3, 4, 3, 10);
    EXPECT_EQ(g_game.SelectTarget(mine, target, 0), -1);
    EXPECT_EQ(PlayerCall(mine, {5, 5}, false), -1);
    EXPECT_EQ(g_targetSelectState, 1);

    // The same selection, called again later with nothing changed, goes on
    // choosing: a confirm at once takes the target.
    EXPECT_EQ(PlayerCall(mine, {8, 7}, true), 1);

    // Cut short again; then the computer's unit asks for a target. The
    // player's collection entered every side-1 unit, its own among them: it
    // collects afresh and finds none.
    EXPECT_EQ(g_game.SelectTarget(mine, target, 0), -1);
    EXPECT_EQ(g_targetSelectState, 1);
    std::int32_t cpuTarget = -1;
    EXPECT_EQ(g_game.SelectTarget(theirs, cpuTarget, 1), 2);
    EXPECT_EQ(cpuTarget, -1);

    // The player's same unit in a later phase, after its range was shown
    // again: the offered cells are collected anew, not read off the range,
    // where the friend's cell is reachable.
    EXPECT_EQ(g_game.SelectTarget(mine, target, 0), -1);
    g_game.FillGridInterior(g_rangeGrid, 0);
    g_game.ComputeMoveRange(8, 8, mine, 0);
    ASSERT_NE(g_rangeGrid.At(8, 9), 0);
    EXPECT_EQ(PlayerCall(mine, {8, 9}, true), -1);  // collects; the click waits for the next call
    EXPECT_EQ(g_rangeGrid.At(8, 9), 0);
    EXPECT_EQ(PlayerCall(mine, {8, 9}, true), -1);  // the friend is not offered
    EXPECT_EQ(PlayerCall(mine, {8, 7}, true), 1);
    EXPECT_EQ(target, 1);
}

}  // namespace
