#include <gtest/gtest.h>

#include <vector>

#include "combat_test_support.h"
#include "fakes/fake_dialogs.h"
#include "game/combat.h"
#include "platform/modal_loop.h"

namespace {

platform::WindowHandle MainWindow() {
    static int tag = 0;
    return reinterpret_cast<platform::Window*>(&tag);
}

class EngagementTest : public CombatTest {
protected:
    // The player's ship (side 0, not done) and the computer's, done for the
    // phase as the other side's units are.
    Unit& nagato = g_units[0];
    Unit& washington = g_units[1];
    Unit& akagi = g_units[2];
    Unit& saratoga = g_units[3];
    Unit& wake = g_units[4];

    void SetUp() override {
        CombatTest::SetUp();
        nagato = MakeUnit(UnitType::Battleship, UnitClass::JapaneseBattleship, 0, "長門", 5, 7);
        washington = MakeUnit(UnitType::Battleship, UnitClass::UsBattleship, 1, "ワシントン", 5, 6);
        washington.flags |= UnitFlag::Done;
        akagi = MakeUnit(UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 0, "赤城", 8, 8);
        saratoga = MakeUnit(UnitType::Carrier, UnitClass::UsFleetCarrier, 1, "サラトガ", 9, 9);
        wake = MakeUnit(UnitType::Base, UnitClass::Outpost, 0, "ウェーク", 10, 10);
        g_gunSurpriseUsed = 1;  // no offer unless a test asks for one
    }

    std::int32_t Step(Unit& acting, Unit& target) {
        return g_game.RunEngagement(acting, target, nullptr, MainWindow(), platform::WM_TIMER, 0, 0);
    }
    // The 32 calls before the exchange.
    void RunUpToResolution(Unit& acting, Unit& target) {
        for (int call = 1; call <= 32; ++call) ASSERT_EQ(Step(acting, target), -1) << call;
    }
    // A whole engagement; the exchange comes on call 33.
    void RunWhole(Unit& acting, Unit& target) {
        RunUpToResolution(acting, target);
        ASSERT_EQ(Step(acting, target), -1);
        ASSERT_EQ(Step(acting, target), 1);
    }

    static ExpectedBox GunfireStarts(const char* name) {
        return {std::string(name) + "の砲撃戦が開始されます。", "砲撃"};
    }

    fakes::FakeDialogs dialogs;
};

TEST_F(EngagementTest, ThirtyThreeBusyCallsThenDone) {
    akagi.aircraft = 0;
    saratoga.aircraft = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int call = 1; call <= 33; ++call) {
            ASSERT_EQ(Step(akagi, saratoga), -1) << call;
            EXPECT_EQ(akagi.presence, call < 33 ? PresenceState::InCombat : PresenceState::OnBoard) << call;
        }
        EXPECT_EQ(Step(akagi, saratoga), 1);
        EXPECT_EQ(g_engagementState, 0);
        EXPECT_EQ(g_engagementFrame, 0);
    }
    // Neither carrier has aircraft: no strike either way.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST_F(EngagementTest, UnitsTurnToFaceEachOtherThenRest) {
    struct Case {
        int actingColumn, actingRow, targetColumn, targetRow, actingFacing, targetFacing;
    };
    const Case cases[] = {{5, 7, 5, 6, 0, 2}, {5, 6, 5, 7, 2, 0}, {5, 7, 6, 8, 3, 1}, {6, 7, 5, 2, 1, 3}};
    akagi.aircraft = 0;  // neither side strikes
    wake.aircraft = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actingColumn * 1000 + c.actingRow * 100 + c.targetColumn * 10 + c.targetRow);
        akagi.column = c.actingColumn;
        akagi.row = c.actingRow;
        wake.column = c.targetColumn;
        wake.row = c.targetRow;
        wake.flags = 1 | UnitFlag::Done;
        ASSERT_EQ(Step(akagi, wake), -1);
        EXPECT_EQ(akagi.facing, c.actingFacing);
        EXPECT_EQ(wake.facing, c.targetFacing);
        EXPECT_EQ(akagi.presence, PresenceState::InCombat);
        EXPECT_EQ(wake.presence, PresenceState::OnBoard);  // a base never goes into combat
        for (int call = 2; call <= 33; ++call) Step(akagi, wake);
        ASSERT_EQ(Step(akagi, wake), 1);
        EXPECT_EQ(akagi.facing, 0);  // side 0 rests facing row - 1
        EXPECT_EQ(wake.facing, 2);   // side 1 towards row + 1
    }
}

