// A whole game without a screen: the title click, three turns, the player's
// and the computer's phases, and the result, with the player scripted through
// the mouse position and the click, and every box answered by the double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_arrivals.h"
#include "fakes/cp932.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "game/cpu_opponent.h"
#include "game/game_frame.h"
#include "game/turn_engine.h"
#include "platform/random.h"
#include "support/game_test.h"
#include "support/scripted_player.h"

namespace {

int g_windowTag = 0;
// The address of a file-local int gives a non-null handle that no other object shares; Step
// receives it on each tick.
const platform::WindowHandle kWindow = reinterpret_cast<platform::WindowHandle>(&g_windowTag);

// Bases are skipped and a column of 50 or more counts as off the board: a ship at column 49 makes
// this true, one at column 50 does not.
bool AnyShipOnBoard() {
    for (const Unit& u : g_units) {
        if (u.type != UnitType::Base && u.column < 50) return true;
    }
    return false;
}

class WholeGameTest : public GameTest {};

TEST_F(WholeGameTest, FromTheTitleClickToTheResult) {
    // A fixed seed makes the platform's random draws repeat from run to run; without it the
    // greater-than-zero checks at the end would depend on luck.
    platform::SeedRandom(20261218);
    fakes::FakeMessageBox boxes;
    fakes::FakeDialogs dialogs;
    fakes::ScriptedPlayer player(fakes::ScriptedPlayer::Style::Steady, 7);

    // What each box finds when it opens.
    int turnMessages = 0;
    std::vector<std::vector<std::string>> arrivals(3);
    // The callback runs with the newest box already recorded, so back() is the one now open.
    boxes.WhileOpen([&] {
        const fakes::RecordedBox& box = boxes.boxes().back();
        if (box.caption == Sj("ターン開始")) {
            ++turnMessages;
            // Every ship was parked before the turn began: on the board only
            // what this turn's reinforcements will place.
            EXPECT_FALSE(AnyShipOnBoard()) << "turn " << g_turn;
        }
        if (box.caption == Sj("日本軍増援") || box.caption == Sj("米軍増援")) {
            // These bounds guard the index g_turn - 1 into three lists. A failed ASSERT leaves
            // only the lambda, so the game goes on with the test marked as failed.
            ASSERT_GE(g_turn, 1);
            ASSERT_LE(g_turn, 3);
            arrivals[g_turn - 1].push_back(box.text);
        }
    });

    int phaseNineEnds = 0;
    int shortTurns = 0;
    int cpuSubSteps = 0;
    int playerMoves = 0;
    int playerEngagements = 0;
    int cpuEngagements = 0;
    int ticks = 0;
    // The tick cap ends a game that never reaches GameOver; the assertion after the loop then
    // tells the two exits apart.
    while (g_gameState != GameState::GameOver && ticks < 400000) {
        player.BeforeTick();
        const GameState before = g_gameState;
        const std::int32_t countBefore = g_stepCount;
        const std::int32_t cpuBefore = g_cpuState;
        const std::int32_t cpuUnitBefore = g_cpuUnit;
        const std::int32_t phaseBefore = g_phase;
        g_game.Step(nullptr, kWindow, platform::WM_TIMER, 1, 0);
        ++ticks;

        // g_frameState must hold the state the tick began in, even when Step has moved g_gameState
        // on.
        ASSERT_EQ(g_frameState, before);
        ASSERT_EQ(g_stepCount, countBefore + 1);
        // A sub-step shows as a change of state or unit. It may happen only when the count before
        // the tick is even: 6 to 7 passes, 7 to 8 does not.
        if (before == GameState::CpuPhase && (g_cpuState != cpuBefore || g_cpuUnit != cpuUnitBefore)) {
            ++cpuSubSteps;
            ASSERT_EQ(countBefore % 2, 0) << "the computer ran on an odd step";
        }
        if (before == GameState::PickDestination && g_gameState == GameState::Moving) ++playerMoves;
        if (before == GameState::PickTarget && g_gameState == GameState::Engagement) ++playerEngagements;
        // Only the entry into Engage counts; ticks that stay there would otherwise add to the same
        // engagement.
        if (before == GameState::CpuPhase && cpuBefore != CpuState::Engage && g_cpuState == CpuState::Engage) {
            ++cpuEngagements;
        }
        // A turn may end before phase 9 only with no ship left on the board. The two counters
        // split the ends, so their sum can be checked against three turns.
        if (before == GameState::CpuPhase && g_gameState == GameState::TurnStart) {
            ASSERT_TRUE(g_phase >= 9 || !AnyShipOnBoard()) << "phase " << g_phase;
            if (g_phase >= 9) ++phaseNineEnds;
            if (g_phase < 9) ++shortTurns;
        }
        if (before == GameState::CpuPhase && g_gameState == GameState::PlayerPhaseStart) {
            ASSERT_EQ(g_phase, phaseBefore + 1);
            ASSERT_LE(g_phase, 9);
        }
    }
    ASSERT_EQ(g_gameState, GameState::GameOver) << "after " << ticks << " ticks";
    RecordProperty("ticks", ticks);

    // The first turn's messages, in order.
    const auto& all = boxes.boxes();
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(all[0].text, Sj("第1ターンが開始されます"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(all[1 + i].text, ExpectedArrivals()[0][i]);
    EXPECT_EQ(all[7].text, Sj("第1フェイズが開始されます"));
    EXPECT_EQ(dialogs.movieClips().front(), 0);

    EXPECT_EQ(arrivals, ExpectedArrivals());
    EXPECT_EQ(turnMessages, 3);
    EXPECT_EQ(g_turn, 4);
    EXPECT_EQ(phaseNineEnds + shortTurns, 3);
    EXPECT_GT(phaseNineEnds, 0);
    EXPECT_GT(cpuSubSteps, 0);
    EXPECT_GT(playerMoves, 0);
    EXPECT_GT(playerEngagements, 0);
    EXPECT_GT(cpuEngagements, 0);
    EXPECT_EQ(player.endPhaseCommands(), 0);  // the mouse and the click alone
    RecordProperty("playerMoves", playerMoves);
    RecordProperty("playerEngagements", playerEngagements);
    RecordProperty("cpuEngagements", cpuEngagements);

    // The result, with no fourth turn announced before it.
    for (const auto& box : all) EXPECT_NE(box.text, Sj("第4ターンが開始されます"));
    // The 64-bit copies make the products 64 bits wide. With 50 to 30, 150 >= 150 gives the first
    // result; 40 to 30 fails that (120 < 150) but leads, giving the second; 30 to 30 gives the
    // third. At 0 to 0 the first test holds.
    const std::int64_t j = g_japanPoints;
    const std::int64_t a = g_alliedPoints;
    const std::string expected = 3 * j >= 5 * a ? Sj("日本軍戦略的勝利")
                                 : j > a        ? Sj("日本軍作戦的勝利")
                                                : Sj("日本軍敗北");
    EXPECT_EQ(all.back().text, expected);
}

}  // namespace
