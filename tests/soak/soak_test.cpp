// Thousands of seeded games with a random but legal player, the invariants of
// the game checked after every step. Split into shards that run side by side.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/save_file.h"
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

// -1 passes besides the real indices of g_units, since the engine uses it where no unit is held.
bool IsHeldIndex(std::int32_t index) { return index >= -1 && index < kUnitCount; }

// Both coordinates must hold the same side's parking value: a column of one side with a row of the
// other fails.
bool OnABoardCellOrParked(const Unit& u) {
    return IsPlayableCell(u.column, u.row) || (u.column == kOffBoardJapan && u.row == kOffBoardJapan) ||
           (u.column == kOffBoardAllies && u.row == kOffBoardAllies);
}

// The first broken invariant, or nullptr.
const char* BrokenInvariant(std::int32_t japanBefore, std::int32_t alliedBefore) {
    if (!IsHeldIndex(g_selectedUnit) || !IsHeldIndex(g_targetUnit)) return "player's unit index";
    if (!IsHeldIndex(g_cpuUnit) || !IsHeldIndex(g_cpuTarget)) return "computer's unit index";
    if (!IsHeldIndex(g_panelUnit) || !IsHeldIndex(g_panelTarget)) return "panel unit index";
    // Unit positions are exempt in Title and NewGame only; the index, points, state, turn and
    // phase checks apply there as well.
    const bool setUp = g_gameState != GameState::Title && g_gameState != GameState::NewGame;
    for (const Unit& u : g_units) {
        if (setUp && !OnABoardCellOrParked(u)) return "a unit off the board cells and the parking cells";
    }
    // The earlier points are read right before each step, so the rule covers a single step. Points
    // that a load sets lower between two steps do not break it.
    if (g_japanPoints < japanBefore || g_alliedPoints < alliedBefore) return "points lowered";
    const auto state = static_cast<std::int32_t>(g_gameState);
    if (state < 0 || state > 13) return "game state";
    if (g_turn < 0 || g_turn > 4) return "turn";
    if (g_phase < 0 || g_phase > 9) return "phase";
    return nullptr;
}

// One seeded game: a fresh engine, a random player, and boxes that answer
// the gun-surprise question either way.
struct Seeded {
    // As a base class this runs before the members of SoakGame are built, so the reset cannot wipe
    // out anything the fakes or the player set up in their constructors.
    explicit Seeded(std::uint32_t seed) {
        ResetProgramStatics();
        platform::SeedRandom(seed);
    }
};

struct SoakGame : Seeded {
    // The player draws from a stream of its own. The factor is odd and the product wraps at 32
    // bits, so different game seeds give different player seeds: 1 gives 2654435761, 2 gives
    // 1013904226.
    explicit SoakGame(std::uint32_t gameSeed)
        : Seeded(gameSeed), seed(gameSeed), player(fakes::ScriptedPlayer::Style::Random, gameSeed * 2654435761u) {
        // The callback holds this, so a SoakGame must stay where it was built. The mask drops the
        // other style bits before the comparison, and a box without Yes and No buttons gets no
        // queued answer from here.
        boxes.WhileOpen([this] {
            if ((boxes.boxes().back().style & platform::kMbButtonMask) == platform::MB_YESNO) {
                boxes.QueueAnswer(player.Coin() ? platform::IDYES : platform::IDNO);
            }
        });
    }

    // Steps until the predicate holds or the game is over, the invariants
    // checked after every step.
    template <typename Until>
    void PlayUntil(Until until) {
        // The predicate is asked before a step, so one that already holds takes no step at all.
        // ticks carries over from call to call, which makes kMaxTicks a limit for the whole game;
        // reaching it just ends the loop, and PlayToTheEnd reports it.
        while (g_gameState != GameState::GameOver && !until() && ticks < kMaxTicks) {
            player.BeforeTick();
            const std::int32_t japan = g_japanPoints;
            const std::int32_t allied = g_alliedPoints;
            g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0);
            ++ticks;
            const char* broken = BrokenInvariant(japan, allied);
            // A failed ASSERT returns from this method only. Callers therefore wrap the call in
            // ASSERT_NO_FATAL_FAILURE, or they would go on with a broken game.
            ASSERT_EQ(broken, nullptr) << broken << " (seed " << seed << ", tick " << ticks << ", state "
                                       << static_cast<int>(g_gameState) << ")";
            // Keeps the fake's log of boxes from growing through a game of up to 200000 ticks.
            if (boxes.boxes().size() > 4096) boxes.Clear();
        }
    }
    void PlayToTheEnd() {
        // This predicate never holds, so only the end of the game, the tick limit or a broken
        // invariant stops the play.
        ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return false; }));
        ASSERT_EQ(g_gameState, GameState::GameOver) << "seed " << seed << " did not finish";
        ASSERT_EQ(g_turn, 4) << "seed " << seed;
    }

    std::uint32_t seed;
    fakes::FakeMessageBox boxes;
    fakes::FakeDialogs dialogs;
    fakes::ScriptedPlayer player;
    int ticks = 0;
};

class SoakTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoakTest, RandomPlayersFindNoFault) {
    for (int game = 0; game < kGamesPerShard; ++game) {
        // The seeds of the shards join up without overlap: shard 0 plays 1 to 128, shard 1 plays
        // 129 to 256, and shard 15 ends at 2048.
        SoakGame soak(static_cast<std::uint32_t>(GetParam() * kGamesPerShard + game + 1));
        ASSERT_NO_FATAL_FAILURE(soak.PlayToTheEnd());
    }
}

// Records the load takes with values at the ends of what it allows, loaded
// into games under way and played on to the result: whatever they hold, no
// sum overflows and the game ends as any other.
struct EdgeRecord {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    void (*spoil)(SaveRecord&);
};

const EdgeRecord kEdgeRecords[] = {
    {"points at the top", [](SaveRecord& r) { r.japanPoints = r.alliedPoints = INT32_MAX; }},
    {"points at the bottom", [](SaveRecord& r) { r.japanPoints = r.alliedPoints = INT32_MIN; }},
    {"Japanese points at the top", [](SaveRecord& r) { r.japanPoints = INT32_MAX - 1; }},
    {"hit points at the bottom",
     [](SaveRecord& r) {
         for (Unit& u : r.units) u.hp = u.initialHp = INT32_MIN;
     }},
    {"hit points at the top",
     [](SaveRecord& r) {
         for (Unit& u : r.units) u.hp = u.initialHp = INT32_MAX;
     }},
    {"sorties at the top",
     [](SaveRecord& r) {
         for (Unit& u : r.units) u.sorties = INT32_MAX;
     }},
    {"sorties at the bottom",
     [](SaveRecord& r) {
         for (Unit& u : r.units) u.sorties = INT32_MIN;
     }},
    {"counters at the ends",
     [](SaveRecord& r) {
         for (Unit& u : r.units) {
             u.suppressedTurns = INT32_MAX;
             u.actionsLeft = INT32_MIN;
             u.returnTurn = INT32_MAX;
             u.toHit = INT32_MIN;
             u.aaHit = INT32_MAX;
         }
         r.airSurpriseCount = INT32_MAX;
     }},
    {"sinking units with their counter at the top",
     [](SaveRecord& r) {
         // Every fifth unit only, 0, 5, 10 and so on, so sinking units are mixed with units left
         // as the game had them.
         for (int i = 0; i < kUnitCount; i += 5) {
             r.units[i].presence = PresenceState::Sinking;
             r.units[i].animFrame = INT32_MAX;
         }
     }},
    {"the most aircraft and dice",
     [](SaveRecord& r) {
         for (Unit& u : r.units) u.aircraft = u.maxAircraft = u.aaDice = 999;
     }},
};

constexpr int kSeedsPerEdgeRecord = 8;

class EdgeRecordSoakTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(EdgeRecordSoakTest, LoadedRecordsArePlayedOnToTheResult) {
    const EdgeRecord& edge = kEdgeRecords[GetParam()];
    SCOPED_TRACE(edge.what);
    for (int game = 0; game < kSeedsPerEdgeRecord; ++game) {
        // These seeds start far above the 1 to 2048 of SoakTest, and each record gets eight of its
        // own: record 0 plays 900001 to 900008, record 1 starts at 900009.
        SoakGame soak(static_cast<std::uint32_t>(900001 + GetParam() * kSeedsPerEdgeRecord + game));
        // Into the first turn's play, then the record of that game, spoilt.
        ASSERT_NO_FATAL_FAILURE(soak.PlayUntil([] { return g_gameState == GameState::PickUnit; }));
        SaveRecord record{};
        // Starting from the running game keeps the other fields consistent, so the spoilt ones are
        // what the test puts under strain.
        FillRecordFromGame(record);
        edge.spoil(record);
        // The load has to accept the record; otherwise the rest of the test would say nothing
        // about playing on with the edge values.
        ASSERT_TRUE(LoadRecord(&record, sizeof(record))) << "the load refuses " << edge.what;
        // The same player and tick count go on after the load, and the points to compare with are
        // read afresh from the loaded game.
        ASSERT_NO_FATAL_FAILURE(soak.PlayToTheEnd());
    }
}

// The range follows the size of the table, so a new entry in kEdgeRecords is played without a
// change here.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeRecordSoakTest,
                         ::testing::Range(0, static_cast<int>(sizeof kEdgeRecords / sizeof kEdgeRecords[0])));

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, ::testing::Range(0, kShards));

}  // namespace