TEST_F(EngagementTest, GunBattleTargetFiresFirstAndBothLeave) {
    Unit& cruiser = washington;
    cruiser =
        MakeUnit(UnitType::Cruiser, UnitClass::UsHeavyCruiser, 1 | UnitFlag::Done, "ヒューストン", 5, 6);
    cruiser.initialSide = 1;
    QueueDice({1});     // the cruiser misses
    QueueDice({6, 1});  // 長門 hits, no fire: the 30-point cruiser sinks
    RunWhole(nagato, cruiser);
    ExpectBoxes(boxes, {GunfireStarts("ヒューストン"),
                        {"ヒューストンの砲撃ははずれました", "連合軍砲撃失敗"},
                        {"ヒューストンが砲撃を行ったので撤退します。", "撤退"},
                        GunfireStarts("長門"),
                        {"長門の砲撃は命中しました", "日本軍砲撃命中"},
                        {"ヒューストンを撃沈されました。今後ゲームには登場しません。", "損害確定"},
                        {"長門が砲撃を行ったので撤退します。", "撤退"}});
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{2, 2}));
    for (const auto& dialog : dialogs.dialogs()) EXPECT_EQ(dialog.owner, MainWindow());
    // Both fired, so both leave: side 0's ship to its own parking cell.
    EXPECT_EQ(nagato.column, 400);
    EXPECT_EQ(nagato.row, 400);
    EXPECT_EQ(nagato.returnTurn, 3);
    EXPECT_EQ(cruiser.column, 1000);
    EXPECT_EQ(cruiser.returnTurn, 22);
    EXPECT_EQ(g_japanPoints, 1 + 3);
}

TEST_F(EngagementTest, TargetsAirStrikeIsOwnedByTheMainWindow) {
    // The computer's battleship engages the player's carrier, which strikes
    // first; the battleship then answers with its guns.
    akagi.flags = UnitFlag::Done;
    washington.flags = 1;
    washington.column = 8;
    washington.row = 9;
    washington.aaDice = -1;
    QueueDice({6, 6, 6, 6, 6});  // five bombs, none hits
    QueueDice({1});              // the battleship misses
    RunWhole(washington, akagi);
    ExpectBoxes(boxes, {{"赤城の航空攻撃が開始されます。", "航空攻撃", platform::MB_OK, MainWindow()},
                        {"ワシントンによる対空射撃", "連合軍対空射撃"},
                        {"赤城はワシントンによる対空射撃で0ポイントの航空機を失いました。", "連合軍対空射撃"},
                        {"ワシントンへの損害は軽微です。", "損害"},
                        GunfireStarts("ワシントン"),
                        {"ワシントンの砲撃ははずれました", "連合軍砲撃失敗"},
                        {"ワシントンが砲撃を行ったので撤退します。", "撤退"}});
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{1, 2}));
    EXPECT_EQ(akagi.sorties, 1);
    EXPECT_EQ(akagi.column, 8);  // its return turn is not ahead: it stays
    EXPECT_EQ(washington.column, 1000);
}

