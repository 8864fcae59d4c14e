// The game step in a running game, and a whole headless game, played by the
// tests' scripted player. Every timed step is also checked to allocate
// nothing.
#include <benchmark/benchmark.h>

#include "app/program_statics.h"
#include "fakes/quiet_services.h"
#include "game/game_frame.h"
#include "platform/random.h"
#include "support/counting_allocator.h"
#include "support/scripted_player.h"

namespace {

void NewGame(fakes::ScriptedPlayer& player, std::uint32_t seed) {
    ResetProgramStatics();
    platform::SeedRandom(seed);
    player = fakes::ScriptedPlayer(fakes::ScriptedPlayer::Style::Steady, seed);
}

void Step() { g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0); }

// One step at a time through game after game; the player's look at the board
// and the restart between games are not timed.
void BM_StepInRunningGame(benchmark::State& state) {
    fakes::QuietMessageBox boxes;
    fakes::QuietDialogs dialogs;
    fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 1);
    std::uint32_t seed = 1;
    NewGame(player, seed);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (g_gameState == GameState::GameOver) NewGame(player, ++seed);
        player.BeforeTick();
        state.ResumeTiming();
        CountAllocations counter;
        Step();
        allocations += counter.count();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a step allocated");
}
BENCHMARK(BM_StepInRunningGame);

// A whole game from the title click to the result.
void BM_WholeGame(benchmark::State& state) {
    fakes::QuietMessageBox boxes;
    fakes::QuietDialogs dialogs;
    fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 1);
    std::uint32_t seed = 1;
    std::size_t allocations = 0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NewGame(player, ++seed);
        state.ResumeTiming();
        CountAllocations counter;
        while (g_gameState != GameState::GameOver) {
            player.BeforeTick();
            Step();
            ++steps;
        }
        allocations += counter.count();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a game allocated");
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
