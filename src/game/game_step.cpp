// The game step: one transition of the game's state machine per timer tick,
// the turn and phase messages, the final result, and the scene rebuilt after
// every step.
#include <cstdio>

#include "game_frame.h"
#include "media/movie_dialog.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/modal_loop.h"
#include "platform/start_values.h"
#include "turn_engine.h"

// The state the current tick began in. Step copies it from g_gameState before any handler runs, so
// after a transition the two differ until the next tick that is not held back by a box.
GameState g_frameState = GameState::Title;
std::int32_t g_stepCount = 0;

namespace {

// Stands below both variables because it is built from them at start-up; ResetStepStatics uses it
// to put them back.
platform::StartValues s_stepAtStart{g_frameState, g_stepCount};

// A turn ends with the computer's half of this phase, or earlier when AnyShipOnBoard finds
// nothing.
constexpr std::int32_t kLastPhase = 9;

// Joins the three parts in a fixed buffer; snprintf cuts whatever exceeds 63 bytes. The turn and
// phase texts fit even with an 11-character number, but a longer caller's text would lose its end.
void ShowNumbered(const char* before, std::int32_t number, const char* after, const char* caption) {
    char text[64];
    std::snprintf(text, sizeof(text), "%s%d%s", before, static_cast<int>(number), after);
    platform::ShowMessageBox(nullptr, text, caption, platform::MB_OK);
}

void ShowPhaseMessage() { ShowNumbered("第"_sj, g_phase, "フェイズが開始されます"_sj, "フェイズ更新"_sj); }

// Ships of either side count, bases do not. The column alone decides, since StepTurnStart parks a
// unit by setting column and row to the same off-board value.
bool AnyShipOnBoard() {
    for (const Unit& unit : g_units) {
        if (unit.type != UnitType::Base && unit.column < kBoardColumnLimit) return true;
    }
    return false;
}

// The selection globals hold -1 for none, so every state that indexes g_units with them asks this
// first.
bool IsUnitIndex(std::int32_t index) { return index >= 0 && index < kUnitCount; }

}  // namespace

void ResetStepStatics() { s_stepAtStart.Restore(); }

void GameFrame::Step(platform::InstanceHandle instance, platform::WindowHandle window, unsigned message,
                     platform::WParam wParam, platform::LParam lParam) {
    // A tick that arrives while a box or dialog is open (the step's own, or
    // one of the operations it calls) only draws: the step never runs inside
    // itself.
    if (platform::ModalDepth() > 0) return;

    m_hwnd = window;
    g_frameState = g_gameState;

    // The state is looked at once per tick: a handler that changes g_gameState leaves the new
    // state's work to the next tick, while the scene rebuild below already follows the new state.
    switch (g_gameState) {
        case GameState::Title:
        case GameState::NewGame:
            StepGameStart(instance, window);
            break;
        case GameState::TurnStart:
            StepTurnStart();
            break;
        case GameState::PlayerPhaseStart:
        case GameState::PickUnit:
        case GameState::PickDestination:
        case GameState::Moving:
            StepPlayerMove();
            break;
        case GameState::PickTarget:
        case GameState::Engagement:
            StepPlayerEngagement(instance, window, message, wParam, lParam);
            break;
        case GameState::CpuPhaseStart:
        case GameState::CpuPhase:
            StepCpuPhase(instance, window, message, wParam, lParam);
            break;
        case GameState::Result:
            ShowResult();
            break;
        default:
            break;  // GameOver, the unused 7 and any value a load left
    }

    // Wraps after some 540 days of ticks; the parity the computer's pacing
    // reads carries on across the wrap.
    g_stepCount = WrappingAdd(g_stepCount, 1);

    RebuildSceneAfterStep();
}

