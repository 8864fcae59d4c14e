#include "app/save_file.h"

#include <cstring>

#include "app/app_statics.h"
#include "game/game_frame.h"
#include "game/game_globals.h"
#include "platform/cp932_literal.h"
#include "platform/file_paths.h"
#include "platform/file_replace.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "platform/start_values.h"

SaveRecord g_saveRecord{};

namespace {

platform::StartValues s_saveFileAtStart{g_saveRecord};

constexpr std::int32_t kBoardCells = 17;  // columns and rows 0 to 16, the border included
constexpr std::int32_t kMaxTurn = 4;       // 4 once the game is over
constexpr std::int32_t kMaxPhase = 9;
constexpr std::int32_t kMaxMovePoints = 98;  // the flood fills rely on staying below 99
// Dice are rolled one by one for these counts; the classes hold a few.
constexpr std::int32_t kMaxDiceCount = 999;

bool InGrid(std::int32_t value) { return value >= 0 && value < kBoardCells; }

bool IsParkedValue(std::int32_t value) { return value == kOffBoardJapan || value == kOffBoardAllies; }

bool IsPlayableCell(std::int32_t column, std::int32_t row) {
    // A parked unit carries the same marker in both coordinates. One marker paired with a grid
    // cell, or with the other side's marker, is refused.
    return (InGrid(column) && InGrid(row)) || (IsParkedValue(column) && column == row);
}

bool IsPlayableUnit(const Unit& unit) {
    // The position now may be parked, but the entry cell checked next must lie on the grid.
    if (!IsPlayableCell(unit.column, unit.row)) return false;
    if (!InGrid(unit.entryColumn) || !InGrid(unit.entryRow)) return false;
    if (unit.facing < 0 || unit.facing > 3) return false;
    if (unit.movePoints < 0 || unit.movePoints > kMaxMovePoints) return false;
    if (unit.aaDice > kMaxDiceCount || unit.aircraft > kMaxDiceCount || unit.maxAircraft > kMaxDiceCount) {
        return false;
    }
    // The file's bytes can put any number in an enum field, so the range is tested on the integer
    // before anything uses it as a type or class.
    const auto type = static_cast<std::int32_t>(unit.type);
    if (type < 0 || type > static_cast<std::int32_t>(UnitType::Battleship)) return false;
    const auto unitClass = static_cast<std::int32_t>(unit.unitClass);
    if (unitClass < 0 || unitClass >= kClassCount) return false;
    // Refuses any bit outside the side mask and Done, then any side value above 1 that the mask
    // itself could still hold.
    if ((unit.flags & ~(UnitFlag::SideMask | UnitFlag::Done)) != 0 || SideOf(unit) > 1) return false;
    if (unit.initialSide < 0 || unit.initialSide > 1) return false;
    switch (unit.presence) {
        case PresenceState::Absent:
        case PresenceState::OnBoard:
        case PresenceState::InCombat:
        case PresenceState::Sinking: break;
        default: return false;
    }
    // Searches only within the field, so an unterminated name is refused and later string reads
    // cannot run past it.
    return std::memchr(unit.name, '\0', sizeof(unit.name)) != nullptr;
}

// Checks nothing; LoadRecord calls it only after IsPlayableRecord has passed. The padding has no
// place in the game, but stays in g_saveRecord and goes out with the next save.
void CopyIntoGame(const SaveRecord& record) {
    std::memcpy(g_units, record.units, sizeof(record.units));
    g_turn = record.turn;
    g_phase = record.phase;
    g_japanPoints = record.japanPoints;
    g_alliedPoints = record.alliedPoints;
    g_gunSurpriseUsed = record.gunSurpriseUsed;
    g_airSurpriseCount = record.airSurpriseCount;
}

// A record saved before the first turn began (on the title screen, where
// every unit is still empty) holds no game to go on with.
bool HoldsGameUnderWay(const SaveRecord& record) { return record.turn >= 1; }

// The title click's set-up gives the game what the save does not hold (the
// game board, the reinforcement list, the music); the record then goes back
// over the units and counters it set up, the list takes the order the turn
// starts so far would have given it, and the player picks in the saved turn
// and phase, with no turn start or phase start in between.
void StartLoadedGame(platform::InstanceHandle instance, platform::WindowHandle window) {
    g_game.SetUpGameFromTitle(instance, window);
    CopyIntoGame(g_saveRecord);
    g_game.RankReinforcementsAsOfTurn(g_turn);
    g_game.ResumePlayersPhase();
}

}  // namespace

