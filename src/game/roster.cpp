/*
 * Holds the array of units and the fixed data it is filled from. SetupUnits walks UnitSetupTable
 * and writes row i into g_units[i]: a base goes straight to its cell, while a ship is parked off
 * the board and entered in the frame's reinforcement list. FindUnitAt then searches the same array
 * by cell. A unit's index is its identity, so reordering the table renumbers the units for code
 * that works by index, such as the scene description.
 */
#include <cstring>

#include "game_frame.h"
#include "game_globals.h"
#include "platform/cp932_literal.h"
#include "unit.h"

Unit g_units[kUnitCount];

const char* const g_classNames[kClassCount] = {
    "１級港湾"_sj,     "２級港湾"_sj,   "拠点"_sj,           "米正規空母"_sj,
    "日本正規空母"_sj, "日本軽空母"_sj, "米戦艦"_sj,         "米重巡"_sj,
    "米アジア艦隊"_sj, "日本大和級戦艦"_sj, "日本戦艦"_sj, "日本高速戦艦"_sj,
    "日本重巡"_sj,
};

// Rows 0-10 the Allied ships, 11-26 the Japanese ships, 27-47 the bases.
// {type, class, entry column, entry row, name, return turn, side}
const UnitSetupRow UnitSetupTable[kUnitCount] = {
    {UnitType::Carrier, UnitClass::UsFleetCarrier, 1, 6, "エンタープライズ・サラトガ"_sj, 2, 1},  // 0
    {UnitType::Carrier, UnitClass::UsFleetCarrier, 2, 12, "レキシントン・ヨークタウン"_sj, 0, 1},  // 1
    {UnitType::Carrier, UnitClass::UsFleetCarrier, 2, 14, "ホーネット・ワスプ"_sj, 4, 1},  // 2
    {UnitType::Battleship, UnitClass::UsBattleship, 2, 14, "ノースカロライナ・ワシントン"_sj, 3, 1},  // 3
    {UnitType::Battleship, UnitClass::UsBattleship, 2, 16, "サウスダコタ・インディアナ"_sj, 4, 1},  // 4
    {UnitType::Battleship, UnitClass::UsBattleship, 1, 5, "マサチューセッツ・アラバマ"_sj, 5, 1},  // 5
    {UnitType::Cruiser, UnitClass::UsHeavyCruiser, 1, 5, "ペンサコラ級"_sj, 0, 1},  // 6
    {UnitType::Cruiser, UnitClass::UsHeavyCruiser, 3, 15, "ノーザンプトン級重巡洋艦"_sj, 0, 1},  // 7
    {UnitType::Cruiser, UnitClass::UsHeavyCruiser, 1, 5, "ポートランド級重巡洋艦"_sj, 4, 1},  // 8
    {UnitType::Cruiser, UnitClass::UsHeavyCruiser, 3, 10, "ニューオリンズ級重巡洋艦"_sj, 4, 1},  // 9
    {UnitType::Cruiser, UnitClass::UsHeavyCruiser, 1, 5, "アトランタ級軽巡洋艦"_sj, 2, 1},  // 10
    {UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 9, 3, "赤城・加賀"_sj, 0, 0},  // 11
    {UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 8, 4, "蒼龍・飛龍"_sj, 0, 0},  // 12
    {UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 9, 7, "瑞鶴・翔鶴"_sj, 0, 0},  // 13
    {UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 9, 4, "隼鷹・飛鷹"_sj, 4, 0},  // 14
    {UnitType::Carrier, UnitClass::JapaneseFleetCarrier, 9, 4, "龍譲・祥鳳"_sj, 4, 0},  // 15
    {UnitType::Battleship, UnitClass::JapaneseFastBattleship, 7, 5, "比叡・霧島"_sj, 0, 0},  // 16
    {UnitType::Battleship, UnitClass::JapaneseFastBattleship, 7, 6, "金剛・榛名"_sj, 0, 0},  // 17
    {UnitType::Battleship, UnitClass::JapaneseBattleship, 7, 4, "伊勢・日向"_sj, 0, 0},  // 18
    {UnitType::Battleship, UnitClass::JapaneseBattleship, 7, 5, "長門・陸奥"_sj, 0, 0},  // 19
    {UnitType::Battleship, UnitClass::JapaneseBattleship, 7, 6, "扶桑・山城"_sj, 0, 0},  // 20
    {UnitType::Battleship, UnitClass::YamatoClass, 7, 2, "大和・武蔵"_sj, 6, 0},  // 21
    {UnitType::Cruiser, UnitClass::JapaneseHeavyCruiser, 9, 6, "古鷹級重巡洋艦"_sj, 0, 0},  // 22
    {UnitType::Cruiser, UnitClass::JapaneseHeavyCruiser, 9, 3, "妙高級重巡洋艦"_sj, 0, 0},  // 23
    {UnitType::Cruiser, UnitClass::JapaneseHeavyCruiser, 8, 2, "高雄級重巡洋艦"_sj, 0, 0},  // 24
    {UnitType::Cruiser, UnitClass::JapaneseHeavyCruiser, 8, 6, "最上級重巡洋艦"_sj, 0, 0},  // 25
    {UnitType::Cruiser, UnitClass::JapaneseHeavyCruiser, 9, 6, "利根級重巡洋艦"_sj, 0, 0},  // 26
    {UnitType::Base, UnitClass::FirstClassPort, 1, 5, "ハワイ"_sj, 0, 1},  // 27
    {UnitType::Base, UnitClass::SecondClassPort, 3, 5, "ミッドウェイ"_sj, 0, 1},  // 28
    {UnitType::Base, UnitClass::SecondClassPort, 5, 6, "ウェーク"_sj, 0, 0},  // 29
    {UnitType::Base, UnitClass::Outpost, 1, 7, "パルミラ"_sj, 0, 1},  // 30
    {UnitType::Base, UnitClass::Outpost, 2, 9, "サモア"_sj, 0, 1},  // 31
    {UnitType::Base, UnitClass::Outpost, 3, 10, "フィジー"_sj, 0, 1},  // 32
    {UnitType::Base, UnitClass::FirstClassPort, 7, 12, "オーストラリア"_sj, 0, 1},  // 33
    {UnitType::Base, UnitClass::Outpost, 5, 11, "ヌーメア"_sj, 0, 1},  // 34
    {UnitType::Base, UnitClass::Outpost, 5, 10, "エスピリッツサント"_sj, 0, 1},  // 35
    {UnitType::Base, UnitClass::Outpost, 6, 9, "ソロモン"_sj, 0, 1},  // 36
    {UnitType::Base, UnitClass::Outpost, 8, 9, "ポート・モレスビー"_sj, 0, 1},  // 37
    {UnitType::Base, UnitClass::Outpost, 7, 9, "ラバウル"_sj, 0, 0},  // 38
    {UnitType::Base, UnitClass::SecondClassPort, 4, 8, "クウェゼリン"_sj, 0, 0},  // 39
    {UnitType::Base, UnitClass::FirstClassPort, 8, 7, "トラック"_sj, 0, 0},  // 40
    {UnitType::Base, UnitClass::Outpost, 8, 5, "サイパン"_sj, 0, 0},  // 41
    {UnitType::Base, UnitClass::Outpost, 10, 6, "フィリピン"_sj, 0, 0},  // 42
    {UnitType::Base, UnitClass::FirstClassPort, 8, 3, "日本本土"_sj, 0, 0},  // 43
    {UnitType::Base, UnitClass::Outpost, 12, 6, "サイゴン"_sj, 0, 0},  // 44
    {UnitType::Base, UnitClass::Outpost, 11, 8, "ボルネオ"_sj, 0, 0},  // 45
    {UnitType::Base, UnitClass::Outpost, 12, 8, "シンガポール"_sj, 0, 0},  // 46
    {UnitType::Base, UnitClass::Outpost, 11, 9, "ジャワ"_sj, 0, 0},  // 47
};