void GameFrame::StepGameStart(platform::InstanceHandle instance, platform::WindowHandle window) {
    if (g_gameState == GameState::Title) {
        // The whole word is compared, not masked with ConfirmMask, so a Cancel or a combination of
        // bits leaves the title standing.
        if (g_inputEvents != InputEvent::Confirm) return;
        // Set before LeaveTitle opens the movie. Ticks during the movie return at once in Step, so
        // the set-up of the new game waits for the first tick after it closes.
        g_gameState = GameState::NewGame;
        LeaveTitle(instance, window);
        return;
    }

    SetUpNewGame();
    g_gameState = GameState::TurnStart;
}

void GameFrame::LeaveTitle(platform::InstanceHandle instance, platform::WindowHandle window) {
    SetGameBoard();
    // The title music is loaded and downloaded; nothing plays it.
    m_audio.Init(window);
    m_audio.LoadMidi(&m_titleSegment, "data\\rbutai.mid");
    m_audio.Download(m_titleSegment);
    PlayMovieModal(instance, window, m_moviePlayer, MovieClip::GameStart);
    // The click that left the title is not taken again as a confirm.
    g_inputEvents = 0;
}

void GameFrame::SetUpNewGame() {
    // Has to come first: the loop below works on the units that the set-up table has just filled
    // in.
    StartNewGame();
    for (Unit& unit : g_units) {
        // Only the phase bits go; the rest of the flags word stays as the set-up left it.
        unit.flags &= ~kPhaseFlagBits;
        unit.actionsLeft = unit.movePoints;
    }
}

// Does in one call what the Title and NewGame ticks do in two. It leaves g_gameState alone;
// ResumePlayersPhase sets it afterwards.
void GameFrame::SetUpGameFromTitle(platform::InstanceHandle instance, platform::WindowHandle window) {
    m_hwnd = window;
    LeaveTitle(instance, window);
    SetUpNewGame();
}

// Enters at PickUnit instead of PlayerPhaseStart, because that state would repair units again and
// BeginSidePhase would overwrite the done flags of the loaded game.
void GameFrame::ResumePlayersPhase() {
    m_renderer.AccessPanelUnits(g_selectedUnit, g_targetUnit, PanelAccess::Clear);
    g_gameState = GameState::PickUnit;
}

// Takes all ships off the board, advances the turn, then brings in that turn's reinforcements
// while g_phase is 0, and ends with phase 1 announced and the player to move. Bases keep their
// cells throughout.
void GameFrame::StepTurnStart() {
    for (Unit& unit : g_units) {
        if (unit.type == UnitType::Base) continue;
        const std::int32_t parked = unit.flags == 0 ? kOffBoardJapan : kOffBoardAllies;
        unit.column = parked;
        unit.row = parked;
    }
    // Past the last turn the turn stays at the one after it, however often an
    // end-phase command after the game brings the step back here (and
    // whatever turn a damaged record held).
    g_turn = g_turn >= kGameTurns ? kGameTurns + 1 : g_turn + 1;
    // With three turns, 2 becomes 3 and play goes on; 3 becomes 4 and ends the game, and 4 stays
    // 4. The ships are already parked by then, and no message or reinforcement follows.
    if (g_turn > kGameTurns) {
        g_gameState = GameState::Result;
        return;
    }
    ShowNumbered("第"_sj, g_turn, "ターンが開始されます"_sj, "ターン開始"_sj);
    for (Unit& unit : g_units) {
        if (unit.type == UnitType::Base && unit.suppressed == 1) {
            unit.suppressedTurns = WrappingAdd(unit.suppressedTurns, 1);
        }
    }
    g_phase = 0;
    // A turn below 1 (a loaded record) brings nobody.
    if (g_turn >= 1) {
        // Turn 1 reads entry 0. The return above keeps the index below kGameTurns and the test for
        // at least 1 keeps it from going negative.
        const TurnReinforcements& schedule = kReinforcementSchedule[g_turn - 1];
        for (int i = 0; i < schedule.calls; ++i) {
            const ReinforcementCall& call = schedule.call[i];
            BringReinforcements(static_cast<std::int32_t>(call.side), static_cast<std::int32_t>(call.type),
                                call.count);
        }
    }
    g_phase += 1;
    ShowPhaseMessage();
    g_gameState = GameState::PlayerPhaseStart;
}