void FillRecordFromGame(SaveRecord& record) {
    std::memcpy(record.units, g_units, sizeof(record.units));
    record.turn = g_turn;
    record.phase = g_phase;
    record.japanPoints = g_japanPoints;
    record.alliedPoints = g_alliedPoints;
    record.gunSurpriseUsed = g_gunSurpriseUsed;
    record.airSurpriseCount = g_airSurpriseCount;
}

bool IsPlayableRecord(const SaveRecord& record) {
    if (record.turn < 0 || record.turn > kMaxTurn) return false;
    if (record.phase < 0 || record.phase > kMaxPhase) return false;
    if (record.gunSurpriseUsed > 1 || record.airSurpriseCount < 0) return false;
    // One bad unit refuses the whole record, so a load is never partial.
    for (const Unit& unit : record.units) {
        if (!IsPlayableUnit(unit)) return false;
    }
    return true;
}

void SaveGame() {
    FillRecordFromGame(g_saveRecord);
    // Whether there is a save the player keeps when this one fails: the file
    // the load would read.
    const bool hadSave = platform::HoldsRegularFile(platform::FindFile(kSaveFileName));
    if (platform::ReplaceFile(kSaveFileName, &g_saveRecord, sizeof(g_saveRecord)) != platform::ReplaceResult::Replaced) {
        platform::ShowMessageBox(nullptr,
                                 hadSave ? "セーブできませんでした。前のセーブデータは残っています。"_sj
                                         : "セーブできませんでした。セーブデータは作られませんでした。"_sj,
                                 "セーブ失敗"_sj, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    platform::ShowMessageBox(nullptr, "セーブが終わりました。"_sj, "セーブ終了"_sj, platform::MB_OK);
}

bool LoadRecord(const void* bytes, std::size_t size) {
    // A separate record, so that a refused file cannot disturb g_saveRecord.
    static SaveRecord loaded;
    // Only a short file is refused here: 10775 bytes fail, while bytes beyond the first 10776 are
    // ignored.
    if (bytes == nullptr || size < sizeof(loaded)) return false;
    std::memcpy(&loaded, bytes, sizeof(loaded));
    if (!IsPlayableRecord(loaded)) return false;
    g_saveRecord = loaded;
    CopyIntoGame(g_saveRecord);
    return true;
}

void LoadGame(platform::InstanceHandle instance, platform::WindowHandle window) {
    // Only a regular file (a link to one included) is read. With none there
    // the load says nothing; anything else in its place, or a file that
    // cannot be read, is no save the game can take, and the player is told.
    static unsigned char bytes[sizeof(SaveRecord)];
    std::size_t read = 0;
    switch (platform::ReadFileStart(platform::FindFile(kSaveFileName), bytes, sizeof(bytes), &read)) {
        case platform::FileRead::Missing: return;
        case platform::FileRead::Unreadable:
            platform::ShowMessageBox(nullptr, "セーブデータを読み込めなかったため、ロードしませんでした。"_sj,
                                     "ロード失敗"_sj, platform::MB_OK | platform::MB_ICONWARNING);
            return;
        case platform::FileRead::Read: break;
    }
    if (!LoadRecord(bytes, read)) {
        platform::ShowMessageBox(nullptr, "セーブデータが壊れているため、ロードしませんでした。"_sj,
                                 "ロード失敗"_sj, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // On the title screen the loaded game starts at once. The title is left
    // before the box, as the title click leaves it before its clip, so that a
    // command chosen while the box is open finds a game under way.
    const bool startsGame = g_gameState == GameState::Title && HoldsGameUnderWay(g_saveRecord);
    if (startsGame) g_gameState = GameState::NewGame;
    platform::ShowMessageBox(nullptr, "ロードが終わりました。"_sj, "ロード終了"_sj, platform::MB_OK);
    if (startsGame) StartLoadedGame(instance, window);
}

void ResetSaveFileStatics() { s_saveFileAtStart.Restore(); }