TEST_F(EngagementTest, ActingUnitAnswersByAircraftOrGunsOrNotAtAll) {
    // A base with aircraft strikes (clip 3), a base without them fires, a
    // carrier without them does nothing; the target has nothing to strike with.
    saratoga.aircraft = 0;
    saratoga.aaDice = -1;
    saratoga.flags = 1 | UnitFlag::Done;

    QueueDice({6, 6, 6, 6});  // the outpost's four aircraft miss
    RunWhole(wake, saratoga);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text, Sj("ウェークの航空攻撃が開始されます。"));
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{3}));
    EXPECT_EQ(wake.returnTurn, g_turn);  // a base's return turn is always brought to the present
    EXPECT_EQ(wake.flags, UnitFlag::Done);

    boxes.Clear();
    wake.aircraft = 0;
    wake.flags = 0;
    QueueDice({1});
    RunWhole(wake, saratoga);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text, Sj("ウェークの砲撃戦が開始されます。"));
    EXPECT_EQ(wake.column, 1000);  // a base that fires leaves like a ship
    EXPECT_EQ(wake.returnTurn, g_turn);

    boxes.Clear();
    akagi.aircraft = 0;
    RunWhole(akagi, saratoga);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{3, 2}));
}

// The computer's carrier, without aircraft, engages the player's carrier: the
// target's strike is the only one, and its one aircraft drops one bomb.
class AirSurpriseTest : public EngagementTest {
protected:
    void SetUp() override {
        EngagementTest::SetUp();
        saratoga.aircraft = 0;
        saratoga.aaDice = -1;
        saratoga.hp = saratoga.initialHp = 300;
        akagi.flags = UnitFlag::Done;
        akagi.aircraft = 1;
    }
};

TEST_F(AirSurpriseTest, TwoChancesAGameFromTheThirdTurn) {
    struct Case {
        int turn, countBefore;
        int roll;  // 0: no surprise die
        bool surprised;
    };
    const Case cases[] = {
        {2, 0, 0, false}, {3, 0, 3, true}, {3, 1, 4, false}, {3, 2, 0, false}, {4, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn * 10 + c.countBefore);
        g_turn = c.turn;
        g_airSurpriseCount = c.countBefore;
        saratoga.returnTurn = 0;
        akagi.sorties = 0;
        boxes.Clear();
        if (c.roll != 0) QueueDice({c.roll});
        if (!c.surprised) QueueDice({6});  // the bomb misses
        RunWhole(saratoga, akagi);
        EXPECT_EQ(g_airSurpriseCount, c.countBefore + (c.roll != 0 ? 1 : 0));
        ASSERT_FALSE(boxes.boxes().empty());
        if (c.surprised) {
            ExpectBoxes(boxes, {{"敵機直上、急降下する。", "連合軍奇襲"}});
            EXPECT_EQ(akagi.sorties, 0);
        } else {
            EXPECT_EQ(boxes.boxes()[0].text, Sj("赤城の航空攻撃が開始されます。"));
            EXPECT_EQ(akagi.sorties, 1);
        }
    }
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(AirSurpriseTest, NightMoveHidesAWonSurprise) {
    // A gun ship on a base: the surprise die first, then the night-move die.
    g_turn = 3;
    Unit& base = wake;
    base.flags = UnitFlag::Done;
    washington.flags = 1;
    QueueDice({1, 3});  // surprise won, night move won
    QueueDice({1});     // the battleship's answer misses
    RunWhole(washington, base);
    ExpectBoxes(boxes, {{"ワシントンが夜間移動に成功しました。", "夜間移動"},
                        GunfireStarts("ワシントン"),
                        {"ワシントンの砲撃ははずれました", "連合軍砲撃失敗"},
                        {"ワシントンが砲撃を行ったので撤退します。", "撤退"}});
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{2}));  // none for the night move
    EXPECT_EQ(g_airSurpriseCount, 1);
}

TEST_F(AirSurpriseTest, SurpriseOnABaseWhenTheNightMoveFails) {
    g_turn = 3;
    wake.flags = UnitFlag::Done;
    washington.flags = 1;
    QueueDice({2, 4});  // surprise won, night move lost
    QueueDice({1});
    RunWhole(washington, wake);
    ASSERT_EQ(boxes.boxes().size(), 4u);
    EXPECT_EQ(boxes.boxes()[0].text, Sj("敵機直上、急降下する。"));
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{3, 2}));
    EXPECT_EQ(wake.aircraft, 4);  // the base never flew
}

