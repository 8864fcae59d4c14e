// The saved game: one record of the game's counters and its 48 unit records,
// kept as a raw 10776-byte image in "Velkarin.dat" in the current folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/unit.h"
#include "platform/window_handle.h"

inline constexpr const char* kSaveFileName = "Velkarin.dat";

struct SaveRecord {
    std::int32_t turn;
    std::int32_t phase;
    std::int32_t japanPoints;
    std::int32_t alliedPoints;
    std::uint8_t gunSurpriseUsed;
    std::uint8_t padding[3];  // carried over from a loaded file, else zero
    std::int32_t airSurpriseCount;
    Unit units[kUnitCount];
};

static_assert(sizeof(SaveRecord) == 10776, "the save file holds one 10776-byte record");
static_assert(offsetof(SaveRecord, turn) == 0);
static_assert(offsetof(SaveRecord, phase) == 4);
static_assert(offsetof(SaveRecord, japanPoints) == 8);
static_assert(offsetof(SaveRecord, alliedPoints) == 12);
static_assert(offsetof(SaveRecord, gunSurpriseUsed) == 16);
static_assert(offsetof(SaveRecord, padding) == 17);
static_assert(offsetof(SaveRecord, airSurpriseCount) == 20);
static_assert(offsetof(SaveRecord, units) == 24);

// The staging record both directions go through.
extern SaveRecord g_saveRecord;

// Command 302: writes the game to the save file and says so. The file is
// replaced only once the whole new record is on disk, and the new file keeps
// the old one's permissions (and its owner and group where the program may
// set them). A save that cannot be made or completed (the temporary file
// cannot be created, the disk is full, a link or a folder stands in the save
// file's place) keeps the previous file and tells the player, saying that a
// previous save is kept only when there is one.
void SaveGame();
// Command 301: reads the save file over the running game and says so. A
// missing file is not loaded and nothing is shown. Anything but a regular
// file in its place (a folder, a FIFO, a device), or a file that cannot be
// opened or read, is not loaded and the player is told it could not be read;
// a file that is short or holds values the game cannot be in is not loaded
// either, and the player is told that it is damaged. On the title screen a
// game loaded goes on at once, once the box is closed: set up as the title
// click sets one up (instance and window serve the opening clip), the loaded
// record put over it again, the player to pick in its phase.
void LoadGame(platform::InstanceHandle instance, platform::WindowHandle window);

// The game's counters and its 48 unit records into a record, as the save
// takes them; the padding is left as it is.
void FillRecordFromGame(SaveRecord& record);

// The load's own work on the bytes of a file: the record they begin with is
// copied into the game when it is whole and playable. False, and nothing
// changed, otherwise.
bool LoadRecord(const void* bytes, std::size_t size);

// Whether a record holds a game the rules can run: units on cells of the
// board or parked off it, known types, classes, sides and states, counters and
// dice counts in their ranges, NUL-terminated names. Points, hit points and
// sortie counts are not bounded here: the rules sum them without overflowing
// whatever they hold. The to-hit and anti-aircraft values and the return turn
// are only ever compared.
bool IsPlayableRecord(const SaveRecord& record);
