/*
 * Checks the two functions that set a unit's numbers from its type and class: SetClassStatistics,
 * which gives starting values, and RefitUnit, which restores a worn unit. The tests start from a
 * zeroed record, put telltale values in some fields, make the call and look at what changed and
 * what was left alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_frame.h"
#include "support/game_test.h"

namespace {

class ClassStatsTest : public GameTest {
protected:
    static Unit Make(UnitType type, int unitClass) {
        Unit u{};
        u.type = type;
        u.unitClass = static_cast<UnitClass>(unitClass);
        return u;
    }
};

// The row is found by type and class together: 12 is listed for a cruiser but not for a
// battleship. An unlisted ship gets its type's fallback row, which leaves aaDice and aaHit as they
// were.
TEST_F(ClassStatsTest, ListedRowsAndFallbacks) {
    struct Case {
        UnitType type;
        int unitClass;
        int hp, movePoints, aircraft, aaDice, aaHit, toHit, spareStat;
    };
    // A record with aaDice 9 / aaHit 8 before the call shows which rows keep them.
    const Case cases[] = {
        {UnitType::Cruiser, 12, 30, 3, 0, 1, 1, 2, 30},
        {UnitType::Cruiser, 7, 30, 4, 0, 2, 1, 2, 30},
        {UnitType::Carrier, 3, 80, 3, 6, 4, 3, 90, 30},
        {UnitType::Battleship, 11, 80, 3, 4, 2, 2, 3, 30},
        {UnitType::Battleship, 7, 100, 2, 0, 9, 8, 65, 50},   // fallback
        {UnitType::Battleship, 12, 100, 2, 0, 9, 8, 65, 50},  // fallback
        {UnitType::Cruiser, 6, 80, 2, 0, 9, 8, 50, 40},       // fallback
    };
    for (const Case& c : cases) {
        Unit u = Make(c.type, c.unitClass);
        u.aaDice = 9;
        u.aaHit = 8;
        u.sorties = 2;
        g_game.SetClassStatistics(u);
        SCOPED_TRACE(c.unitClass);
        EXPECT_EQ(u.hp, c.hp);
        EXPECT_EQ(u.initialHp, c.hp);
        EXPECT_EQ(u.movePoints, c.movePoints);
        EXPECT_EQ(u.aircraft, c.aircraft);
        EXPECT_EQ(u.maxAircraft, c.aircraft);
        EXPECT_EQ(u.aaDice, c.aaDice);
        EXPECT_EQ(u.aaHit, c.aaHit);
        EXPECT_EQ(u.toHit, c.toHit);
        EXPECT_EQ(u.spareStat, c.spareStat);
        EXPECT_EQ(u.sorties, 0);
    }
}

// No fallback applies here: hit points stay at 17 and are copied to initialHp, and even the sortie
// count of 3 is not reset.
TEST_F(ClassStatsTest, UnlistedBaseOrTypeChangesOnlyInitialHp) {
    for (Unit u : {Make(UnitType::Base, 9), Make(static_cast<UnitType>(7), 0)}) {
        u.hp = 17;
        u.sorties = 3;
        u.movePoints = 5;
        Unit before = u;
        g_game.SetClassStatistics(u);
        before.initialHp = 17;
        EXPECT_EQ(std::memcmp(&u, &before, sizeof(u)), 0);
    }
}

// The gain is capped at the old maximum: 3 + 3 gives a base 6 of 8. The rows with flags 0x10 and
// 0x01 gain more and reach the cap. A carrier's maximum also falls to what it ends with, so 0 of 6
// becomes 3 of 3.
TEST_F(ClassStatsTest, RefitAircraftGain) {
    struct Case {
        UnitType type;
        int unitClass;
        int flags, aircraft, maxAircraft;
        int wantAircraft, wantMax;
    };
    const Case cases[] = {
        {UnitType::Base, 0, 0x00, 3, 8, 6, 8},
        {UnitType::Base, 0, 0x10, 3, 8, 8, 8},
        {UnitType::Carrier, 4, 0x01, 1, 5, 5, 5},
        {UnitType::Carrier, 3, 0x00, 0, 6, 3, 3},
        {UnitType::Carrier, 3, 0x00, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        Unit u = Make(c.type, c.unitClass);
        u.flags = c.flags;
        u.aircraft = c.aircraft;
        u.maxAircraft = c.maxAircraft;
        g_game.RefitUnit(u);
        EXPECT_EQ(u.aircraft, c.wantAircraft) << c.unitClass << " flags " << c.flags;
        EXPECT_EQ(u.maxAircraft, c.wantMax) << c.unitClass << " flags " << c.flags;
    }
}

TEST_F(ClassStatsTest, RefitRestoresShipsButNotInitialHp) {
    Unit yamato = Make(UnitType::Battleship, 9);
    g_game.SetClassStatistics(yamato);
    yamato.hp = 20;
    // Differs from the class value of 200, so a refit that wrote initialHp would show.
    yamato.initialHp = 123;
    yamato.sorties = 1;
    g_game.RefitUnit(yamato);
    EXPECT_EQ(yamato.hp, 200);
    EXPECT_EQ(yamato.aircraft, 0);
    EXPECT_EQ(yamato.maxAircraft, 0);
    EXPECT_EQ(yamato.initialHp, 123);
    EXPECT_EQ(yamato.sorties, 0);
}

// Unlike SetClassStatistics, a refit has no fallback row: a battleship of class 12 keeps its 3 hit
// points instead of going to 100.
TEST_F(ClassStatsTest, RefitLeavesUnlistedShipsAlone) {
    for (Unit u : {Make(UnitType::Battleship, 12), Make(UnitType::Cruiser, 6), Make(UnitType::Base, 5)}) {
        u.hp = 3;
        u.aircraft = 1;
        u.maxAircraft = 2;
        u.sorties = 2;
        const Unit before = u;
        g_game.RefitUnit(u);
        EXPECT_EQ(std::memcmp(&u, &before, sizeof(u)), 0);
    }
}

}  // namespace
