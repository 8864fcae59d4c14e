/*
 * Checks how reinforcement calls move parked ships onto the board, refit them and announce them in
 * message boxes, and how the entries are sorted by score. Most tests set up the units, set the
 * turn, make one call or a whole turn's scheduled calls, then read the units and the collected box
 * texts. An entry finds its ship by name, so several tests change names or move entries to see
 * which ship comes. The sort is tested alone on a local list.
 */
#include "game/reinforcements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "expected_arrivals.h"
#include "fakes/cp932.h"
#include "fakes/fake_message_box.h"
#include "game/game_frame.h"
#include "game/turn_engine.h"
#include "support/game_test.h"

namespace {

class ReinforcementsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_game.SetupUnits();
    }

    // Runs a turn's calls as the turn start does (ships parked first), and
    // checks after every call that the filled entries kept their places ahead.
    void RunTurn(int turn) {
        // Bases keep their cells. The whole flags value is compared, so a side 0 ship still marked
        // Done is parked at 1000, not 400; both count as off the board.
        for (Unit& u : g_units) {
            if (u.type != UnitType::Base) u.column = u.row = u.flags == 0 ? 400 : 1000;
        }
        g_turn = turn;
        // Turns count from 1 and the schedule from 0: turn 1 reads element 0.
        const TurnReinforcements& schedule = kReinforcementSchedule[turn - 1];
        for (int i = 0; i < schedule.calls; ++i) {
            const ReinforcementCall& call = schedule.call[i];
            g_game.BringReinforcements(static_cast<std::int32_t>(call.side),
                                       static_cast<std::int32_t>(call.type), call.count);
            // 27 entries are filled, at places 0 to 26, so an empty name is expected from 27 on. A
            // failed ASSERT here leaves RunTurn only; the calling test goes on.
            for (int place = 27; place < kReinforcementSlots; ++place) {
                ASSERT_EQ(g_game.m_reinforcements[place].name[0], '\0') << "turn " << turn << " call " << i;
            }
        }
    }

    // Texts come in the order the boxes were shown, so comparing the lists checks the order of
    // arrival too.
    std::vector<std::string> Announced() const {
        std::vector<std::string> names;
        for (const auto& box : boxes_.boxes()) names.push_back(box.text);
        return names;
    }

    fakes::FakeMessageBox boxes_;
};

TEST_F(ReinforcementsTest, ThreeTurnsBringTheListedShipsInTableOrder) {
    const std::vector<std::vector<std::string>> expected = ExpectedArrivals();
    for (int turn = 1; turn <= 3; ++turn) {
        // Boxes pile up across calls; without this, turn 2 would be compared with the arrivals of
        // turns 1 and 2 together.
        boxes_.Clear();
        RunTurn(turn);
        EXPECT_EQ(Announced(), expected[turn - 1]) << "turn " << turn;
        int onBoard = 0;
        for (const Unit& u : g_units) {
            // Parked ships stand at 400 or 1000, so a column below 50 means on the board. RunTurn
            // parks every ship first, so the count holds this turn's arrivals only.
            if (u.type != UnitType::Base && u.column < 50) ++onBoard;
        }
        EXPECT_EQ(onBoard, static_cast<int>(expected[turn - 1].size()));
    }
    // Captions by side.
    for (const auto& box : boxes_.boxes()) {
        // The side is told from fragments of the ship names. An Allied ship with none of these in
        // its name would be expected under the Japanese caption.
        const bool allied = box.text.find(Sj("ペンサコラ")) != std::string::npos ||
                            box.text.find(Sj("アトランタ")) != std::string::npos ||
                            box.text.find(Sj("ノー")) != std::string::npos ||
                            box.text.find(Sj("レキシントン")) != std::string::npos ||
                            box.text.find(Sj("エンタープライズ")) != std::string::npos;
        EXPECT_EQ(box.caption, allied ? Sj("米軍増援") : Sj("日本軍増援")) << box.text;
        EXPECT_EQ(box.style, platform::MB_OK);
        EXPECT_EQ(box.owner, nullptr);
    }
}

TEST_F(ReinforcementsTest, PlacedShipsStandOnTheirEntryCellsAndStartAfresh) {
    // Traces of earlier play on one ship of each side. Arrival must drop Done but keep the side: 1
    // | Done becomes 1 for unit 6, and Done becomes 0 for unit 11.
    g_units[6].flags = 1 | UnitFlag::Done;
    g_units[6].sorties = 2;
    g_units[6].hp = 3;
    g_units[11].flags = UnitFlag::Done;
    g_units[11].sorties = 1;
    RunTurn(2);

    // "ペンサコラ級" and "アトランタ級軽巡洋艦" share the cell of "ハワイ".
    for (int i : {6, 10, 27}) {
        EXPECT_EQ(g_units[i].column, 1) << i;
        EXPECT_EQ(g_units[i].row, 5) << i;
    }
    EXPECT_EQ(g_units[6].flags, 1);
    EXPECT_EQ(g_units[6].sorties, 0);
    EXPECT_EQ(g_units[6].hp, 30);  // refitted on the way
    EXPECT_EQ(g_units[11].flags, 0);
    EXPECT_EQ(g_units[11].sorties, 0);
    EXPECT_EQ(g_units[11].column, 9);
    EXPECT_EQ(g_units[11].row, 3);
}

