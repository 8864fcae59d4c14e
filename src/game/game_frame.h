// The game object: the one GameFrame, g_game, whose methods are the rules of
// the game. It holds the media it plays, the main window's handle, the
// reinforcement list and the renderer; everything else the rules work on is
// static data of fixed size owned by the area that describes it.
#pragma once

#include <cstdint>

#include "game/board_grid.h"
#include "game/game_globals.h"
#include "game/input_events.h"
#include "game/scene_description.h"
#include "game/step_results.h"
#include "game/target_selection.h"
#include "game/unit.h"
#include "media/cdx_audio.h"
#include "media/movie_player.h"
#include "platform/music_performance.h"
#include "platform/window_handle.h"
#include "platform/window_messages.h"
#include "render/renderer.h"

inline constexpr int kBackgroundSegments = 3;

class GameFrame {
public:
    GameFrame();
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;
    virtual ~GameFrame();

    // The teardown of the media players, run by the entry function after the
    // message loop and again by the destructor at exit; the second run finds
    // nothing left to release.
    void Teardown();

    // Tests: the object as it was constructed (media torn down first).
    void ResetForTests();

    // --- set-up and roster

    void SetupUnits();
    std::int32_t FindUnitAt(std::int32_t column, std::int32_t row) const;

    // --- class statistics and refit

    void SetClassStatistics(Unit& unit) const;
    void RefitUnit(Unit& unit) const;

    // --- victory points

    void AwardVictoryPoints(const Unit& unit, std::int32_t level) const;

    // --- game step and turn engine

    // One tick of the game: at most one transition of g_gameState, then the
    // scene rebuilt. instance and window serve the movie dialogs; the five
    // values are passed on to the engagement and the computer's step. A tick
    // that comes while a box or dialog is open does nothing at all.
    void Step(platform::InstanceHandle instance, platform::WindowHandle window, unsigned message,
              platform::WParam wParam, platform::LParam lParam);
    // The step's groups of states, in the order a turn goes through them:
    // the title and the new game, the turn's start, the player's pick and
    // move, his target and engagement (EndPlayerAction after either), the
    // computer's phase, the result; then the scene the step leaves.
    void StepGameStart(platform::InstanceHandle instance, platform::WindowHandle window);
    // The title click's two halves: leaving the title (the game board, the
    // title music loaded, the opening clip, the click cleared), then the new
    // game's set-up (units, reinforcement list, cursor, background music, no
    // unit done).
    void LeaveTitle(platform::InstanceHandle instance, platform::WindowHandle window);
    void SetUpNewGame();
    // A game loaded on the title screen: both halves at once, over which the
    // caller then puts the loaded record, and the player's phase of the turn
    // and phase the game holds, waiting for his pick with the panels empty
    // and every unit's done flag as it is.
    void SetUpGameFromTitle(platform::InstanceHandle instance, platform::WindowHandle window);
    void ResumePlayersPhase();
    void StepTurnStart();
    void StepPlayerMove();
    void StepPlayerEngagement(platform::InstanceHandle instance, platform::WindowHandle window,
                              unsigned message, platform::WParam wParam, platform::LParam lParam);
    void EndPlayerAction();
    void StepCpuPhase(platform::InstanceHandle instance, platform::WindowHandle window, unsigned message,
                      platform::WParam wParam, platform::LParam lParam);
    void ShowResult();
    void RebuildSceneAfterStep();

    // --- phase rules

    // The index of the side's reference base, or -1: for side 0 the first
    // side-0 base from unit 0 up; for any other side the first base of that
    // side from unit 10 down to 0.
    std::int32_t FindReferenceBase(std::int32_t side) const;
    // Restores the side's units on the four cells next to its reference base
    // (when that base has more than 50 HP); the base pays for what they gain.
    void RepairAtBase(std::int32_t side) const;
    // Frees the side's units for its phase; every other unit, and every unit
    // parked off the board, is done.
    void BeginSidePhase(std::int32_t side) const;
    // -1 while the battle goes on; 1 when no side-1 unit is present (or side
    // 1's reference base is absent), 2 when no side-0 unit is present.
    std::int32_t CheckBattleOver() const;
    // Marks the parked units done, then counts the side's units free to act.
    std::int32_t CountUnitsToAct(std::int32_t side) const;

    // --- new game and background music

    // The cursor to the middle of the board, the units and the reinforcement
    // list from the set-up table, then the looping background music.
    void StartNewGame();

    // --- reinforcements

    // Places up to count ships of the side and type that are available by
    // the current turn on their entry cells, each announced, after scoring
    // and sorting the reinforcement list; every unit walked past is refitted.
    void BringReinforcements(std::int32_t side, std::int32_t type, std::int32_t count);
    // A list fresh from the set-up put in the order the turn starts up to
    // this turn leave it, each of their calls ranking it in turn; the save
    // does not hold the list, so a game loaded on the title gets it back so.
    void RankReinforcementsAsOfTurn(std::int32_t turn);

    // --- gunnery, air strike, engagement

