/*
 * Checks how ResolveGunnery settles one shot, with the dice queued in advance and the outcome read
 * from the units, the scores and the message boxes. The first die decides the hit; a hit takes 50
 * HP, and a second die of 5 or 6 adds a fire for 20 more. The ship or base is then judged by what
 * it has left, and last the shooter leaves the board, hit or miss. A test must queue the dice its
 * path draws, one for a miss and two for a hit; a carrier as shooter draws none.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "combat_test_support.h"

namespace {

class GunneryTest : public CombatTest {
protected:
    // A Japanese battleship (points weight 4 to the Allies) fired on by an
    // Allied battleship.
    Unit target = MakeUnit(UnitType::Battleship, UnitClass::JapaneseBattleship, 0, "長門", 5, 6);
    // Both units are built anew for each test; loops over cases copy them first, because a shot
    // changes the target and the shooter.
    Unit shooter = MakeUnit(UnitType::Battleship, UnitClass::UsBattleship, 1, "ワシントン", 5, 7);
};

TEST_F(GunneryTest, HitWhenTheRollReachesToHit) {
    struct Case {
        int toHit, roll;
        bool hits;
    };
    // A roll equal to toHit hits: 2 against 2 does, 1 against 2 does not. A toHit of 7 is out of
    // reach of a 6.
    const Case cases[] = {{1, 1, true},  {2, 1, false}, {2, 2, true},
                          {4, 3, false}, {6, 6, true},  {7, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toHit * 10 + c.roll);
        Unit t = target;
        Unit s = shooter;
        s.toHit = c.toHit;
        QueueDice({c.roll});
        // The fire die is drawn after a hit only, so a miss must not leave one in the queue for
        // the next case.
        if (c.hits) QueueDice({1});  // no fire
        boxes.Clear();
        g_game.ResolveGunnery(t, s);
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.boxes()[0].text,
                  Sj(c.hits ? "ワシントンの砲撃は命中しました" : "ワシントンの砲撃ははずれました"));
        EXPECT_EQ(t.hp, c.hits ? 70 : 120);
    }
}

TEST_F(GunneryTest, MissStillWithdrawsTheShooter) {
    shooter.toHit = 7;
    // Firing uses up a sortie even when it misses: 1 becomes 0.
    shooter.sorties = 1;
    QueueDice({6});
    g_game.ResolveGunnery(target, shooter);
    ExpectBoxes(boxes, {{"ワシントンの砲撃ははずれました", "連合軍砲撃失敗"},
                        {"ワシントンが砲撃を行ったので撤退します。", "撤退"}});
    EXPECT_EQ(target.hp, 120);
    EXPECT_EQ(shooter.column, 1000);
    EXPECT_EQ(shooter.row, 1000);
    // The shooter may return one turn later. The current turn is 2, as the damage reports show,
    // where two turns on is turn 4.
    EXPECT_EQ(shooter.returnTurn, 3);
    EXPECT_EQ(shooter.sorties, 0);
    EXPECT_EQ(g_japanPoints + g_alliedPoints, 0);
}

TEST_F(GunneryTest, HitWithFireCostsSeventyAndDamagesTheShip) {
    shooter.flags = 1 | UnitFlag::Done;  // a defender is named by its side all the same
    // 4 hits and 5 starts a fire. The 50 HP left of 120 are about 42 %, so the ship is moderately
    // damaged.
    QueueDice({4, 5});
    g_game.ResolveGunnery(target, shooter);
    ExpectBoxes(boxes, {{"ワシントンの砲撃は命中しました", "連合軍砲撃命中"},
                        {"長門で大火災。", "追加損害"},
                        {"長門が中破しました。２ターン後に再登場します。", "損害確定"},
                        {"ワシントンが砲撃を行ったので撤退します。", "撤退"}});
    EXPECT_EQ(target.hp, 50);  // 120 - 50 - 20
    EXPECT_EQ(target.returnTurn, 4);
    EXPECT_EQ(g_alliedPoints, 4 + 4);  // the hit, then moderate damage
    EXPECT_EQ(shooter.column, 1000);
}

// What a hit leaves of a ship: sunk at 0 or below, heavily damaged at 30 % of
// full strength or below, moderately at 70 % or below.
TEST_F(GunneryTest, ShipAfterAHit) {
    struct Case {
        int hp, initialHp, fireRoll, hpAfter;
        const char* report;  // nullptr: no damage report
        int returnTurn, alliedPoints;
    };
    const char* sunk = "長門を撃沈されました。今後ゲームには登場しません。";
    const char* heavy = "長門が大破しました。4ターン後に再登場します。";
    const char* moderate = "長門が中破しました。２ターン後に再登場します。";
    // Points are the weight 4 for the hit, plus the weight times 3 for a sinking, 2 for heavy and
    // 1 for moderate damage. Return turns count from turn 2: four turns on is 6, two turns on is
    // 4. The 22 of a sunk ship lies far beyond turn 4, where the game goes to its result. With 100
    // as full strength the HP left read as a percentage: 80 - 50 leaves 30, still heavy.
    const Case cases[] = {
        {50, 120, 4, 0, sunk, 22, 4 + 12},      // exactly 50: sunk without fire
        {51, 120, 4, 1, heavy, 6, 4 + 8},       // 1 HP left
        {51, 120, 6, -19, sunk, 22, 4 + 12},    // the fire sinks it
        {80, 100, 1, 30, heavy, 6, 4 + 8},      // 30 %
        {81, 100, 1, 31, moderate, 4, 4 + 4},   // 31 %
        {120, 100, 1, 70, moderate, 4, 4 + 4},  // 70 %
        {121, 100, 1, 71, nullptr, 0, 4},       // 71 %
        {200, 200, 1, 150, nullptr, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp * 1000 + c.initialHp);
        Unit t = target;
        Unit s = shooter;
        t.hp = c.hp;
        t.initialHp = c.initialHp;
        // The score adds up over shots, so it starts from 0 for each case.
        g_alliedPoints = 0;
        boxes.Clear();
        QueueDice({6, c.fireRoll});
        g_game.ResolveGunnery(t, s);
        EXPECT_EQ(t.hp, c.hpAfter);
        EXPECT_EQ(t.returnTurn, c.returnTurn);
        EXPECT_EQ(g_alliedPoints, c.alliedPoints);
        const auto& shown = boxes.boxes();
        const std::size_t reports = c.report != nullptr ? 1 : 0;
        const std::size_t fires = c.fireRoll >= 5 ? 1 : 0;
        // The boxes run: hit, fire if the die is 5 or more, damage report if there is one,
        // withdrawal. The report therefore stands at index 1, or at 2 after a fire.
        ASSERT_EQ(shown.size(), 2 + fires + reports);
        if (c.report != nullptr) {
            EXPECT_EQ(shown[1 + fires].text, Sj(c.report));
            EXPECT_EQ(shown[1 + fires].caption, Sj("損害確定"));
        }
    }
}

TEST_F(GunneryTest, BaseSuppressedOrCapturedByClass) {
    struct Case {
        UnitClass unitClass;
        int hp, suppressedTurns;
        const char* report;  // nullptr: none
        bool captured;
        int suppressedAfter, countAfter;
    };
    const char* captured = "ラバウルを占領しました。";
    const char* suppressed = "ラバウルを制圧状態にしました。";
    // A base at 0 HP or below is captured if its suppressed turns have reached what its class
    // asks: 2 for a first-class port, 1 for a second-class port, 0 for an outpost. Short of that
    // it is suppressed. A first-class port with 50 HP and a count of 1 is suppressed; with a count
    // of 2 it is captured, and both suppression values go back to 0.
    const Case cases[] = {
        {UnitClass::FirstClassPort, 51, 3, nullptr, false, 0, 3},  // still standing: relieved
        {UnitClass::FirstClassPort, 50, 1, suppressed, false, 1, 1},
        {UnitClass::FirstClassPort, 50, 2, captured, true, 0, 0},
        {UnitClass::SecondClassPort, 30, 0, suppressed, false, 1, 0},
        {UnitClass::SecondClassPort, 30, 1, captured, true, 0, 0},
        {UnitClass::Outpost, 15, 0, captured, true, 0, 0},
        {UnitClass::Outpost, 15, 5, captured, true, 0, 0},
        {UnitClass::UsFleetCarrier, 10, 9, nullptr, false, 1, 9},  // a class no rule captures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unitClass) * 100 + c.hp);
        Unit base = MakeUnit(UnitType::Base, c.unitClass, 0, "ラバウル");
        Unit s = shooter;
        s.flags = 1 | UnitFlag::Done;
        base.hp = c.hp;
        // The shot takes a captured base to 0 HP or below and it has no aircraft, so full HP and
        // aircraft afterwards show that its statistics were set anew.
        base.initialHp = 99;
        base.aircraft = 0;
        // Set in advance, so that the case left with 1 HP shows the flag being cleared while the
        // count stays at 3.
        base.suppressed = 1;
        base.suppressedTurns = c.suppressedTurns;
        g_alliedPoints = 0;
        boxes.Clear();
        QueueDice({6, 1});
        g_game.ResolveGunnery(base, s);
        const auto& shown = boxes.boxes();
        ASSERT_EQ(shown.size(), c.report != nullptr ? 3u : 2u);
        if (c.report != nullptr) {
            EXPECT_EQ(shown[1].text, Sj(c.report));
            EXPECT_EQ(shown[1].caption, Sj(c.captured ? "占領" : "制圧"));
        }
        EXPECT_EQ(base.suppressed, c.suppressedAfter);
        EXPECT_EQ(base.suppressedTurns, c.countAfter);
        if (c.captured) {
            // Taken over with the shooter's whole flags word and fresh statistics;
            // still scored for its first owner's opponent.
            EXPECT_EQ(base.flags, 1 | UnitFlag::Done);
            EXPECT_EQ(base.initialSide, 0);
            EXPECT_EQ(base.hp, base.initialHp);
            EXPECT_GT(base.aircraft, 0);
        } else {
            EXPECT_EQ(base.flags, 0);
            // HP are not held at 0: a second-class port suppressed from 30 is left with -20.
            EXPECT_EQ(base.hp, c.hp - 50);
        }
        // Gunfire scores only the hit, never the suppression or capture.
        const int weight = c.unitClass == UnitClass::FirstClassPort    ? 10
                           : c.unitClass == UnitClass::SecondClassPort ? 6
                           : c.unitClass == UnitClass::Outpost         ? 3
                                                                       : 0;
        EXPECT_EQ(g_alliedPoints, weight);
    }
}

TEST_F(GunneryTest, CarrierShooterIsRefusedWithoutDiceOrChange) {
    Unit carrier = MakeUnit(UnitType::Carrier, UnitClass::UsFleetCarrier, 1, "サラトガ");
    const Unit targetBefore = target;
    const Unit carrierBefore = carrier;
    // The refusal leaves no trace on the units: no sortie is used and the carrier does not
    // withdraw, so both stay the same byte for byte.
    g_game.ResolveGunnery(target, carrier);
    ExpectBoxes(boxes, {{"サラトガの砲撃は敵が機動部隊なので無効です。", "連合軍砲撃失敗"}});
    EXPECT_EQ(random.draws(), 0);
    EXPECT_EQ(std::memcmp(&target, &targetBefore, sizeof(Unit)), 0);
    EXPECT_EQ(std::memcmp(&carrier, &carrierBefore, sizeof(Unit)), 0);
}

TEST_F(GunneryTest, BaseThatFiresLeavesTheBoardToo) {
    Unit base = MakeUnit(UnitType::Base, UnitClass::Outpost, 0, "ウェーク", 9, 9);
    base.aircraft = 0;
    QueueDice({1});
    // The roles are turned round: the fixture's shooter is now the target, and the Japanese
    // outpost fires and misses with a 1.
    g_game.ResolveGunnery(shooter, base);
    ExpectBoxes(boxes, {{"ウェークの砲撃ははずれました", "日本軍砲撃失敗"},
                        {"ウェークが砲撃を行ったので撤退します。", "撤退"}});
    // Parking at the turn start passes bases over, but the withdrawal after firing does not.
    EXPECT_EQ(base.column, 1000);
    EXPECT_EQ(base.row, 1000);
    EXPECT_EQ(base.returnTurn, 3);
}

}  // namespace