void GameFrame::StepPlayerMove() {
    switch (g_gameState) {
        case GameState::PlayerPhaseStart:
            // Each side's repair runs as the other side's phase opens: the Allies' here, Japan's
            // in StepCpuPhase.
            RepairAtBase(static_cast<std::int32_t>(Side::Allies));
            m_renderer.AccessPanelUnits(g_selectedUnit, g_targetUnit, PanelAccess::Clear);
            BeginSidePhase(static_cast<std::int32_t>(Side::Japan));
            g_gameState = GameState::PickUnit;
            break;

        case GameState::PickUnit: {
            // Once the battle is decided the state stays PickUnit and no pick is read.
            if (CheckBattleOver() != BattleResult::GoesOn) break;
            const std::int32_t r = PickUnit(g_selectedUnit);
            if (r == PickResult::Confirmed) {
                g_gameState = GameState::PickDestination;
            } else if (r == PickResult::Pointed || r == PickResult::CannotAct) {
                // PickUnit has written the unit under the cursor into g_selectedUnit even without
                // a confirm. An Allied one is moved over to g_targetUnit, so the panels show it as
                // the enemy; a unit of the player's stays selected and the target is emptied.
                if (IsUnitIndex(g_selectedUnit) &&
                    SideOf(g_units[g_selectedUnit]) == static_cast<std::int32_t>(Side::Allies)) {
                    g_targetUnit = g_selectedUnit;
                    g_selectedUnit = -1;
                } else {
                    g_targetUnit = -1;
                }
            } else if (r == PickResult::NoUnit) {
                g_selectedUnit = -1;
                g_targetUnit = -1;
            }
            break;
        }

        case GameState::PickDestination: {
            if (!IsUnitIndex(g_selectedUnit)) {
                g_gameState = GameState::PickUnit;
                break;
            }
            const std::int32_t r = PickDestination(g_units[g_selectedUnit]);
            if (r == DestinationResult::Chosen) {
                g_gameState = GameState::Moving;
            } else if (r == DestinationResult::OwnCell) {
                // Confirming the unit's own cell skips the move but still lets it choose a target.
                g_gameState = GameState::PickTarget;
            } else if (r == DestinationResult::Back) {
                // The unit is not marked done, so it can be picked again.
                g_gameState = GameState::PickUnit;
            }
            break;
        }

        case GameState::Moving:
            if (!IsUnitIndex(g_selectedUnit)) {
                g_gameState = GameState::PickUnit;
                break;
            }
            if (RunMove(g_units[g_selectedUnit]) == StepResult::Done) g_gameState = GameState::PickTarget;
            break;

        default:
            break;
    }
}

void GameFrame::StepPlayerEngagement(platform::InstanceHandle instance, platform::WindowHandle window,
                                     unsigned message, platform::WParam wParam, platform::LParam lParam) {
    if (g_gameState == GameState::PickTarget) {
        if (!IsUnitIndex(g_selectedUnit)) {
            g_gameState = GameState::PickUnit;
            return;
        }
        const std::int32_t r =
            SelectTarget(g_units[g_selectedUnit], g_targetUnit, static_cast<std::int32_t>(Side::Japan));
        // A target index outside the roster never reaches RunEngagement: it ends the action just
        // as having no target does. Any other result keeps the state, and SelectTarget is called
        // again next tick.
        if (r == StepResult::Done && IsUnitIndex(g_targetUnit)) {
            g_gameState = GameState::Engagement;
        } else if (r == StepResult::Done || r == TargetResult::NoTarget) {
            EndPlayerAction();
        }
        return;
    }

    if (!IsUnitIndex(g_selectedUnit) || !IsUnitIndex(g_targetUnit)) {
        g_gameState = GameState::PickUnit;
        return;
    }
    if (RunEngagement(g_units[g_selectedUnit], g_units[g_targetUnit], instance, window, message, wParam,
                      lParam) == StepResult::Done) {
        EndPlayerAction();
    }
}

