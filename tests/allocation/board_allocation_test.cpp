/*
 * Plays one turn's worth of board calls for a ship of each side and checks that they allocate no
 * memory through operator new. The click, pick, move and target calls run inside a
 * CountAllocations scope, with the markers and instances rebuilt between them. Their results are
 * kept in a plain array and checked after that scope.
 */
#include <gtest/gtest.h>

#include "fakes/scripted_random.h"
#include "game/board_test_support.h"
#include "support/counting_allocator.h"

namespace {

class BoardAllocationTest : public BoardTest {};

// Guards the zero counts elsewhere: a counter that saw nothing would let them pass.
TEST(CountAllocationsTest, SeesAnAllocation) {
    CountAllocations counter;
    int* volatile p = new int(1);  // volatile: not elided
    delete p;
    EXPECT_EQ(counter.count(), 1u);
}

// A whole turn of one ship of each side, and the scene rebuilt after every
// call, as the game step does on every tick.
TEST_F(BoardAllocationTest, PickMoveTargetAndSceneAllocateNothing) {
    // Set up before the counter starts, so whatever the fixtures allocate is left out.
    fakes::ScriptedRandom random;
    PlaceUnit(0, UnitType::Cruiser, 0, 5, 5, 3);
    PlaceUnit(1, UnitType::Carrier, 1, 7, 4, 3, 40).presence = PresenceState::InCombat;
    PlaceUnit(2, UnitType::Base, 1, 12, 12);
    std::int32_t selected = -1;
    std::int32_t target = -1;
    std::int32_t cpuTarget = -1;
    std::int32_t results[8] = {};
    BoardGrid cost{};

    {
        CountAllocations counter;
        const auto rebuild = [] {
            g_game.BuildRangeMarkers();
            g_game.BuildUnitInstances();
        };
        PointAt(5, 5);
        Click();
        results[0] = g_game.PickUnit(selected);
        rebuild();
        PointAt(6, 4);
        Click();
        results[1] = g_game.PickDestination(g_units[0]);
        rebuild();
        // Five calls carry the move from (5,5) to (6,4); results[2] keeps the last one's value.
        for (int i = 0; i < 5; ++i) {
            results[2] = g_game.RunMove(g_units[0]);
            rebuild();
        }
        // The first call comes before the click on (7,4), the second takes that click and must
        // give target 1, the carrier.
        results[3] = g_game.SelectTarget(g_units[0], target, 0);
        PointAt(7, 4);
        Click();
        results[4] = g_game.SelectTarget(g_units[0], target, 0);
        rebuild();

        results[5] = g_game.SelectTarget(g_units[1], cpuTarget, 1);
        results[6] = g_game.SelectTarget(g_units[1], cpuTarget, 1);
        g_game.FillGridInterior(cost, 99);
        g_game.FloodPathCost(12, 12, 10, UnitType::Cruiser, cost);
        rebuild();
        EXPECT_EQ(counter.count(), 0u);
    }
    // The calls did what a turn does.
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], 1);
    EXPECT_EQ(results[4], 1);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(results[6], 1);
    EXPECT_EQ(cpuTarget, 0);
}

}  // namespace
