/*
 * Checks the die roll and the scoring built on unit losses. RandomInRange scales one generator
 * value to a face, and AwardVictoryPoints multiplies a class weight by a level and adds the result
 * to the total of the side opposing the unit's first owner. The last test carries the totals on
 * through the result screen, where they decide the caption.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "fakes/cp932.h"
#include "fakes/fake_message_box.h"
#include "fakes/scripted_random.h"
#include "game/dice.h"
#include "game/game_frame.h"
#include "platform/window_messages.h"
#include "support/game_test.h"

namespace {

class DiceTest : public GameTest {};

TEST_F(DiceTest, DieFacesFromTheGeneratorValue) {
    fakes::ScriptedRandom random;
    struct Case {
        int r;
        int face;
    };
    // 6r reaches 32768 first at r = 5462.
    const Case cases[] = {{0, 1}, {5461, 1}, {5462, 2}, {16384, 4}, {32767, 6}};
    for (const Case& c : cases) {
        // The face is 1 + 6r / 32768 in whole numbers: 5461 gives 32766 / 32768 = 0, so face 1,
        // and 5462 gives 32772 / 32768 = 1, so face 2.
        random.Queue(c.r);
        EXPECT_EQ(RandomInRange(1, 6), c.face) << c.r;
    }
    for (int face = 1; face <= 6; ++face) {
        random.QueueDie(face);
        EXPECT_EQ(RandomInRange(1, 6), face);
    }
}

TEST_F(DiceTest, EachRollTakesOneValue) {
    // Both generators start from the same seed and advance in step; a roll that took two values,
    // or none, would put them out of step.
    platform::SeedRandom(99);
    platform::LcgRandom reference;
    reference.Seed(99);
    for (int i = 0; i < 100; ++i) {
        const int r = reference.Next();
        EXPECT_EQ(RandomInRange(1, 6), 1 + (6 * r) / 32768);
    }
}

class VictoryPointsTest : public GameTest {
protected:
    static Unit Make(int owner, UnitType type, int unitClass) {
        Unit u{};
        // Owner and current side start out equal; a test that needs a captured unit changes flags
        // afterwards.
        u.initialSide = owner;
        u.flags = owner;
        u.type = type;
        u.unitClass = static_cast<UnitClass>(unitClass);
        return u;
    }
};

TEST_F(VictoryPointsTest, WeightTimesLevelToTheOpposingSide) {
    struct Case {
        int owner;
        UnitType type;
        int unitClass, level, japan, allied;
    };
    const Case cases[] = {
        {1, UnitType::Base, 0, 3, 30, 0},         // ハワイ
        {0, UnitType::Battleship, 9, 2, 0, 12},   // 大和・武蔵
        {1, UnitType::Cruiser, 7, 1, 1, 0},
        {0, UnitType::Cruiser, 12, 1, 0, 1},
        {0, UnitType::Carrier, 5, 2, 0, 6},
        {1, UnitType::Carrier, 3, 1, 4, 0},
        {0, UnitType::Base, 2, 1, 0, 3},
        {7, UnitType::Battleship, 6, 1, 3, 0},   // any owner but 0 counts as side 1
        {0, UnitType::Cruiser, 7, 3, 0, 0},      // no weight
        {1, UnitType::Battleship, 8, 3, 0, 0},   // class 8 never scores
        {1, UnitType::Carrier, 4, 3, 0, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, since points are added to the running totals.
        g_japanPoints = 0;
        g_alliedPoints = 0;
        g_game.AwardVictoryPoints(Make(c.owner, c.type, c.unitClass), c.level);
        EXPECT_EQ(g_japanPoints, c.japan) << c.unitClass;
        EXPECT_EQ(g_alliedPoints, c.allied) << c.unitClass;
    }
}

TEST_F(VictoryPointsTest, CapturedBaseStillScoresForItsFirstOwnersOpponent) {
    Unit base = Make(1, UnitType::Base, 1);
    // The owner is read from initialSide, not flags, so Japan gets the 6 points even while holding
    // the base.
    base.flags = 0;  // now held by side 0
    g_game.AwardVictoryPoints(base, 1);
    EXPECT_EQ(g_japanPoints, 6);
    EXPECT_EQ(g_alliedPoints, 0);
}

// Totals loaded from a save file may lie anywhere in their range: points are
// added without overflowing, held at the top, so a Japanese total there is
// still the win it reads as.
TEST_F(VictoryPointsTest, TotalsAreHeldAtTheTopOfTheirRange) {
    struct Case {
        std::int32_t japan, allied, japanAfter;
        const char* result;
    };
    const Case cases[] = {
        {INT32_MAX - 1, 0, INT32_MAX, "日本軍大勝利"},
        {INT32_MAX, INT32_MAX - 5, INT32_MAX, "日本軍勝利"},
        {INT32_MIN, 0, INT32_MIN + 30, "日本軍敗北"},
    };
    // Worth 10 * 3 = 30 points to Japan at level 3. That passes the top in the first two cases and
    // fits in the third.
    const Unit hawaii = Make(1, UnitType::Base, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.japan);
        fakes::FakeMessageBox boxes;
        g_japanPoints = c.japan;
        g_alliedPoints = c.allied;
        g_game.AwardVictoryPoints(hawaii, 3);
        EXPECT_EQ(g_japanPoints, c.japanAfter);
        EXPECT_EQ(g_alliedPoints, c.allied);
        // In the result state a single timer message is enough to bring up the one box whose
        // caption names the outcome.
        g_gameState = GameState::Result;
        g_game.Step(nullptr, nullptr, platform::WM_TIMER, 1, 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, Sj(c.result));
    }
}

}  // namespace
