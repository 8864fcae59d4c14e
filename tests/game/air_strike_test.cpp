/*
 * Checks ResolveAirStrike, whose first argument is the target and second the attacker, by
 * scripting its dice and reading the results. Dice must be queued in the order they are drawn:
 * interception, anti-aircraft fire, one bomb per remaining aircraft, then a secondary explosion
 * die after a light hit. The recorded message boxes show which steps ran and in what order, while
 * the unit fields and the side's points show what they cost. The return turns expected here are
 * counted from turn 2.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat_test_support.h"

namespace {

// gtest builds a new fixture for each test, so damage, sorties and return turns never carry over
// from one test to another.
class AirStrikeTest : public CombatTest {
protected:
    // Japanese attackers (aircraft 5; base 8) and Allied targets, scored to
    // side 0: battleship 3, fleet carrier 4, second-class port 6.
    Unit akagi = MakeUnit(UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 0, "赤城");
    Unit rabaul = MakeUnit(UnitType::Base, UnitClass::FirstClassPort, 0, "ラバウル");
    Unit washington = MakeUnit(UnitType::Battleship, UnitClass::UsBattleship, 1, "ワシントン");
    Unit saratoga = MakeUnit(UnitType::Carrier, UnitClass::UsFleetCarrier, 1, "サラトガ");
    Unit midway = MakeUnit(UnitType::Base, UnitClass::SecondClassPort, 1, "ミッドウェー");

    // No anti-aircraft dice for the target.
    static void SilenceGuns(Unit& unit) { unit.aaDice = -1; }
};

TEST_F(AirStrikeTest, BombsOnABaseThatIsSuppressed) {
    QueueDice({1, 3, 2, 6});  // four anti-aircraft dice, two at or below 2
    QueueDice({1, 4, 3});     // three aircraft left, two bombs hit
    QueueDice({5});           // secondary explosion
    g_game.ResolveAirStrike(midway, akagi);
    ExpectBoxes(boxes,
                {{"ミッドウェーによる対空射撃", "連合軍対空射撃"},
                 {"赤城はミッドウェーによる対空射撃で2ポイントの航空機を失いました。", "連合軍対空射撃"},
                 {"ミッドウェーへ爆弾が命中しました。", "損害"},
                 {"ミッドウェーが誘爆しました。", "追加損害"},
                 {"ミッドウェーを制圧状態にしました。", "制圧"}});
    EXPECT_EQ(akagi.aircraft, 3);
    EXPECT_EQ(akagi.sorties, 1);
    EXPECT_EQ(akagi.column, 5);  // a first strike: the carrier stays
    EXPECT_EQ(midway.hp, -10);
    EXPECT_EQ(midway.suppressed, 1);
    EXPECT_EQ(g_japanPoints, 6 + 6);  // the hits, then the suppression
}

// Interception succeeds when the die is below the target's aircraft count: with 3 aircraft a 2
// downs the attacker and a 3 does not. With 0 no face is low enough, with 7 each face is. A target
// that is done, or a battleship, rolls no die and shows no interception box.
TEST_F(AirStrikeTest, InterceptionOnlyOverAFreeSideZeroBaseOrCarrier) {
    struct Case {
        UnitType type;
        UnitClass unitClass;
        int flags, aircraft;
        int roll;  // 0: no interception die
        // intercepted means that the interception box appears, even when the die fails; shotDown
        // means that the attacker's only aircraft was lost.
        bool intercepted, shotDown;
    };
    const Case cases[] = {
        {UnitType::Base, UnitClass::Outpost, 0, 0, 1, true, false},  // no fighters: always fails
        {UnitType::Base, UnitClass::Outpost, 0, 7, 6, true, true},   // seven or more: always succeeds
        {UnitType::Carrier, UnitClass::JapaneseLightCarrier, 0, 3, 2, true, true},
        {UnitType::Carrier, UnitClass::JapaneseLightCarrier, 0, 3, 3, true, false},
        {UnitType::Carrier, UnitClass::JapaneseLightCarrier, UnitFlag::Done, 7, 0, false, false},
        {UnitType::Battleship, UnitClass::JapaneseBattleship, 0, 7, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.flags + c.roll);
        Unit target = MakeUnit(c.type, c.unitClass, 0, "瑞鳳");
        target.flags = c.flags;
        target.aircraft = c.aircraft;
        SilenceGuns(target);
        Unit attacker = saratoga;
        attacker.aircraft = 1;
        g_japanPoints = 0;
        boxes.Clear();
        if (c.roll != 0) QueueDice({c.roll});
        if (!c.shotDown) QueueDice({6});  // the one bomb misses
        g_game.ResolveAirStrike(target, attacker);
        const auto& shown = boxes.boxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text == Sj("瑞鳳直掩戦闘機隊による迎撃"), c.intercepted);
        if (c.intercepted) {
            EXPECT_EQ(shown[0].caption, Sj("日本軍迎撃"));
        }
        if (c.shotDown) {
            ASSERT_EQ(shown.size(), 3u);  // no anti-aircraft fire, no bombs
            EXPECT_EQ(shown[1].text, Sj("サラトガは１ポイントの航空機を失いました"));
            EXPECT_EQ(shown[1].caption, Sj("日本軍迎撃"));
            EXPECT_EQ(shown[2].text, Sj("サラトガは全ての航空機を失いました"));
            EXPECT_EQ(shown[2].caption, Sj("連合軍撤退"));
            EXPECT_EQ(attacker.aircraft, 0);
            EXPECT_EQ(attacker.sorties, 0);  // a strike wiped out does not count
            EXPECT_EQ(attacker.returnTurn, 3);
            EXPECT_EQ(g_japanPoints, 4);  // the attacker's loss
        } else {
            EXPECT_EQ(attacker.aircraft, 1);
            EXPECT_EQ(attacker.sorties, 1);
            // The guns take two boxes, the announcement and then the losses; a failed interception
            // puts its own box in front and moves the losses to index 2.
            EXPECT_EQ(shown[c.intercepted ? 2 : 1].text,
                      Sj("サラトガは瑞鳳による対空射撃で0ポイントの航空機を失いました。"));
        }
    }
}

TEST_F(AirStrikeTest, AntiAircraftFireThatDownsTheLastAircraftEndsTheStrike) {
    rabaul.aircraft = 2;
    washington.aaDice = 4;
    washington.aaHit = 3;
    // aaDice 4 goes with five dice, one more than the number, which is why SilenceGuns sets -1 and
    // not 0 to get none. The 1 and the 3 are at or below aaHit 3, so two aircraft fall, all that
    // the base had.
    QueueDice({1, 6, 6, 3, 6});
    g_game.ResolveAirStrike(washington, rabaul);
    ExpectBoxes(boxes,
                {{"ワシントンによる対空射撃", "連合軍対空射撃"},
                 {"ラバウルはワシントンによる対空射撃で2ポイントの航空機を失いました。", "連合軍対空射撃"},
                 {"ラバウルは全ての航空機を失いました。", "日本軍撤退"}});
    EXPECT_EQ(rabaul.aircraft, 0);
    EXPECT_EQ(rabaul.returnTurn, 0);  // a base keeps its return turn
    EXPECT_EQ(rabaul.flags, 0);       // and is not done: it never reached the bombing
    EXPECT_EQ(rabaul.sorties, 0);
    EXPECT_EQ(washington.hp, 150);
    EXPECT_EQ(g_alliedPoints, 10);
}

// Faces 1 to 3 hit. No hit does nothing; a light result costs 20 and calls for a secondary die,
// where 5 or 6 costs another 20; the rows with four and five hits cost 50 without that die. A
// light result scores the target's worth and a heavy one twice that: 3 or 6 for the battleship, 12
// for the base.
TEST_F(AirStrikeTest, HitCountDecidesTheBombingResult) {
    struct Case {
        bool base;
        std::vector<int> bombs;
        int secondary;  // 0: no die
        const char* text;
        int hpLost, points;
    };
    const Case cases[] = {
        {false, {4, 5, 6, 4, 5}, 0, "%sへの損害は軽微です。", 0, 0},
        {false, {1, 2, 3, 4, 5}, 4, "%sへ爆弾が命中しました。", 20, 3},
        {false, {1, 2, 3, 4, 5}, 6, "%sへ爆弾が命中しました。", 40, 3},
        {false, {1, 1, 1, 1, 6}, 0, "%sへ魚雷が命中しました。", 50, 6},
        {true, {3, 3, 3, 3, 3}, 0, "%sに大型爆弾が命中しました。", 50, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Unit target = c.base ? midway : washington;
        target.hp = target.initialHp = 300;  // nothing further to report
        SilenceGuns(target);
        // A fresh copy for each row: a second strike by the same carrier would send it away and
        // add a box, breaking the counts below.
        Unit attacker = akagi;
        g_japanPoints = 0;
        boxes.Clear();
        for (const int face : c.bombs) random.QueueDie(face);
        if (c.secondary != 0) QueueDice({c.secondary});
        g_game.ResolveAirStrike(target, attacker);
        EXPECT_EQ(target.hp, 300 - c.hpLost);
        EXPECT_EQ(g_japanPoints, c.points);
        const auto& shown = boxes.boxes();
        ASSERT_GE(shown.size(), 3u);
        const std::string name = c.base ? "ミッドウェー" : "ワシントン";
        std::string expected = c.text;
        expected.replace(expected.find("%s"), 2, name);
        EXPECT_EQ(shown[2].text, Sj(expected.c_str()));
        EXPECT_EQ(shown[2].caption, Sj("損害"));
        EXPECT_EQ(shown.size(), c.secondary >= 5 ? 4u : 3u);
    }
}

// Hit points and sortie counts loaded from a save file may lie anywhere in
// their range: they are counted on without overflowing, held at the ends.
TEST_F(AirStrikeTest, HitPointsAndSortiesAreHeldAtTheEndsOfTheirRange) {
    SilenceGuns(midway);
    // Eight hits cost 50 against a margin of 30, so plain subtraction would pass the lowest value
    // by 20.
    midway.hp = midway.initialHp = INT32_MIN + 30;
    Unit base = rabaul;
    base.sorties = INT32_MAX;
    QueueDice({1, 1, 1, 1, 1, 1, 1, 1});  // eight bombs: the big bomb
    g_game.ResolveAirStrike(midway, base);
    EXPECT_EQ(midway.hp, INT32_MIN);
    EXPECT_EQ(base.sorties, INT32_MAX);

    SilenceGuns(washington);
    washington.hp = washington.initialHp = INT32_MIN + 10;
    QueueDice({1, 2, 3, 4, 5});  // three bombs
    QueueDice({6});              // and a secondary explosion
    g_game.ResolveAirStrike(washington, akagi);
    EXPECT_EQ(washington.hp, INT32_MIN);
}

// The same akagi strikes twice without being copied, because the sortie count has to carry over.
// The second strike resets the count, moves the carrier off the board to 1000, 1000 and sets its
// return to the next turn, even though every bomb missed.
TEST_F(AirStrikeTest, CarrierLeavesAfterItsSecondStrike) {
    SilenceGuns(washington);
    washington.hp = washington.initialHp = 300;
    QueueDice({6, 6, 6, 6, 6});
    g_game.ResolveAirStrike(washington, akagi);
    EXPECT_EQ(akagi.sorties, 1);
    EXPECT_EQ(akagi.column, 5);
    boxes.Clear();
    QueueDice({6, 6, 6, 6, 6});
    g_game.ResolveAirStrike(washington, akagi);
    ExpectBoxes(boxes, {{"ワシントンによる対空射撃", "連合軍対空射撃"},
                        {"赤城はワシントンによる対空射撃で0ポイントの航空機を失いました。", "連合軍対空射撃"},
                        {"ワシントンへの損害は軽微です。", "損害"},
                        {"赤城が空襲を2回したので撤退します。", "損害確定"}});
    EXPECT_EQ(akagi.sorties, 0);
    EXPECT_EQ(akagi.column, 1000);
    EXPECT_EQ(akagi.row, 1000);
    EXPECT_EQ(akagi.returnTurn, 3);
}

// Midway is already suppressed and goes from 10 to -10, yet its suppression fields and owner stay
// as they were and only the hit scores. A carrier's strike would suppress or capture a base
// brought that low; an attacker that is itself a base is marked done and stays in place.
TEST_F(AirStrikeTest, BaseAttackerIsDoneAndNeverTakesABase) {
    SilenceGuns(midway);
    midway.hp = 10;
    midway.suppressed = 1;
    midway.suppressedTurns = 4;
    QueueDice({1, 6, 6, 6, 6, 6, 6, 6});  // one hit of eight
    QueueDice({1});
    g_game.ResolveAirStrike(midway, rabaul);
    const auto& shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[3].text, Sj("ラバウルが空襲を行ったので行動済みになります。"));
    EXPECT_EQ(shown[3].caption, Sj("基地行動終了"));
    EXPECT_EQ(rabaul.flags, UnitFlag::Done);
    EXPECT_EQ(rabaul.sorties, 1);
    EXPECT_EQ(rabaul.column, 5);
    EXPECT_EQ(midway.hp, -10);
    EXPECT_EQ(midway.flags, 1);
    EXPECT_EQ(midway.suppressed, 1);
    EXPECT_EQ(midway.suppressedTurns, 4);
    EXPECT_EQ(g_japanPoints, 6);
}

// One hit costs 20 of the carrier's 80. From 60 it falls to 40, exactly half, and the aircraft go;
// from 61 it falls to 41 and keeps them; from 20 it reaches 0 and is sunk, losing them as well.
TEST_F(AirStrikeTest, CarrierTargetLosesItsAircraftAtHalfStrength) {
    struct Case {
        int hp;
        bool losesAircraft, sunk;
    };
    const Case cases[] = {{60, true, false}, {61, false, false}, {20, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Unit target = saratoga;  // 80 at full strength
        target.hp = c.hp;
        SilenceGuns(target);
        Unit attacker = akagi;
        boxes.Clear();
        QueueDice({1, 6, 6, 6, 6, 1});  // one hit, no secondary explosion
        g_game.ResolveAirStrike(target, attacker);
        EXPECT_EQ(target.hp, c.hp - 20);
        EXPECT_EQ(target.aircraft, c.losesAircraft ? 0 : 6);
        std::vector<ExpectedBox> expected = {
            {"サラトガによる対空射撃", "連合軍対空射撃"},
            {"赤城はサラトガによる対空射撃で0ポイントの航空機を失いました。", "連合軍対空射撃"},
            {"サラトガへ爆弾が命中しました。", "損害"}};
        if (c.losesAircraft)
            expected.push_back({"損傷によりサラトガは全ての艦載機を失いました", "連合軍撤退"});
        expected.push_back(
            c.sunk ? ExpectedBox{"サラトガを撃沈されました。今後ゲームには登場しません。", "損害確定"}
                   : ExpectedBox{"サラトガが中破しました。２ターン後に再登場します。", "損害確定"});
        ExpectBoxes(boxes, expected);
        EXPECT_EQ(target.returnTurn, c.sunk ? 22 : 4);
    }
}

// Once hit points are at or below zero, suppressedTurns decides the result: 0 suppresses for the
// base's worth of 6, 1 captures for three times that, 18. This is settled even after a strike that
// missed.
TEST_F(AirStrikeTest, CarrierStrikeSuppressesOrCapturesABaseItBringsToZero) {
    struct Case {
        int hp, suppressedTurns;
        bool hit;
        const char* report;  // nullptr: none
        int points;
    };
    const Case cases[] = {
        {0, 0, false, "ミッドウェーを制圧状態にしました。", 6},  // already down, no hit needed
        {0, 1, false, "ミッドウェーを占領しました。", 18},
        {20, 0, true, "ミッドウェーを制圧状態にしました。", 6 + 6},
        {21, 0, true, nullptr, 6},  // left at 1 HP: relieved, only the hit scores
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp * 10 + c.suppressedTurns);
        Unit target = midway;
        target.hp = c.hp;
        target.suppressed = 1;
        target.suppressedTurns = c.suppressedTurns;
        SilenceGuns(target);
        Unit attacker = akagi;
        g_japanPoints = 0;
        boxes.Clear();
        QueueDice({c.hit ? 1 : 6, 6, 6, 6, 6});
        // The secondary die is drawn only after a hit, so queuing it for a miss would leave a
        // value over for the next row.
        if (c.hit) QueueDice({1});
        g_game.ResolveAirStrike(target, attacker);
        EXPECT_EQ(g_japanPoints, c.points);
        const auto& shown = boxes.boxes();
        ASSERT_EQ(shown.size(), c.report != nullptr ? 4u : 3u);
        if (c.report != nullptr) {
            EXPECT_EQ(shown[3].text, Sj(c.report));
        }
        // Each row starts suppressed. The flag stays set only where the strike suppresses the base
        // again; capture clears it, and so does ending with 1 hit point left.
        EXPECT_EQ(target.suppressed, c.report != nullptr && c.suppressedTurns == 0 ? 1 : 0);
        EXPECT_EQ(target.flags, c.suppressedTurns == 1 ? 0 : 1);  // captured: the attacker's flags
    }
}

TEST_F(AirStrikeTest, DamagedShipIsReportedAfterEveryStrikeScoringFirst) {
    washington.hp = 40;  // heavily damaged already
    SilenceGuns(washington);
    std::vector<int> pointsSeen;
    // Records the score while each box is open, since the total after the call could not show
    // whether the points came before the report.
    boxes.WhileOpen([&] { pointsSeen.push_back(g_japanPoints); });
    QueueDice({6, 6, 6, 6, 6});
    g_game.ResolveAirStrike(washington, akagi);
    ASSERT_EQ(boxes.boxes().size(), 4u);
    EXPECT_EQ(boxes.boxes()[3].text, Sj("ワシントンが大破しました。4ターン後に再登場します。"));
    EXPECT_EQ(pointsSeen.back(), 6);  // level 2 counted before the box
    EXPECT_EQ(washington.returnTurn, 6);
}

}  // namespace
