/*
 * Compares each record that SetupUnits writes to g_units with a hand-written roster, row by row.
 * The row number is the unit index, so the order of the list is checked along with its contents.
 * Derived fields such as facing and the starting cell are worked out from side and type in the
 * loop, not listed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/cp932.h"
#include "game/game_frame.h"
#include "support/game_test.h"

namespace {

// The roster as the player knows it, written out here independently of the
// built-in table: name, side, type, class, entry cell, return turn and the
// class hit points.
struct ExpectedUnit {
    const char* name;  // UTF-8
    // Side 1 is the Allies and side 0 Japan; type 0 marks a base, and the loop relies on that to
    // tell bases from ships.
    int side, type, unitClass, column, row, returnTurn, hp;
};

class SetupTableTest : public GameTest {};

TEST_F(SetupTableTest, EveryUnitAfterSetup) {
    // Keep one row per unit: an extra row does not compile, but a missing one leaves a zeroed row
    // at the end whose name is null.
    const ExpectedUnit expected[kUnitCount] = {
        {"エンタープライズ・サラトガ", 1, 2, 3, 1, 6, 2, 80},
        {"レキシントン・ヨークタウン", 1, 2, 3, 2, 12, 0, 80},
        {"ホーネット・ワスプ", 1, 2, 3, 2, 14, 4, 80},
        {"ノースカロライナ・ワシントン", 1, 3, 6, 2, 14, 3, 150},
        {"サウスダコタ・インディアナ", 1, 3, 6, 2, 16, 4, 150},
        {"マサチューセッツ・アラバマ", 1, 3, 6, 1, 5, 5, 150},
        {"ペンサコラ級", 1, 1, 7, 1, 5, 0, 30},
        {"ノーザンプトン級重巡洋艦", 1, 1, 7, 3, 15, 0, 30},
        {"ポートランド級重巡洋艦", 1, 1, 7, 1, 5, 4, 30},
        {"ニューオリンズ級重巡洋艦", 1, 1, 7, 3, 10, 4, 30},
        {"アトランタ級軽巡洋艦", 1, 1, 7, 1, 5, 2, 30},
        {"赤城・加賀", 0, 2, 4, 9, 3, 0, 60},
        {"蒼龍・飛龍", 0, 2, 4, 8, 4, 0, 60},
        {"瑞鶴・翔鶴", 0, 2, 4, 9, 7, 0, 60},
        {"隼鷹・飛鷹", 0, 2, 4, 9, 4, 4, 60},
        {"龍譲・祥鳳", 0, 2, 4, 9, 4, 4, 60},
        {"比叡・霧島", 0, 3, 11, 7, 5, 0, 80},
        {"金剛・榛名", 0, 3, 11, 7, 6, 0, 80},
        {"伊勢・日向", 0, 3, 10, 7, 4, 0, 120},
        {"長門・陸奥", 0, 3, 10, 7, 5, 0, 120},
        {"扶桑・山城", 0, 3, 10, 7, 6, 0, 120},
        {"大和・武蔵", 0, 3, 9, 7, 2, 6, 200},
        {"古鷹級重巡洋艦", 0, 1, 12, 9, 6, 0, 30},
        {"妙高級重巡洋艦", 0, 1, 12, 9, 3, 0, 30},
        {"高雄級重巡洋艦", 0, 1, 12, 8, 2, 0, 30},
        {"最上級重巡洋艦", 0, 1, 12, 8, 6, 0, 30},
        {"利根級重巡洋艦", 0, 1, 12, 9, 6, 0, 30},
        {"ハワイ", 1, 0, 0, 1, 5, 0, 50},
        {"ミッドウェイ", 1, 0, 1, 3, 5, 0, 30},
        {"ウェーク", 0, 0, 1, 5, 6, 0, 30},
        {"パルミラ", 1, 0, 2, 1, 7, 0, 15},
        {"サモア", 1, 0, 2, 2, 9, 0, 15},
        {"フィジー", 1, 0, 2, 3, 10, 0, 15},
        {"オーストラリア", 1, 0, 0, 7, 12, 0, 50},
        {"ヌーメア", 1, 0, 2, 5, 11, 0, 15},
        {"エスピリッツサント", 1, 0, 2, 5, 10, 0, 15},
        {"ソロモン", 1, 0, 2, 6, 9, 0, 15},
        {"ポート・モレスビー", 1, 0, 2, 8, 9, 0, 15},
        {"ラバウル", 0, 0, 2, 7, 9, 0, 15},
        {"クウェゼリン", 0, 0, 1, 4, 8, 0, 30},
        {"トラック", 0, 0, 0, 8, 7, 0, 50},
        {"サイパン", 0, 0, 2, 8, 5, 0, 15},
        {"フィリピン", 0, 0, 2, 10, 6, 0, 15},
        {"日本本土", 0, 0, 0, 8, 3, 0, 50},
        {"サイゴン", 0, 0, 2, 12, 6, 0, 15},
        {"ボルネオ", 0, 0, 2, 11, 8, 0, 15},
        {"シンガポール", 0, 0, 2, 12, 8, 0, 15},
        {"ジャワ", 0, 0, 2, 11, 9, 0, 15},
    };
    g_game.SetupUnits();
    for (int i = 0; i < kUnitCount; ++i) {
        const ExpectedUnit& e = expected[i];
        const Unit& u = g_units[i];
        SCOPED_TRACE(e.name);
        const std::string name = Sj(e.name);
        // Strictly less, to leave room for the terminator. It is an ASSERT because the comparison
        // below would otherwise read past the end of u.name.
        ASSERT_LT(name.size(), sizeof(u.name));
        // The extra byte takes in the terminator, so a longer stored name with the same beginning
        // fails: ハワイ is 6 bytes in CP932, and 7 are compared.
        EXPECT_EQ(std::memcmp(u.name, name.c_str(), name.size() + 1), 0);
        // The whole word is compared, so no other flag may be set after setup.
        EXPECT_EQ(u.flags, e.side);
        EXPECT_EQ(static_cast<int>(u.type), e.type);
        EXPECT_EQ(static_cast<int>(u.unitClass), e.unitClass);
        // Holds for ships as well, although their current cell is the parking cell.
        EXPECT_EQ(u.entryColumn, e.column);
        EXPECT_EQ(u.entryRow, e.row);
        EXPECT_EQ(u.returnTurn, e.returnTurn);
        EXPECT_EQ(u.hp, e.hp);
        EXPECT_EQ(u.facing, e.side == 1 ? 2 : 0);
        const bool base = e.type == 0;
        const int parked = e.side == 0 ? kOffBoardJapan : kOffBoardAllies;
        // Unit 0 has entry cell (1, 6) but starts parked, while unit 27, a base, starts on its own
        // cell (1, 5).
        EXPECT_EQ(u.column, base ? e.column : parked);
        EXPECT_EQ(u.row, base ? e.row : parked);
    }
}

}  // namespace
