#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board_test_support.h"

namespace {

struct PathCase {
    const char* name;
    GridCell start;
    std::int32_t movePoints;
    GridCell destination;
    std::vector<GridCell> enemies;
    std::vector<GridCell> expected;  // empty: no path recorded
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

std::vector<GridCell> RecordedPath() {
    if (g_pathLength >= kMaxPathLength) return {};
    return {g_path, g_path + g_pathLength};
}

class PathTable : public BoardTest, public ::testing::WithParamInterface<PathCase> {};

// The range is computed and the path built as a move plans it: the cursor on
// the unit, the destination set.
TEST_P(PathTable, FindsTheFirstShortestPath) {
    const PathCase& c = GetParam();
    const Unit& mover = PlaceUnit(0, UnitType::Cruiser, 0, c.start.column, c.start.row, c.movePoints);
    int next = 1;
    for (const GridCell& cell : c.enemies) PlaceUnit(next++, UnitType::Cruiser, 1, cell.column, cell.row);
    g_game.ComputeMoveRange(c.start.column, c.start.row, mover, 0);
    g_cursorColumn = c.start.column;
    g_cursorRow = c.start.row;
    g_destColumn = c.destination.column;
    g_destRow = c.destination.row;

    g_game.BuildPath();

    const std::vector<GridCell> path = RecordedPath();
    ASSERT_EQ(path.size(), c.expected.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i], c.expected[i]) << "cell " << i << ": " << path[i].column << "," << path[i].row;
    }
    if (c.expected.empty()) {
        EXPECT_EQ(g_pathLength, kMaxPathLength);
    }

    // The work grid holds the path's cells and nothing else.
    for (std::int32_t row = 1; row <= 15; ++row) {
        for (std::int32_t column = 1; column <= 15; ++column) {
            bool onPath = false;
            for (const GridCell& cell : path) onPath = onPath || (cell == GridCell{column, row});
            ASSERT_EQ(g_workGrid.At(column, row), onPath ? 1 : 0) << column << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PathTable,
    ::testing::Values(
        // Row - 1 before column + 1: not through (6, 5).
        PathCase{"RowBeforeColumn", {5, 5}, 3, {6, 4}, {}, {{5, 5}, {5, 4}, {6, 4}}},
        // Row + 1 before column - 1: not through (4, 5).
        PathCase{"DownBeforeLeft", {5, 5}, 3, {4, 6}, {}, {{5, 5}, {5, 6}, {4, 6}}},
        PathCase{"StartIsDestination", {5, 5}, 3, {5, 5}, {}, {{5, 5}}},
        // Round an enemy: the left way is met before the right one.
        PathCase{"AroundAnEnemy", {5, 5}, 5, {5, 3}, {{5, 4}}, {{5, 5}, {4, 5}, {4, 4}, {4, 3}, {5, 3}}},
        // Along the edge: the border is a dead end, never a way.
        PathCase{"AlongTheEdge", {1, 1}, 4, {1, 4}, {}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        // An enemy on the mover's cell clears it to 0: no way out.
        PathCase{"EnemyOnTheStart", {5, 5}, 3, {5, 4}, {{5, 5}}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BoardTest, PathSearchStaysSmallForPointsBeyondPlay) {
    // A damaged save may give a ship 45 points: every one of the tens of
    // millions of shortest routes across the board is a falling chain, and the
    // search must still finish at once with the first of them.
    const Unit& mover = PlaceUnit(0, UnitType::Cruiser, 0, 1, 1, 45);
    g_game.ComputeMoveRange(1, 1, mover, 0);
    g_cursorColumn = 1;
    g_cursorRow = 1;
    g_destColumn = 15;
    g_destRow = 15;

    g_game.BuildPath();

    ASSERT_EQ(g_pathLength, 29);
    // Row + 1 is preferred at every cell: down the first column, then across.
    for (std::int32_t i = 0; i < 15; ++i) EXPECT_EQ(g_path[i], (GridCell{1, 1 + i}));
    for (std::int32_t i = 15; i < 29; ++i) EXPECT_EQ(g_path[i], (GridCell{i - 13, 15}));
}

TEST_F(BoardTest, PathFromOffTheGridRecordsNothing) {
    g_cursorColumn = 400;
    g_cursorRow = 400;
    g_destColumn = 400;
    g_destRow = 400;
    g_game.BuildPath();
    EXPECT_EQ(g_pathLength, kMaxPathLength);
    EXPECT_EQ(g_pathDepth, 0);
}

}  // namespace
