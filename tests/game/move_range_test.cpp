#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "board_test_support.h"

namespace {

using Rows = std::vector<std::string>;

struct RangeCase {
    const char* name;
    UnitType type;
    std::int32_t movePoints;
    std::vector<GridCell> enemies;  // units of side 1
    std::vector<GridCell> friends;  // other units of side 0
    Rows expected;                  // columns and rows 5 to 11; the mover at (8, 8)
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class MoveRangeTable : public BoardTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MoveRangeTable, FloodsFromTheUnitsCell) {
    const RangeCase& c = GetParam();
    Unit& mover = PlaceUnit(0, c.type, 0, 8, 8, c.movePoints);
    int next = 1;
    for (const GridCell& cell : c.enemies) PlaceUnit(next++, UnitType::Cruiser, 1, cell.column, cell.row);
    for (const GridCell& cell : c.friends) PlaceUnit(next++, UnitType::Cruiser, 0, cell.column, cell.row);

    g_game.ComputeMoveRange(8, 8, mover, 0);

    EXPECT_EQ(Picture(g_rangeGrid, 5, 11), c.expected);
}

// clang-format off: the expected ranges are drawn as pictures
INSTANTIATE_TEST_SUITE_P(
    Positions, MoveRangeTable,
    ::testing::Values(
        // Three points reach two steps: the cells three steps away hold 0.
        RangeCase{"OpenWater",
                  UnitType::Cruiser,
                  3,
                  {},
                  {},
                  {".......", "...1...", "..121..", ".12321.", "..121..", "...1...", "......."}},
        // The enemy's cell holds 0 and the flood goes round it.
        RangeCase{"EnemyBlocks",
                  UnitType::Battleship,
                  4,
                  {{8, 7}},
                  {},
                  {".......", "..1.1..", ".12.21.", "1234321", ".12321.", "..121..", "...1..."}},
        // An own unit's cell is flooded like a free one.
        RangeCase{"FriendPassable",
                  UnitType::Carrier,
                  3,
                  {},
                  {{8, 7}},
                  {".......", "...1...", "..121..", ".12321.", "..121..", "...1...", "......."}},
        // An enemy on the mover's own cell: that cell ends at 0, the rest as usual.
        RangeCase{"EnemySharesTheCell",
                  UnitType::Cruiser,
                  3,
                  {{8, 8}},
                  {},
                  {".......", "...1...", "..121..", ".12.21.", "..121..", "...1...", "......."}},
        // A base pays 99 for every cell: its range is its own cell.
        RangeCase{"BaseStays",
                  UnitType::Base,
                  3,
                  {},
                  {},
                  {".......", ".......", ".......", "...3...", ".......", ".......", "......."}},
        // A damaged record with a type that is none of the four cannot move.
        RangeCase{"UnknownTypeStays",
                  static_cast<UnitType>(9),
                  3,
                  {},
                  {},
                  {".......", ".......", ".......", "...3...", ".......", ".......", "......."}}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(BoardTest, FloodNeverEntersTheBorder) {
    // From the corner, and with points far beyond those of play (a damaged
    // save): every playable cell is reached, the border stays 0.
    for (const std::int32_t points : {3, 500}) {
        SCOPED_TRACE(points);
        g_game.FillGridInterior(g_rangeGrid, 0);
        const Unit& mover = PlaceUnit(0, UnitType::Cruiser, 0, 1, 1, points);
        g_game.ComputeMoveRange(1, 1, mover, 0);
        EXPECT_TRUE(BorderIsZero(g_rangeGrid));
        EXPECT_EQ(g_rangeGrid.At(1, 1), points);
        EXPECT_EQ(g_rangeGrid.At(2, 1), points - 1);
        EXPECT_EQ(g_rangeGrid.At(15, 15), points > 29 ? points - 28 : 0);
    }
}

TEST_F(BoardTest, NoRangeFromOffThePlayableCells) {
    // A unit parked off the board or standing on a border entry cell.
    const Unit& mover = PlaceUnit(0, UnitType::Cruiser, 0, 2, 16, 3);
    g_game.ComputeMoveRange(2, 16, mover, 0);
    g_game.ComputeMoveRange(400, 400, mover, 0);
    g_game.ComputeMoveRange(-5, 3, mover, 0);
    for (const std::int32_t value : g_rangeGrid.cells) ASSERT_EQ(value, 0);
}

TEST_F(BoardTest, MarkSideUnitsMarksDoneUnitsAndSkipsParkedAndAbsent) {
    PlaceUnit(0, UnitType::Cruiser, 1, 3, 3).flags |= UnitFlag::Done;
    PlaceUnit(1, UnitType::Cruiser, 1, 4, 4);
    PlaceUnit(2, UnitType::Cruiser, 1, kOffBoardAllies, kOffBoardAllies);
    PlaceUnit(3, UnitType::Cruiser, 1, 5, 5).presence = PresenceState::Absent;
    PlaceUnit(4, UnitType::Cruiser, 0, 6, 6);

    g_game.MarkSideUnits(1, 7);

    EXPECT_EQ(g_rangeGrid.At(3, 3), 7);
    EXPECT_EQ(g_rangeGrid.At(4, 4), 7);
    EXPECT_EQ(g_rangeGrid.At(5, 5), 0);
    EXPECT_EQ(g_rangeGrid.At(6, 6), 0);
}

TEST_F(BoardTest, FillAndCopyKeepTheBorder) {
    BoardGrid source{};
    BoardGrid destination{};
    for (std::int32_t& v : source.cells) v = 5;
    for (std::int32_t& v : destination.cells) v = -1;

    g_game.FillGridInterior(source, 3);
    g_game.CopyGridInterior(source, destination);

    for (std::int32_t row = 0; row < kBoardSize; ++row) {
        for (std::int32_t column = 0; column < kBoardSize; ++column) {
            const bool inside = IsPlayableCell(column, row);
            ASSERT_EQ(source.At(column, row), inside ? 3 : 5) << column << "," << row;
            ASSERT_EQ(destination.At(column, row), inside ? 3 : -1) << column << "," << row;
        }
    }
}

TEST_F(BoardTest, PathCostCountsStepsFromTheStart) {
    BoardGrid cost{};
    g_game.FillGridInterior(cost, 99);
    g_game.FloodPathCost(5, 6, 10, UnitType::Cruiser, cost);

    EXPECT_EQ(cost.At(5, 6), 10);
    EXPECT_EQ(cost.At(5, 5), 11);
    EXPECT_EQ(cost.At(4, 6), 11);
    EXPECT_EQ(cost.At(1, 1), 19);
    EXPECT_EQ(cost.At(15, 15), 29);
    for (std::int32_t row = 1; row <= 15; ++row) {
        for (std::int32_t column = 1; column <= 15; ++column) {
            ASSERT_EQ(cost.At(column, row), 10 + std::abs(column - 5) + std::abs(row - 6));
        }
    }
    EXPECT_TRUE(BorderIsZero(cost));
}

TEST_F(BoardTest, PathCostKeepsLowerValuesAndIgnoresUnits) {
    PlaceUnit(0, UnitType::Cruiser, 1, 6, 6);  // units do not block this flood
    BoardGrid cost{};
    g_game.FillGridInterior(cost, 99);
    cost.At(8, 6) = 5;  // already lower than any route brings
    g_game.FloodPathCost(5, 6, 10, UnitType::Carrier, cost);
    EXPECT_EQ(cost.At(7, 6), 12);
    EXPECT_EQ(cost.At(8, 6), 5);
    EXPECT_EQ(cost.At(9, 6), 16);  // reached round it, not through it

    // A base pays 99 for every cell: nothing beyond its own.
    BoardGrid base{};
    g_game.FillGridInterior(base, 99);
    g_game.FloodPathCost(5, 6, 10, UnitType::Base, base);
    EXPECT_EQ(base.At(5, 6), 10);
    EXPECT_EQ(base.At(5, 5), 99);
}

}  // namespace
