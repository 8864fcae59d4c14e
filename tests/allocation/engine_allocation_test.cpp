#include <gtest/gtest.h>

#include "fakes/quiet_services.h"
#include "game/game_frame.h"
#include "platform/random.h"
#include "support/counting_allocator.h"
#include "support/game_test.h"
#include "support/scripted_player.h"

namespace {

class EngineAllocationTest : public GameTest {};

// A whole game through the game step, from the title click to the result:
// not one step allocates, the computer's phases, engagements, reinforcements
// and every message box included.
TEST_F(EngineAllocationTest, AWholeGameOfStepsAllocatesNothing) {
    fakes::QuietMessageBox boxes;
    fakes::QuietDialogs dialogs;
    fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 3);
    platform::SeedRandom(99);
    long steps = 0;
    std::size_t allocations = 0;
    while (g_gameState != GameState::GameOver && steps < 400000) {
        player.BeforeTick();
        CountAllocations counter;
        g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0);
        allocations += counter.count();
        ++steps;
    }
    EXPECT_EQ(g_gameState, GameState::GameOver);
    EXPECT_GT(boxes.shown(), 100);
    EXPECT_GT(dialogs.opened(), 1);
    EXPECT_EQ(allocations, 0u) << "over " << steps << " steps";
}

}  // namespace
