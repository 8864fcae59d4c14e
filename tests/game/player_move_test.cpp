#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_test_support.h"

namespace {

class PlayerMoveTest : public BoardTest {};

TEST_F(PlayerMoveTest, HoveringShowsTheRangeAndAClickPicks) {
    PlaceUnit(5, UnitType::Cruiser, 0, 8, 8, 3);
    PointAt(8, 8);
    std::int32_t picked = -1;

    Click();
    EXPECT_EQ(g_game.PickUnit(picked), 1);
    EXPECT_EQ(picked, 5);
    EXPECT_EQ(g_rangeGrid.At(8, 8), 3);
    EXPECT_EQ(g_rangeGrid.At(8, 6), 1);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_game.PickUnit(picked), 2);  // no new click
    EXPECT_EQ(g_rangeGrid.At(8, 8), 3);

    // The range shown is that of the unit under the cursor in this step only.
    PointAt(3, 3);
    EXPECT_EQ(g_game.PickUnit(picked), -1);
    EXPECT_EQ(picked, 5);  // left as it was
    EXPECT_EQ(Picture(g_rangeGrid, 1, 15), Picture(BoardGrid{}, 1, 15));
}

TEST_F(PlayerMoveTest, UnitsThatMayNotActAreNamedButNotPicked) {
    PlaceUnit(2, UnitType::Cruiser, 0, 4, 4).flags |= UnitFlag::Done;
    PlaceUnit(3, UnitType::Cruiser, 1, 6, 6);
    PlaceUnit(7, UnitType::Cruiser, 0, 9, 9).flags |=
        UnitFlag::Done;  // shares its cell with one that may act
    PlaceUnit(9, UnitType::Cruiser, 0, 9, 9);
    PlaceUnit(11, UnitType::Cruiser, 0, 10, 10).presence = PresenceState::Absent;
    std::int32_t picked = -1;

    const struct {
        GridCell cell;
        std::int32_t result;
        std::int32_t named;
    } cases[] = {
        {{4, 4}, 3, 2},      // done
        {{6, 6}, 3, 3},      // the enemy
        {{9, 9}, 1, 9},      // the first that may act
        {{10, 10}, -1, -1},  // an absent unit is not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.column << "," << c.cell.row);
        picked = -1;
        PointAt(c.cell.column, c.cell.row);
        Click();
        EXPECT_EQ(g_game.PickUnit(picked), c.result);
        EXPECT_EQ(picked, c.named);
        EXPECT_EQ(g_rangeGrid.At(c.cell.column, c.cell.row) != 0, c.result == 1);
    }
}

TEST_F(PlayerMoveTest, PickingOffTheBoardFindsNothing) {
    PlaceUnit(0, UnitType::Cruiser, 0, kOffBoardJapan, kOffBoardJapan);
    std::int32_t picked = -1;
    g_mouseX = 10;
    g_mouseY = 40;  // cell (16, -1)
    EXPECT_EQ(g_game.PickUnit(picked), -1);
}

// The unit at (5, 5) with 3 points, a friend at (5, 7) and an enemy at (6, 5).
class DestinationTest : public PlayerMoveTest {
protected:
    void SetUp() override {
        PlayerMoveTest::SetUp();
        PlaceUnit(0, UnitType::Cruiser, 0, 5, 5, 3);
        PlaceUnit(1, UnitType::Cruiser, 0, 5, 7);
        PlaceUnit(2, UnitType::Cruiser, 1, 6, 5);
        g_game.ComputeMoveRange(5, 5, g_units[0], 0);
    }
};