// Indexes g_units without a check, so g_selectedUnit must be valid; both calls in
// StepPlayerEngagement come after that test.
void GameFrame::EndPlayerAction() {
    // Marked before the count below, so that the unit that has just acted is not counted as free.
    g_units[g_selectedUnit].flags |= UnitFlag::Done;
    g_gameState = CountUnitsToAct(static_cast<std::int32_t>(Side::Japan)) != 0 ? GameState::PickUnit
                                                                               : GameState::CpuPhaseStart;
}

// The first tick only prepares the phase. After that RunCpuStep runs on even step counts: at 10 it
// acts, at 11 it waits, at 12 it acts again. A decided battle stops it altogether.
void GameFrame::StepCpuPhase(platform::InstanceHandle instance, platform::WindowHandle window,
                             unsigned message, platform::WParam wParam, platform::LParam lParam) {
    if (g_gameState == GameState::CpuPhaseStart) {
        RepairAtBase(static_cast<std::int32_t>(Side::Japan));
        m_renderer.AccessPanelUnits(g_selectedUnit, g_targetUnit, PanelAccess::Clear);
        BeginSidePhase(static_cast<std::int32_t>(Side::Allies));
        g_gameState = GameState::CpuPhase;
        return;
    }

    // The computer advances on every second step.
    if (CheckBattleOver() != BattleResult::GoesOn || g_stepCount % 2 != 0) return;
    if (RunCpuStep(instance, window, message, wParam, lParam) == StepResult::Busy) return;
    // Phase 4 with ships left leads to phase 5; phase 9, or a board with only bases, leads to a
    // new turn, where StepTurnStart sets the phase back to 0.
    if (g_phase >= kLastPhase || !AnyShipOnBoard()) {
        g_gameState = GameState::TurnStart;
    } else {
        g_gameState = GameState::PlayerPhaseStart;
        g_phase += 1;
        ShowPhaseMessage();
    }
}

void GameFrame::ShowResult() {
    // Widened to 64 bits so that the multiplications by 3 and 5 cannot overflow.
    const std::int64_t j = g_japanPoints;
    const std::int64_t a = g_alliedPoints;
    // Asks whether Japan has at least five thirds of the Allied points, without division. At 50 to
    // 30 it holds, 150 against 150; at 49 to 30 it fails, 147 against 150, and the lesser victory
    // applies.
    if (3 * j >= 5 * a) {
        platform::ShowMessageBox(nullptr, "日本軍戦略的勝利"_sj, "日本軍大勝利"_sj, platform::MB_OK);
    } else if (j > a) {
        platform::ShowMessageBox(nullptr, "日本軍作戦的勝利"_sj, "日本軍勝利"_sj, platform::MB_OK);
    } else {
        // Equal points above zero also end here, as a defeat for Japan.
        platform::ShowMessageBox(nullptr, "日本軍敗北"_sj, "日本軍敗北"_sj, platform::MB_OK);
    }
    // Reached once the box is closed. Until then the state is still Result, but the modal check in
    // Step keeps later ticks from opening a second box.
    g_gameState = GameState::GameOver;
}

void GameFrame::RebuildSceneAfterStep() {
    switch (g_gameState) {
        case GameState::Title:
        case GameState::GameOver:
            break;
        case GameState::CpuPhaseStart:
        case GameState::CpuPhase:
            // The computer's step records its own pair for the panels.
            BuildRangeMarkers();
            BuildUnitInstances();
            break;
        default:
            // Hands the player's current pair to the panels after each of his steps; doing so in
            // the computer's states would replace the pair its own step recorded.
            m_renderer.AccessPanelUnits(g_selectedUnit, g_targetUnit, PanelAccess::Store);
            BuildRangeMarkers();
            BuildUnitInstances();
            break;
    }
}