TEST_F(ReinforcementsTest, ShipsNotYetAvailableNeverCome) {
    for (int turn = 1; turn <= 3; ++turn) RunTurn(turn);
    for (int i : {14, 15, 21, 2, 4, 8, 9, 5}) {
        // At least 400 covers both parking cells, whichever side the ship is on.
        EXPECT_GE(g_units[i].column, 400) << g_units[i].name;
    }
}

TEST_F(ReinforcementsTest, NothingAvailableRefitsButPlacesNothing) {
    g_turn = 1;
    // Damages every unit, bases and both sides included, to show that the refit reaches all of
    // them and not just ships of the side and type asked for.
    for (Unit& u : g_units) u.hp = 1;
    g_game.BringReinforcements(1, static_cast<std::int32_t>(UnitType::Battleship), 4);
    EXPECT_TRUE(boxes_.boxes().empty());
    for (const Unit& u : g_units) {
        EXPECT_EQ(u.hp, u.initialHp) << u.name;
        if (u.type != UnitType::Base) {
            EXPECT_GE(u.column, 400);
        }
    }
}

TEST_F(ReinforcementsTest, AnEntryBeyondPlace48IsNeverPlaced) {
    g_turn = 1;
    // "赤城・加賀" (entry 11, after the 11 Allied ships) swapped with an empty
    // entry at place 60.
    ReinforcementEntry& first = g_game.m_reinforcements[11];
    ReinforcementEntry& far = g_game.m_reinforcements[60];
    ReinforcementEntry held;
    std::memcpy(&held, &first, sizeof(held));
    std::memcpy(&first, &far, sizeof(held));
    std::memcpy(&far, &held, sizeof(held));

    g_game.BringReinforcements(0, static_cast<std::int32_t>(UnitType::Carrier), 3);
    // Three carriers are asked for and two come: the entry at place 60 is passed over, and its
    // ship, unit 11, stays parked.
    EXPECT_EQ(Announced(), (std::vector<std::string>{ArrivalText("蒼龍・飛龍"), ArrivalText("瑞鶴・翔鶴")}));
    EXPECT_EQ(g_units[11].column, 400);
}

TEST_F(ReinforcementsTest, AFullLengthNameFromALoadedRecordIsReadWithinItsField) {
    // A unit name that fills its field with no terminator matches no entry
    // and is shown no further than its field.
    g_turn = 1;
    std::memset(g_units[11].name, 'A', sizeof(g_units[11].name));
    g_game.BringReinforcements(0, static_cast<std::int32_t>(UnitType::Carrier), 1);
    EXPECT_EQ(Announced(), std::vector<std::string>{ArrivalText("蒼龍・飛龍")});

    // An entry with the same 104 bytes and a terminator right after matches.
    ReinforcementEntry& entry = g_game.m_reinforcements[0];
    // Zero the whole field first, so that a terminator follows the 104 letters.
    std::memset(entry.name, 0, sizeof(entry.name));
    std::memset(entry.name, 'A', kUnitNameSize);
    entry.side = 0;
    entry.type = static_cast<std::int32_t>(UnitType::Carrier);
    // Turn 0 is already past on turn 1, so the entry is available at once.
    entry.availableTurn = 0;
    boxes_.Clear();
    g_game.BringReinforcements(0, static_cast<std::int32_t>(UnitType::Carrier), 1);
    EXPECT_EQ(Announced(), std::vector<std::string>{ArrivalText(std::string(kUnitNameSize, 'A').c_str())});
}

TEST(CompareByScore, OrdersByDescendingScoreAndSortKeepsTies) {
    ReinforcementEntry a{}, b{};
    a.score = 5;
    b.score = 7;
    // The result is b's score less a's: 7 - 5 = 2. A positive value puts a after b, so higher
    // scores come first.
    EXPECT_EQ(CompareByScore(a, b), 2);
    EXPECT_EQ(CompareByScore(b, a), -2);

    ReinforcementEntry list[kReinforcementSlots]{};
    const int scores[] = {1, 3, 1, 3, 2};
    for (int i = 0; i < kReinforcementSlots; ++i) {
        list[i].score = i < 5 ? scores[i] : 0;
        list[i].availableTurn = i;  // marks the original place
    }
    SortByScore(list);
    // Scores 1, 3, 1, 3, 2 sort to 3, 3, 2, 1, 1, which gives original places 1, 3, 4, 0, 2. The
    // zero scores follow from place 5 in their old order, so a sort that is not stable could fail
    // here.
    const int places[] = {1, 3, 4, 0, 2, 5, 6};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i].availableTurn, places[i]) << i;
}

}  // namespace
