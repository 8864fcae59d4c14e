// Thousands of seeded games with a random but legal player, the invariants of
// the game checked after every step. Split into shards that run side by side.
#include <gtest/gtest.h>

#include <cstdint>

#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "game/cpu_opponent.h"
#include "game/game_frame.h"
#include "game/scene_description.h"
#include "platform/random.h"
#include "support/game_test.h"
#include "support/scripted_player.h"

namespace {

constexpr int kShards = 16;
constexpr int kGamesPerShard = 128;  // 2048 games in all
constexpr int kMaxTicks = 200000;

bool IsHeldIndex(std::int32_t index) { return index >= -1 && index < kUnitCount; }

bool OnABoardCellOrParked(const Unit& u) {
    return IsPlayableCell(u.column, u.row) || (u.column == kOffBoardJapan && u.row == kOffBoardJapan) ||
           (u.column == kOffBoardAllies && u.row == kOffBoardAllies);
}

// The first broken invariant, or nullptr.
const char* BrokenInvariant(std::int32_t japanBefore, std::int32_t alliedBefore) {
    if (!IsHeldIndex(g_selectedUnit) || !IsHeldIndex(g_targetUnit)) return "player's unit index";
    if (!IsHeldIndex(g_cpuUnit) || !IsHeldIndex(g_cpuTarget)) return "computer's unit index";
    if (!IsHeldIndex(g_panelUnit) || !IsHeldIndex(g_panelTarget)) return "panel unit index";
    const bool setUp = g_gameState != GameState::Title && g_gameState != GameState::NewGame;
    for (const Unit& u : g_units) {
        if (setUp && !OnABoardCellOrParked(u)) return "a unit off the board cells and the parking cells";
    }
    if (g_japanPoints < japanBefore || g_alliedPoints < alliedBefore) return "points lowered";
    const auto state = static_cast<std::int32_t>(g_gameState);
    if (state < 0 || state > 13) return "game state";
    if (g_turn < 0 || g_turn > 4) return "turn";
    if (g_phase < 0 || g_phase > 9) return "phase";
    return nullptr;
}

class SoakTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoakTest, RandomPlayersFindNoFault) {
    for (int game = 0; game < kGamesPerShard; ++game) {
        const std::uint32_t seed = static_cast<std::uint32_t>(GetParam() * kGamesPerShard + game + 1);
        ResetProgramStatics();
        platform::SeedRandom(seed);
        fakes::FakeMessageBox boxes;
        fakes::FakeDialogs dialogs;
        fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Random, seed * 2654435761u);
        // The gun-surprise question is answered either way.
        boxes.WhileOpen([&] {
            if ((boxes.boxes().back().style & platform::kMbButtonMask) == platform::MB_YESNO) {
                boxes.QueueAnswer(player.Coin() ? platform::IDYES : platform::IDNO);
            }
        });

        int ticks = 0;
        while (g_gameState != GameState::GameOver && ticks < kMaxTicks) {
            player.BeforeTick();
            const std::int32_t japan = g_japanPoints;
            const std::int32_t allied = g_alliedPoints;
            g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0);
            ++ticks;
            const char* broken = BrokenInvariant(japan, allied);
            ASSERT_EQ(broken, nullptr) << broken << " (seed " << seed << ", tick " << ticks << ", state "
                                       << static_cast<int>(g_gameState) << ")";
            if (boxes.boxes().size() > 4096) boxes.Clear();
        }
        ASSERT_EQ(g_gameState, GameState::GameOver) << "seed " << seed << " did not finish";
        ASSERT_EQ(g_turn, 4) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, ::testing::Range(0, kShards));

}  // namespace