TEST_F(EngagementTest, SideZeroMayOfferAGunSurpriseOnce) {
    g_gunSurpriseUsed = 0;
    struct Case {
        int answer;
        bool surprise;
    };
    for (const Case c : {Case{platform::IDNO, false}, Case{platform::IDYES, true}}) {
        SCOPED_TRACE(c.answer);
        boxes.Clear();
        Unit& target = washington;
        target =
            MakeUnit(UnitType::Battleship, UnitClass::UsBattleship, 1 | UnitFlag::Done, "ワシントン", 5, 6);
        nagato.column = 5;
        nagato.row = 7;
        nagato.returnTurn = 0;
        boxes.QueueAnswer(c.answer);
        if (!c.surprise) QueueDice({1});  // the target's shot misses
        QueueDice({1});                   // so does 長門's
        RunWhole(nagato, target);
        const auto& shown = boxes.boxes();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, Sj("砲戦で奇襲を行いますか？"));
        EXPECT_EQ(shown[0].caption, Sj("砲撃"));
        EXPECT_EQ(shown[0].style, platform::MB_YESNO);
        EXPECT_EQ(shown[0].owner, nullptr);
        if (c.surprise) {
            EXPECT_EQ(shown[1].text, Sj("長門が奇襲します。"));
            EXPECT_EQ(shown[1].caption, Sj("日本軍奇襲"));
            EXPECT_EQ(shown.size(), 5u);
        } else {
            EXPECT_EQ(shown[1].text, Sj("ワシントンの砲撃戦が開始されます。"));
            EXPECT_EQ(shown.size(), 7u);
        }
        EXPECT_EQ(g_gunSurpriseUsed, c.surprise ? 1 : 0);
    }
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{2, 2, 2, 2}));

    // Used once: no more offers.
    boxes.Clear();
    nagato.column = 5;
    nagato.row = 7;
    nagato.returnTurn = 0;
    QueueDice({1, 1});
    RunWhole(nagato, washington);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].text, Sj("ワシントンの砲撃戦が開始されます。"));
}

TEST_F(EngagementTest, SideOneSurprisesBackOnlyAfterSideZeroDid) {
    struct Case {
        int usedBefore;
        int roll;  // 0: no die
        bool surprise;
    };
    const Case cases[] = {{0, 0, false}, {1, 4, false}, {1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usedBefore * 10 + c.roll);
        g_gunSurpriseUsed = static_cast<std::uint8_t>(c.usedBefore);
        boxes.Clear();
        nagato.flags = UnitFlag::Done;
        nagato.column = 5;
        nagato.row = 7;
        washington.flags = 1;
        washington.column = 5;
        washington.row = 6;
        washington.returnTurn = 0;
        if (c.roll != 0) QueueDice({c.roll});
        if (!c.surprise) QueueDice({1});  // 長門 misses
        QueueDice({1});                   // ワシントン misses
        RunWhole(washington, nagato);
        const auto& shown = boxes.boxes();
        ASSERT_FALSE(shown.empty());
        if (c.surprise) {
            EXPECT_EQ(shown[0].text, Sj("ワシントンの奇襲を受けました。"));
            EXPECT_EQ(shown[0].caption, Sj("連合軍奇襲"));
            EXPECT_EQ(g_gunSurpriseUsed, 0);  // side 0 may offer again
        } else {
            EXPECT_EQ(shown[0].text, Sj("長門の砲撃戦が開始されます。"));
            EXPECT_EQ(g_gunSurpriseUsed, c.usedBefore);
        }
    }
    EXPECT_EQ(dialogs.movieClips(), (std::vector<int>{2, 2, 2, 2, 1, 2}));
}