TEST_F(DestinationTest, ConfirmsByCell) {
    const struct {
        const char* what;
        GridCell cell;
        std::int32_t result;
    } cases[] = {
        {"reachable and free", {4, 4}, 1},
        {"the unit's own cell", {5, 5}, 2},
        {"out of reach", {8, 5}, 3},
        {"the enemy's cell", {6, 5}, 3},
        {"the border", {0, 5}, 3},
        {"off the grid", {5, -1}, 3},
        {"a friend within reach", {5, 7}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_destColumn = g_destRow = 0;
        PointAt(c.cell.column, c.cell.row);
        Click();
        EXPECT_EQ(g_game.PickDestination(g_units[0]), c.result);
        if (c.result == 1) {
            EXPECT_EQ(g_destColumn, 4);
            EXPECT_EQ(g_destRow, 4);
            EXPECT_EQ(g_cursorColumn, 5);  // back on the unit, the start of the path
            EXPECT_EQ(g_cursorRow, 5);
        } else {
            EXPECT_EQ(g_destColumn, 0);
        }
        EXPECT_EQ(g_game.PickDestination(g_units[0]), -1);  // no second hand-out
    }
}

TEST_F(DestinationTest, CancelReturnsToPickingFromTheUnit) {
    // From elsewhere, the cursor first goes back onto the unit.
    PointAt(9, 9);
    g_eventLatch = 0;
    EndPhaseCommand();
    EXPECT_EQ(g_game.PickDestination(g_units[0]), -1);
    EXPECT_EQ(g_cursorColumn, 5);
    EXPECT_EQ(g_cursorRow, 5);

    PointAt(5, 5);
    g_eventLatch = 0;
    EndPhaseCommand();
    EXPECT_EQ(g_game.PickDestination(g_units[0]), 3);
}

TEST_F(PlayerMoveTest, MoveStepsOneCellPerCallAndTurnsAtTheEnd) {
    for (const std::int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        Unit& unit = PlaceUnit(0, UnitType::Cruiser, side, 5, 5, 3);
        unit.facing = 1;
        g_game.FillGridInterior(g_rangeGrid, 0);
        g_game.ComputeMoveRange(5, 5, unit, side);
        g_cursorColumn = 5;
        g_cursorRow = 5;
        g_destColumn = 6;
        g_destRow = 4;

        const struct {
            std::int32_t result;
            GridCell cell;
            std::int32_t facing;
        } calls[] = {
            {-1, {5, 5}, 1},  // plans: the markers show the path
            {-1, {5, 5}, 1},  // onto its own cell
            {-1, {5, 4}, 0}, {-1, {6, 4}, 3}, {1, {6, 4}, side == 0 ? 0 : 2},  // the final facing of its side
        };
        for (const auto& call : calls) {
            EXPECT_EQ(g_game.RunMove(unit), call.result);
            EXPECT_EQ((GridCell{unit.column, unit.row}), call.cell);
            EXPECT_EQ(unit.facing, call.facing);
        }
        EXPECT_EQ(Picture(g_rangeGrid, 4, 6), (std::vector<std::string>{".11", ".1.", "..."}));
        EXPECT_EQ(g_moveState, 0);
        EXPECT_EQ(g_pathStep, 0);
        EXPECT_EQ(g_cursorColumn, 6);  // the cursor went with the unit
        EXPECT_EQ(g_cursorRow, 4);
    }
}

TEST_F(PlayerMoveTest, MoveWithoutAWayLeavesTheUnitWhereItIs) {
    // An enemy placed on the unit's cell leaves it no range; the computer may
    // also ask for the destination (-1, -1).
    for (const GridCell destination : {GridCell{5, 4}, GridCell{-1, -1}}) {
        Unit& unit = PlaceUnit(0, UnitType::Cruiser, 0, 5, 5, 3);
        PlaceUnit(1, UnitType::Cruiser, 1, 5, 5);
        g_game.FillGridInterior(g_rangeGrid, 0);
        g_game.ComputeMoveRange(5, 5, unit, 0);
        g_cursorColumn = 5;
        g_cursorRow = 5;
        g_destColumn = destination.column;
        g_destRow = destination.row;

        EXPECT_EQ(g_game.RunMove(unit), -1);
        EXPECT_EQ(g_game.RunMove(unit), -1);
        EXPECT_EQ(g_game.RunMove(unit), 1);
        EXPECT_EQ((GridCell{unit.column, unit.row}), (GridCell{5, 5}));
    }
}

TEST_F(PlayerMoveTest, AMoveCutShortIsContinuedByTheNextCall) {
    // An end-phase command stops the player's move after its first step; the
    // computer's next move steps its own unit along the rest of that path.
    Unit& mine = PlaceUnit(0, UnitType::Cruiser, 0, 5, 5, 4);
    g_game.ComputeMoveRange(5, 5, mine, 0);
    g_cursorColumn = 5;
    g_cursorRow = 5;
    g_destColumn = 5;
    g_destRow = 2;
    g_game.RunMove(mine);
    g_game.RunMove(mine);
    g_game.RunMove(mine);
    EXPECT_EQ((GridCell{mine.column, mine.row}), (GridCell{5, 4}));
    EXPECT_EQ(g_moveState, 1);
    EXPECT_EQ(g_pathStep, 2);

    Unit& theirs = PlaceUnit(1, UnitType::Cruiser, 1, 12, 12, 3);
    g_destColumn = 13;  // its own plan is not made
    g_destRow = 12;
    EXPECT_EQ(g_game.RunMove(theirs), -1);
    EXPECT_EQ((GridCell{theirs.column, theirs.row}), (GridCell{5, 3}));
    EXPECT_EQ(g_game.RunMove(theirs), -1);
    EXPECT_EQ(g_game.RunMove(theirs), 1);
    EXPECT_EQ((GridCell{theirs.column, theirs.row}), (GridCell{5, 2}));
    EXPECT_EQ(theirs.facing, 2);
    EXPECT_EQ((GridCell{mine.column, mine.row}), (GridCell{5, 4}));
}

// The player's whole turn for one ship, driven only as the window procedure
// drives it: the mouse position and the left button.
TEST_F(PlayerMoveTest, PickDestinationMoveAndTargetByMouseAndClicks) {
    PlaceUnit(0, UnitType::Cruiser, 0, 5, 5, 3);
    PlaceUnit(1, UnitType::Cruiser, 1, 7, 4, 3, 40);
    std::int32_t selected = -1;
    std::int32_t target = -1;

    PointAt(5, 5);
    EXPECT_EQ(g_game.PickUnit(selected), 2);
    Click();
    ASSERT_EQ(g_game.PickUnit(selected), 1);
    ASSERT_EQ(selected, 0);
    Unit& unit = g_units[selected];

    PointAt(6, 4);
    EXPECT_EQ(g_game.PickDestination(unit), -1);
    Click();
    ASSERT_EQ(g_game.PickDestination(unit), 1);

    int calls = 1;
    while (g_game.RunMove(unit) != 1) ASSERT_LT(++calls, 10);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ((GridCell{unit.column, unit.row}), (GridCell{6, 4}));

    EXPECT_EQ(g_game.SelectTarget(unit, target, 0), -1);  // collects: the enemy at (7, 4)
    EXPECT_EQ(g_rangeGrid.At(7, 4), 2);
    PointAt(7, 4);
    EXPECT_EQ(g_game.SelectTarget(unit, target, 0), -1);
    EXPECT_EQ(target, 1);  // follows the unit under the cursor
    Click();
    EXPECT_EQ(g_game.SelectTarget(unit, target, 0), 1);
    EXPECT_EQ(target, 1);
}

}  // namespace