    // One gun attack of shooter on target, announced box by box; the shooter
    // leaves the board afterwards, hit or miss.
    void ResolveGunnery(Unit& target, Unit& shooter) const;
    // One air strike by the aircraft of attacker (a base or a carrier) on target.
    void ResolveAirStrike(Unit& target, Unit& attacker) const;
    // One step of the engagement of acting with the target it chose: -1 while
    // it goes on, 1 on the call that ends it. instance and window serve the
    // movie dialog; message, wParam and lParam are the caller's own, unused.
    std::int32_t RunEngagement(Unit& acting, Unit& target, platform::InstanceHandle instance,
                               platform::WindowHandle window, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

    // --- target selection

    // One step of choosing the enemy that unit engages; side is the acting
    // side, 0 also choosing the player's way (a confirm on an offered cell),
    // any other the computer's (the weakest candidate). -1 call again; 1 a
    // target is chosen and its index stands in target; 2 no candidate, or the
    // player cancelled.
    std::int32_t SelectTarget(Unit& unit, std::int32_t& target, std::int32_t side);
    // False when a battleship would aim its guns at a carrier of another
    // flags word standing on the cell.
    bool IsGunTargetAllowed(const Unit& shooter, std::int32_t column, std::int32_t row) const;

    // --- movement range and path search

    // The 225 playable cells; the border keeps what it held.
    void FillGridInterior(BoardGrid& grid, std::int32_t value);
    void CopyGridInterior(const BoardGrid& source, BoardGrid& destination);
    // value into g_rangeGrid at the cell of every present unit of side that
    // stands on the grid.
    void MarkSideUnits(std::int32_t side, std::int32_t value);
    // Greatest movement points left in every cell reachable from the start.
    void FloodMoveRange(std::int32_t column, std::int32_t row, std::int32_t points, UnitType unitType,
                        BoardGrid& grid);
    // Least accumulated entry cost from the start, where below what a cell held.
    void FloodPathCost(std::int32_t column, std::int32_t row, std::int32_t cost, UnitType unitType,
                       BoardGrid& grid);
    // The range of unit from the cell into g_rangeGrid, the units of the side
    // other than side blocking; the caller clears the grid first.
    void ComputeMoveRange(std::int32_t column, std::int32_t row, const Unit& unit, std::int32_t side);
    // Depth-first search from the cell to the destination over g_rangeGrid.
    void SearchPath(std::int32_t column, std::int32_t row);
    // The shortest path from the cursor cell to the destination into g_path,
    // g_pathLength and g_workGrid.
    void BuildPath();

    // --- the player's pick, destination and move

    // Maps the mouse to the cursor cell and moves the cursor model there;
    // returns the event word the first time it is read after a click, else 0.
    std::int32_t UpdateCursor(GameState state);
    // 1 a unit of the player that may act is under the cursor and confirmed;
    // 2 such a unit, no confirm; 3 only units that may not act; -1 no unit.
    // unitIndex names the unit found.
    std::int32_t PickUnit(std::int32_t& unitIndex);
    // 1 destination chosen; 2 the unit's own cell confirmed; 3 back to
    // picking; -1 nothing decided.
    std::int32_t PickDestination(Unit& unit);
    // One step of the move to the destination: -1 while it goes on, 1 when done.
    std::int32_t RunMove(Unit& unit);
    // unit onto the next cell of the path: -1 after an inner step, 1 after the last.
    std::int32_t StepAlongPath(Unit& unit);

    // --- computer opponent

    // One sub-step of the computer's phase, playing the side-1 units in index
    // order: 1 when no side-1 unit is left to act, else -1. The five values
    // are the timer tick's, passed on to the engagement.
    std::int32_t RunCpuStep(platform::InstanceHandle instance, platform::WindowHandle window, unsigned message,
                            platform::WParam wParam, platform::LParam lParam);
    // The reachable free cell with the lowest score of way cost and influence
    // for a ship of the computer, or (-1, -1) when none qualifies.
    void ChooseCpuDestination(const Unit& unit, std::int32_t& column, std::int32_t& row);
    // Subtracts the influence of every unit on the board from grid, weighted
    // against the hit points of unit; marks every unit off the grid done.
    void ApplyInfluence(const Unit& unit, BoardGrid& grid) const;

    // --- scene description

    // Start-up: every record cleared, then the title board, the cursor and the world.
    void ClearInstances();
    void SetTitleBoard();
    void InitCursorAndWorld();
    // The title click: the game board replaces the title board.
    void SetGameBoard();
    SceneInstance& ClearInstance(SceneInstance& instance);
    // After a game step: the range markers from g_rangeGrid, then the units
    // and their done markers from g_units.
    void BuildRangeMarkers();
    void BuildUnitInstances();

    // --- members

    CDXAudio m_audio;
    MoviePlayer m_moviePlayer;
    platform::MusicSegment* m_titleSegment = nullptr;
    platform::WindowHandle m_hwnd = nullptr;
    ReinforcementEntry m_reinforcements[kReinforcementSlots]{};
    std::int32_t m_reinforcementCount = 0;
    Renderer m_renderer;
    platform::MusicPerformance* m_musicPerformance = nullptr;
    platform::MusicAudioPath* m_musicAudioPath = nullptr;
    platform::MusicLoader* m_musicLoader = nullptr;
    platform::MusicSegment* m_musicSegments[kBackgroundSegments]{};
};

extern GameFrame g_game;