TEST_F(EngagementTest, ParkingByReturnTurn) {
    // Neither strikes; only the return turns decide.
    akagi.aircraft = 0;
    saratoga.aircraft = 0;
    struct Case {
        int actingReturn, targetReturn;
        int actingCell, targetCell;  // 0: stays where it is
    };
    const Case cases[] = {{2, 2, 0, 0}, {3, 0, 400, 0}, {0, 4, 0, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actingReturn * 10 + c.targetReturn);
        akagi.column = akagi.row = 8;
        saratoga.column = saratoga.row = 9;
        akagi.returnTurn = c.actingReturn;
        saratoga.returnTurn = c.targetReturn;
        saratoga.flags = 1 | UnitFlag::Done;
        RunWhole(akagi, saratoga);
        EXPECT_EQ(akagi.column, c.actingCell != 0 ? c.actingCell : 8);
        EXPECT_EQ(akagi.row, c.actingCell != 0 ? c.actingCell : 8);
        EXPECT_EQ(saratoga.column, c.targetCell != 0 ? c.targetCell : 9);
    }
}

TEST_F(EngagementTest, NoCallBeginsWhileABoxOrTheMovieIsOpen) {
    std::vector<std::int32_t> inner;
    std::vector<int> depths;
    const auto tick = [&] {
        depths.push_back(platform::ModalDepth());
        inner.push_back(Step(nagato, washington));
    };
    boxes.WhileOpen(tick);
    dialogs.WhileOpen(tick);
    QueueDice({1, 1});  // both miss
    RunUpToResolution(nagato, washington);
    const std::int32_t frameBefore = g_engagementFrame;
    ASSERT_EQ(Step(nagato, washington), -1);
    // Two announcements, two misses, two withdrawals and two movies, each of
    // which ticked once; none of the ticks resolved anything again.
    EXPECT_EQ(boxes.boxes().size(), 6u);
    EXPECT_EQ(dialogs.movieClips().size(), 2u);
    EXPECT_EQ(inner, std::vector<std::int32_t>(8, -1));
    EXPECT_EQ(depths, std::vector<int>(8, 1));
    EXPECT_EQ(g_engagementState, 4);
    EXPECT_EQ(g_engagementFrame, frameBefore + 1);
    EXPECT_EQ(Step(nagato, washington), 1);
}

TEST_F(EngagementTest, SinkingUnitsWaitFortyOneCallsThenLeave) {
    // No rule marks a unit as sinking; a box of the exchange does it here.
    boxes.WhileOpen([&] { washington.presence = PresenceState::Sinking; });
    QueueDice({1, 1});
    RunUpToResolution(nagato, washington);
    ASSERT_EQ(Step(nagato, washington), -1);
    EXPECT_EQ(g_engagementState, 3);
    for (int call = 1; call <= 40; ++call) ASSERT_EQ(Step(nagato, washington), -1) << call;
    EXPECT_EQ(washington.presence, PresenceState::Sinking);
    EXPECT_EQ(washington.animFrame, 40);
    EXPECT_EQ(nagato.animFrame, 0);
    ASSERT_EQ(Step(nagato, washington), -1);
    EXPECT_EQ(washington.presence, PresenceState::Absent);
    EXPECT_EQ(washington.animFrame, 0);
    EXPECT_EQ(Step(nagato, washington), 1);
}

TEST_F(EngagementTest, UnfinishedEngagementGivesWayToTheNextOne) {
    akagi.aircraft = 0;
    saratoga.aircraft = 0;
    for (int call = 0; call < 10; ++call) Step(nagato, washington);  // left in the wait
    EXPECT_EQ(nagato.presence, PresenceState::InCombat);
    RunWhole(akagi, saratoga);  // starts from the facing step: 34 calls
    EXPECT_EQ(nagato.presence, PresenceState::OnBoard);
    EXPECT_EQ(washington.presence, PresenceState::OnBoard);
    EXPECT_EQ(nagato.facing, 0);
    EXPECT_EQ(washington.facing, 2);
    EXPECT_TRUE(boxes.boxes().empty());

    g_engagementState = 7;  // not a step of the machine
    EXPECT_EQ(Step(akagi, saratoga), 1);
    EXPECT_EQ(g_engagementState, 0);
    EXPECT_EQ(g_engagementFrame, 0);
}

}  // namespace
