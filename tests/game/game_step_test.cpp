/*
 * Drives the game's state machine by sending g_game.Step one timer message at a time and checks
 * the globals it leaves behind. Input is queued through ScriptedPlayer and read by the following
 * Tick, so a Click or PointAt has to come before the Tick that should see it. The fakes for
 * message boxes and dialogs record what the game opens and can run a callback while one is open,
 * which is how the state in the middle of a step is observed. Tests either play on from StartGame
 * or write g_gameState, g_turn and the units directly to enter a state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fakes/cp932.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "game/board_grid.h"
#include "game/cpu_opponent.h"
#include "game/game_frame.h"
#include "game/input_events.h"
#include "game/scene_description.h"
#include "game/turn_engine.h"
#include "media/movie_dialog.h"
#include "platform/modal_loop.h"
#include "support/game_test.h"
#include "support/scripted_player.h"

namespace {

// Only the address matters: it gives a non-null handle that the dialog's owner and m_hwnd can be
// compared with, and no window stands behind it.
int g_windowTag = 0;
const platform::WindowHandle kWindow = reinterpret_cast<platform::WindowHandle>(&g_windowTag);

class GameStepTest : public GameTest {
protected:
    // One step of the game: a timer message with id 1. While a box or dialog is open the same call
    // leaves the counter and the state alone.
    static void Tick() { g_game.Step(nullptr, kWindow, platform::WM_TIMER, 1, 0); }

    static void PointAt(int column, int row) { fakes::ScriptedPlayer::PointAt(column, row); }
    static void Click() { fakes::ScriptedPlayer::Click(); }

    // From the title to the first player's phase, ready to pick.
    void StartGame() {
        // The title reads this click on the first Tick; the three after it pass without input,
        // each moving on by one state.
        Click();
        Tick();  // title click
        Tick();  // new game
        Tick();  // turn start
        Tick();  // player's phase start
        // ASSERT returns from StartGame only, so on failure the calling test is marked failed but
        // still runs on.
        ASSERT_EQ(g_gameState, GameState::PickUnit);
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& box : boxes_.boxes()) captions.push_back(box.caption);
        return captions;
    }

    // The turn start inside StartGame already leaves eight boxes here, so a test that counts boxes
    // afterwards calls Clear first.
    fakes::FakeMessageBox boxes_;
    fakes::FakeDialogs dialogs_;
};

TEST_F(GameStepTest, TheTitleClickStartsTheGameAndTheFirstTurnAnnouncesItself) {
    Tick();
    EXPECT_EQ(g_gameState, GameState::Title);
    EXPECT_EQ(g_stepCount, 1);

    Click();
    GameState stateInDialog = GameState::Title;
    dialogs_.WhileOpen([&] { stateInDialog = g_gameState; });
    Tick();
    EXPECT_EQ(stateInDialog, GameState::NewGame);  // written before the movie opens
    EXPECT_EQ(g_gameState, GameState::NewGame);
    // g_frameState holds the state the step began in, so it still says Title after g_gameState has
    // moved on.
    EXPECT_EQ(g_frameState, GameState::Title);
    EXPECT_EQ(g_inputEvents, 0);
    EXPECT_EQ(dialogs_.movieClips(), std::vector<int>{0});
    EXPECT_EQ(dialogs_.dialogs()[0].owner, kWindow);
    EXPECT_EQ(g_game.m_hwnd, kWindow);
    EXPECT_EQ(g_boardInstances[0].meshIndex, static_cast<std::int32_t>(MeshId::Board));
    EXPECT_TRUE(boxes_.boxes().empty());

    Tick();
    EXPECT_EQ(g_gameState, GameState::TurnStart);
    EXPECT_EQ(g_cursorColumn, 8);
    EXPECT_EQ(g_cursorRow, 8);
    for (const Unit& u : g_units) {
        // Bits 4 to 7 must be clear in a new game; the low bits are left out of the mask because
        // they differ by side.
        EXPECT_EQ(u.flags & 0xf0, 0);
        EXPECT_EQ(u.actionsLeft, u.movePoints);
    }

    Tick();
    EXPECT_EQ(g_gameState, GameState::PlayerPhaseStart);
    EXPECT_EQ(g_turn, 1);
    EXPECT_EQ(g_phase, 1);
    // Eight is one turn message, three Japanese arrivals, three Allied arrivals and one phase
    // message, in that order.
    ASSERT_EQ(boxes_.boxes().size(), 8u);
    EXPECT_EQ(boxes_.boxes().front().text, Sj("第1ターンが開始されます"));
    EXPECT_EQ(boxes_.boxes().front().caption, Sj("ターン開始"));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(boxes_.boxes()[i].caption, Sj("日本軍増援"));
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(boxes_.boxes()[i].caption, Sj("米軍増援"));
    EXPECT_EQ(boxes_.boxes().back().text, Sj("第1フェイズが開始されます"));
    EXPECT_EQ(boxes_.boxes().back().caption, Sj("フェイズ更新"));
    for (const auto& box : boxes_.boxes()) {
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.style, platform::MB_OK);
    }
}

TEST_F(GameStepTest, ATickWhileABoxOrDialogIsOpenHasNoEffect) {
    // Under the title's movie dialog.
    dialogs_.WhileOpen([&] {
        ASSERT_GT(platform::ModalDepth(), 0);
        Tick();
        // The outer step counts itself only after the dialog closes, so the count is still 0 here;
        // a nested step that ran would have raised it.
        EXPECT_EQ(g_stepCount, 0);
        EXPECT_EQ(g_gameState, GameState::NewGame);
        EXPECT_EQ(g_frameState, GameState::Title);
    });
    Click();
    Tick();
    // Removes the callback: its checks for a count of 0 and for the title as frame state hold
    // during the first step only.
    dialogs_.WhileOpen(nullptr);
    Tick();

    // Under each of the turn start's eight boxes.
    int nestedTicks = 0;
    boxes_.WhileOpen([&] {
        ASSERT_GT(platform::ModalDepth(), 0);
        const std::int32_t countBefore = g_stepCount;
        const GameState stateBefore = g_gameState;
        Tick();
        Tick();
        ++nestedTicks;
        EXPECT_EQ(g_stepCount, countBefore);
        EXPECT_EQ(g_gameState, stateBefore);
    });
    Tick();
    EXPECT_EQ(nestedTicks, 8);
    EXPECT_EQ(boxes_.boxes().size(), 8u);  // no nested step opened a box
    // Three outer steps have run: title, new game and turn start. The nested ticks, two per box
    // and one in the dialog, added nothing.
    EXPECT_EQ(g_stepCount, 3);
    EXPECT_EQ(g_gameState, GameState::PlayerPhaseStart);
}

TEST_F(GameStepTest, CountersLoadedAtTheEndsOfTheirRangeDoNotOverflow) {
    // The step counter after some 540 days wraps, its parity carrying on.
    g_stepCount = INT32_MAX;
    Tick();
    // INT32_MAX is odd and INT32_MIN is even, so the computer's phase, which acts on even steps,
    // keeps its rhythm across the wrap.
    EXPECT_EQ(g_stepCount, INT32_MIN);

    // A damaged record's turn and suppression count.
    g_game.SetupUnits();
    g_units[29].suppressed = 1;
    g_units[29].suppressedTurns = INT32_MAX;
    // The turn start adds 1 to both values: the turn goes from INT32_MIN to INT32_MIN + 1, and the
    // suppression count wraps from INT32_MAX to INT32_MIN.
    g_turn = INT32_MIN;
    g_gameState = GameState::TurnStart;
    Tick();
    EXPECT_EQ(g_turn, INT32_MIN + 1);
    EXPECT_EQ(g_units[29].suppressedTurns, INT32_MIN);
    EXPECT_EQ(g_gameState, GameState::PlayerPhaseStart);  // a turn below 1 brings nobody
    EXPECT_EQ(boxes_.boxes().size(), 2u);

    g_turn = INT32_MAX;
    g_gameState = GameState::TurnStart;
    Tick();
    // A turn past the last is held at 4 instead of being counted up; INT32_MAX would otherwise
    // wrap to a negative turn, from which play goes on as shown above.
    EXPECT_EQ(g_turn, 4);
    EXPECT_EQ(g_gameState, GameState::Result);
}

TEST_F(GameStepTest, AnEndPhaseCommandAfterTheLastTurnKeepsTheTurnAtFour) {
    // Found by the soak: the command between the last turn's end and the
    // result runs one more computer's phase, which ends the turn again.
    StartGame();
    // The turn start counts first and judges after: 3 becomes 4, and 4 leads to the result instead
    // of a phase.
    g_turn = 3;
    g_gameState = GameState::TurnStart;
    Tick();
    ASSERT_EQ(g_gameState, GameState::Result);
    // The first round gives the command while the result is waiting, the second after the game is
    // over.
    for (int round = 0; round < 2; ++round) {
        boxes_.Clear();
        fakes::ScriptedPlayer::EndPhaseCommand();
        // The limit of 400 steps turns a phase that never ends into a failed check below instead
        // of a hanging test.
        for (int i = 0; i < 400 && g_gameState != GameState::GameOver; ++i) Tick();
        EXPECT_EQ(g_gameState, GameState::GameOver);
        EXPECT_EQ(g_turn, 4);
        // Round two starts in GameOver, so a command without effect would end the loop at once;
        // the cleared record would then still be empty and fail here.
        ASSERT_FALSE(boxes_.boxes().empty());
        // Six bytes are three characters of two bytes each in code page 932, the part shared by
        // the captions of all three outcomes.
        EXPECT_EQ(boxes_.boxes().back().caption.substr(0, 6), Sj("日本軍"));  // the result again
    }
}

TEST_F(GameStepTest, AStateThatNeedsAPickedUnitWithoutOneGoesBackToPicking) {
    // The phase starts clear both indices; a state set from outside the step
    // (a load, the commands) may find them so.
    StartGame();
    // Kept to show at the end that falling back to picking changes no unit.
    Unit before[kUnitCount];
    std::memcpy(before, g_units, sizeof(before));
    for (GameState state : {GameState::PickDestination, GameState::Moving, GameState::PickTarget,
                            GameState::Engagement}) {
        g_gameState = state;
        g_selectedUnit = -1;
        g_targetUnit = -1;
        Tick();
        EXPECT_EQ(g_gameState, GameState::PickUnit) << static_cast<int>(state);
    }
    g_gameState = GameState::Engagement;
    // An engagement needs a target as well: with unit 22 picked and no target set, the step must
    // still fall back.
    g_selectedUnit = 22;
    Tick();
    EXPECT_EQ(g_gameState, GameState::PickUnit);
    EXPECT_EQ(std::memcmp(before, g_units, sizeof(before)), 0);
}

TEST_F(GameStepTest, AnEndPhaseCommandOnTheTitleWaitsInTheComputersPhase) {
    g_gameState = GameState::CpuPhaseStart;
    g_inputEvents = InputEvent::Cancel;
    // Step 0 starts the phase and steps 1 to 5 stay in it. Steps 2 and 4 are even, so the computer
    // does get its chance to act and still neither ends the phase nor opens a box.
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_EQ(g_gameState, GameState::CpuPhase);
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_TRUE(dialogs_.dialogs().empty());
    EXPECT_EQ(g_turn, 0);
}

TEST_F(GameStepTest, EveryTurnStartParksTheShips) {
    StartGame();
    Unit& jpFree = g_units[11];  // "赤城・加賀", on the board
    Unit& jpDone = g_units[22];
    Unit& allied = g_units[1];
    // Guards the starting point: a parked ship has a column of 400 or more, and parking it again
    // would prove nothing.
    ASSERT_LT(jpFree.column, 50);
    // The three flag values cover the parking places: Japanese and not Done goes to 400, Japanese
    // and Done goes to 1000, and an Allied ship goes to 1000 though it is not Done.
    jpFree.flags = 0;
    jpDone.flags = UnitFlag::Done;
    allied.flags = 1;
    // Unit 29 is a base. Parking must pass it over, so its cell is compared with this copy.
    const Unit base = g_units[29];
    g_gameState = GameState::TurnStart;
    g_turn = 3;  // the turn after the last: parked, then the result
    boxes_.Clear();
    Tick();
    EXPECT_EQ(g_turn, 4);
    EXPECT_EQ(g_gameState, GameState::Result);
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_EQ(jpFree.column, 400);
    EXPECT_EQ(jpFree.row, 400);
    EXPECT_EQ(jpDone.column, 1000);
    EXPECT_EQ(allied.column, 1000);
    EXPECT_EQ(allied.row, 1000);
    EXPECT_EQ(g_units[29].column, base.column);
    EXPECT_EQ(g_units[29].row, base.row);
}

TEST_F(GameStepTest, TheLastTurnEndsInTheResultWithoutATurnMessage) {
    StartGame();
    boxes_.Clear();
    g_turn = 3;
    // Ships are still on the board in this test, so it is the phase number, 9, that makes the turn
    // end here.
    g_phase = 9;
    g_gameState = GameState::CpuPhase;
    for (Unit& u : g_units) u.flags |= UnitFlag::Done;  // nobody left to act
    // The computer acts on even steps only. An odd count is used up by an idle step first, so that
    // the next Tick is the one that ends the phase.
    if (g_stepCount % 2 != 0) Tick();
    Tick();
    EXPECT_EQ(g_gameState, GameState::TurnStart);
    EXPECT_EQ(g_phase, 9);
    EXPECT_TRUE(boxes_.boxes().empty());

    g_japanPoints = 5;
    g_alliedPoints = 3;
    Tick();
    EXPECT_EQ(g_turn, 4);
    EXPECT_EQ(g_gameState, GameState::Result);
    EXPECT_TRUE(boxes_.boxes().empty());
    Tick();
    EXPECT_EQ(g_gameState, GameState::GameOver);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, Sj("日本軍戦略的勝利"));

    // Game over: the step only counts.
    const std::int32_t count = g_stepCount;
    // A marker: a step that filled in the scene again would overwrite the 99.
    g_unitInstances[0].meshIndex = 99;
    Tick();
    EXPECT_EQ(g_stepCount, count + 1);
    EXPECT_EQ(g_unitInstances[0].meshIndex, 99);  // not rebuilt
    EXPECT_EQ(g_gameState, GameState::GameOver);
}

TEST_F(GameStepTest, ResultTextsAtTheirBoundaries) {
    struct Case {
        int j, a;
        std::string text;
        std::string caption;
    };
    // The cases agree with a strategic victory when 3 × j is at least 5 × a. 5 and 3 give 15
    // against 15 and reach it, 4 and 3 give 12 against 15 and do not, and 0 and 0 reach it as 0
    // against 0, while 3 and 3 are a defeat. The last case gives 6000000000 against 6000000005,
    // just short, and both products are too large for 32 bits.
    const Case cases[] = {
        {5, 3, Sj("日本軍戦略的勝利"), Sj("日本軍大勝利")},
        {4, 3, Sj("日本軍作戦的勝利"), Sj("日本軍勝利")},
        {3, 3, Sj("日本軍敗北"), Sj("日本軍敗北")},
        {0, 0, Sj("日本軍戦略的勝利"), Sj("日本軍大勝利")},
        {0, 1, Sj("日本軍敗北"), Sj("日本軍敗北")},
        {2000000000, 1200000001, Sj("日本軍作戦的勝利"), Sj("日本軍勝利")},  // no overflow
    };
    for (const Case& c : cases) {
        boxes_.Clear();
        g_japanPoints = c.j;
        g_alliedPoints = c.a;
        g_gameState = GameState::Result;
        Tick();
        ASSERT_EQ(boxes_.boxes().size(), 1u);
        EXPECT_EQ(boxes_.boxes()[0].text, c.text) << c.j << " " << c.a;
        EXPECT_EQ(boxes_.boxes()[0].caption, c.caption);
        EXPECT_EQ(g_gameState, GameState::GameOver);
    }
}

TEST_F(GameStepTest, AComputersPhaseWithNoShipOnTheBoardEndsTheTurn) {
    StartGame();
    boxes_.Clear();
    // Phase 4 is well short of 9, so what ends the turn here is the empty board and not the phase
    // number.
    g_phase = 4;
    for (Unit& u : g_units) {
        u.flags |= UnitFlag::Done;
        // Bases stay where they are and must not count as ships on the board.
        if (u.type != UnitType::Base) u.column = u.row = 1000;
    }
    g_gameState = GameState::CpuPhase;
    if (g_stepCount % 2 != 0) Tick();
    Tick();
    EXPECT_EQ(g_gameState, GameState::TurnStart);
    Tick();
    EXPECT_EQ(g_turn, 2);
    EXPECT_EQ(boxes_.boxes().front().text, Sj("第2ターンが開始されます"));
}

TEST_F(GameStepTest, TheComputerRunsOnEvenStepsOnlyAndThePhaseAdvancesBeforeItsMessage) {
    StartGame();
    g_gameState = GameState::CpuPhaseStart;
    Tick();
    ASSERT_EQ(g_gameState, GameState::CpuPhase);
    std::vector<std::int32_t> countsWhenRun;
    // -2 is neither a unit index nor the -1 of no unit, so the final check for -1 can pass only if
    // a step was seen to leave it.
    std::int32_t lastCpuUnit = -2;
    for (int i = 0; i < 5000 && g_gameState == GameState::CpuPhase; ++i) {
        // The count is read before the step because the step decides by the value it starts with
        // and has raised it by the time it returns.
        const std::int32_t before = g_stepCount;
        const std::int32_t stateBefore = g_cpuState;
        const std::int32_t unitBefore = g_cpuUnit;
        Tick();
        // Steps that change nothing are not listed: the check is that no change falls on an odd
        // step, not that each even step makes one.
        if (g_cpuState != stateBefore || g_cpuUnit != unitBefore) countsWhenRun.push_back(before);
        lastCpuUnit = g_cpuUnit;
    }
    ASSERT_FALSE(countsWhenRun.empty());
    for (const std::int32_t count : countsWhenRun) EXPECT_EQ(count % 2, 0) << count;
    EXPECT_EQ(lastCpuUnit, -1);

    // The phase message finds the next phase and state already written.
    EXPECT_EQ(g_gameState, GameState::PlayerPhaseStart);
    EXPECT_EQ(g_phase, 2);
    EXPECT_EQ(boxes_.boxes().back().text, Sj("第2フェイズが開始されます"));
}

TEST_F(GameStepTest, PointingFillsThePanelsAndTheLastUnitsActionStartsTheComputersPhase) {
    StartGame();
    // Turn 1 brings "赤城・加賀" to (9, 3), "古鷹級重巡洋艦" to (9, 6) and
    // "妙高級重巡洋艦" to (9, 3); "ペンサコラ級" stands on "ハワイ" at (1, 5).
    // Neither may be picked; the last one found is shown.
    PointAt(1, 5);
    Tick();
    EXPECT_EQ(g_selectedUnit, -1);
    // An enemy under the pointer goes to the target index and the target panel, and the selection
    // and its panel stay at -1.
    EXPECT_EQ(g_targetUnit, 27);
    EXPECT_EQ(g_panelUnit, -1);
    EXPECT_EQ(g_panelTarget, 27);

    PointAt(12, 12);  // an empty cell
    Tick();
    EXPECT_EQ(g_selectedUnit, -1);
    EXPECT_EQ(g_targetUnit, -1);

    // Done must not hide a unit: pointing at it still fills the selection and the panel.
    g_units[22].flags |= UnitFlag::Done;
    PointAt(9, 6);
    Tick();
    EXPECT_EQ(g_selectedUnit, 22);
    EXPECT_EQ(g_targetUnit, -1);
    EXPECT_EQ(g_panelUnit, 22);

    // The others act on the spot: picked, their own cell as destination, no
    // target in reach; the last one's action ends the player's phase.
    for (Unit& u : g_units) {
        // Bases count among the units that may still act, so they are marked Done too; otherwise
        // the phase would stay open after the last ship.
        if (SideOf(u) == 0 && u.type == UnitType::Base) u.flags |= UnitFlag::Done;
    }
    // Of the two units on (9, 3) this leaves 23 free, and with 22 already Done it is the last of
    // its side.
    g_units[11].flags |= UnitFlag::Done;
    PointAt(9, 3);
    Click();
    Tick();
    ASSERT_EQ(g_gameState, GameState::PickDestination);
    EXPECT_EQ(g_selectedUnit, 23);
    // The pointer has not moved, so this click names the unit's own cell, and the state goes
    // straight to PickTarget without passing through Moving.
    Click();
    Tick();
    ASSERT_EQ(g_gameState, GameState::PickTarget);
    Tick();
    EXPECT_NE(g_units[23].flags & UnitFlag::Done, 0);
    EXPECT_EQ(g_gameState, GameState::CpuPhaseStart);
    // A step ending in the computer's phase leaves the panels to it.
    g_panelUnit = 40;
    Tick();
    EXPECT_EQ(g_gameState, GameState::CpuPhase);
    EXPECT_EQ(g_panelUnit, -1);  // cleared by the phase start, not stored after
    EXPECT_EQ(g_selectedUnit, -1);
}

TEST_F(GameStepTest, AMoveAndAnEngagementDrivenByTheMouse) {
    StartGame();
    // "古鷹級重巡洋艦" (9, 6) moves to (10, 7), next to an Allied ship put at
    // (11, 7), and engages it.
    Unit& enemy = g_units[7];
    enemy.column = 11;
    enemy.row = 7;
    PointAt(9, 6);
    Click();
    Tick();
    ASSERT_EQ(g_gameState, GameState::PickDestination);
    ASSERT_EQ(g_selectedUnit, 22);
    // (10, 7) is one column and one row from (9, 6), so the unit has two cells to travel and the
    // state becomes Moving.
    PointAt(10, 7);
    Click();
    Tick();
    ASSERT_EQ(g_gameState, GameState::Moving);
    // The limit ends the loop if the move never finishes, and the check for PickTarget below then
    // fails.
    for (int i = 0; i < 10 && g_gameState == GameState::Moving; ++i) Tick();
    EXPECT_EQ(g_units[22].column, 10);
    EXPECT_EQ(g_units[22].row, 7);
    ASSERT_EQ(g_gameState, GameState::PickTarget);
    // The first step in PickTarget gathers the ships in reach, so the click on one of them is
    // queued only after it.
    Tick();  // collect
    PointAt(11, 7);
    Click();
    Tick();
    ASSERT_EQ(g_gameState, GameState::Engagement);
    EXPECT_EQ(g_targetUnit, 7);
    for (int i = 0; i < 100 && g_gameState == GameState::Engagement; ++i) Tick();
    EXPECT_EQ(g_gameState, GameState::PickUnit);  // other Japanese units may act
    EXPECT_NE(g_units[22].flags & UnitFlag::Done, 0);
}

}  // namespace
