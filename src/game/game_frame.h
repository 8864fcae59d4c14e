// The game object: the one GameFrame, g_game, whose methods are the rules of
// the game. It holds the media it plays, the main window's handle, the
// reinforcement list and the renderer; everything else the rules work on is
// static data of fixed size owned by the area that describes it.
#pragma once

#include <cstdint>

#include "game/game_globals.h"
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

    // --- reinforcements

    // Places up to count ships of the side and type that are available by
    // the current turn on their entry cells, each announced, after scoring
    // and sorting the reinforcement list; every unit walked past is refitted.
    void BringReinforcements(std::int32_t side, std::int32_t type, std::int32_t count);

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

    // --- movement range and path search

    // --- the player's pick, destination and move

    // --- computer opponent

    // --- scene description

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