// Wipes the raw records, which needs Unit to stay plain data. The table's values come back when
// SetupUnits runs.
void ResetRosterStatics() { std::memset(g_units, 0, sizeof(g_units)); }

void GameFrame::SetupUnits() {
    g_turn = 0;
    // The loop below uses this count as its write position, so it has to be zero before the first
    // ship is entered.
    m_reinforcementCount = 0;
    g_japanPoints = 0;
    g_alliedPoints = 0;
    g_airSurpriseCount = 0;
    g_gunSurpriseUsed = 0;

    // Turn 100 lies far beyond the three scheduled turns and the latest return turn in the table,
    // 6. The loop overwrites it in the slots it fills; an unfilled slot keeps it.
    for (auto& entry : m_reinforcements) entry.availableTurn = 100;

    for (int i = 0; i < kUnitCount; ++i) {
        const UnitSetupRow& setup = UnitSetupTable[i];
        Unit& unit = g_units[i];
        // Fields not assigned below start at zero, among them the facing of a side-0 unit and the
        // last byte of the name.
        std::memset(&unit, 0, sizeof(unit));

        unit.type = setup.type;
        unit.unitClass = setup.unitClass;
        // The whole word is the bare side here, with no done bit set. That is why the code below
        // may compare flags with 0 and copy it as the entry's side.
        unit.flags = setup.side;
        unit.initialSide = setup.side;
        unit.column = setup.column;
        // For a ship this pair is where the table's cell survives, since column and row are
        // overwritten with the parking value below.
        unit.entryColumn = setup.column;
        unit.row = setup.row;
        unit.entryRow = setup.row;
        // Parked ships get this state too, so presence alone does not tell whether a ship is on
        // the board; CollectCandidates tests the cell as well.
        unit.presence = PresenceState::OnBoard;
        // Copies at most size - 1 bytes, so the zero left by the memset ends even a name that
        // fills the field.
        std::strncpy(unit.name, setup.name, sizeof(unit.name) - 1);
        unit.returnTurn = setup.returnTurn;
        unit.aircraft = 6;
        unit.sorties = 0;
        unit.suppressed = 0;
        unit.suppressedTurns = 0;

        if (unit.flags == 0) {
            unit.aaDice = 3;
            unit.aaHit = 2;
        } else {
            unit.aaDice = 5;
            unit.aaHit = 3;
        }

        if (unit.type != UnitType::Base) {
            // Ships of one side share a single parking position, with the same value for column
            // and row.
            const std::int32_t parked = unit.flags == 0 ? kOffBoardJapan : kOffBoardAllies;
            unit.column = parked;
            unit.row = parked;

            // Rows 0 to 26 are the ships, so they fill slots 0 to 26 and a slot number equals the
            // unit index until SortByScore moves the entries.
            ReinforcementEntry& entry = m_reinforcements[m_reinforcementCount];
            std::memcpy(entry.name, unit.name, sizeof(unit.name));
            entry.availableTurn = unit.returnTurn;
            entry.side = unit.flags;
            entry.type = static_cast<std::int32_t>(unit.type);
            ++m_reinforcementCount;
        }

        // Facing counts quarter turns: 2 is drawn as 2 * 90 = 180 degrees, so side 1 starts turned
        // about from side 0.
        if ((unit.flags & UnitFlag::SideMask) == 1) unit.facing = 2;

        // Comes last, when type, class, side and position are already in the record.
        SetClassStatistics(unit);
    }
}

// Returns the lowest index on the cell, or -1, which a caller must test before indexing. Ships
// come before bases in the table, so a ship standing at a base is found instead of the base.
// CollectCandidates does the opposite and keeps the highest index.
std::int32_t GameFrame::FindUnitAt(std::int32_t column, std::int32_t row) const {
    for (int i = 0; i < kUnitCount; ++i) {
        const Unit& unit = g_units[i];
        if (unit.column == column && unit.row == row && unit.presence != PresenceState::Absent) {
            return i;
        }
    }
    return -1;
}
