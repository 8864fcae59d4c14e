// The scenario import: command 300 lets the user choose a scenario text file;
// it and two comma-separated data files from the folder "ShipData" beside it
// are read into the import tables below, each step reported in a diagnostic
// box, and the file's name goes into the main window's caption. Nothing else
// in the program reads these tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window_handle.h"

// Limits of the tables and buffers, and what happens to input beyond them.
// Text beyond its field is cut (on a character boundary, so no half of a
// two-byte character is left behind); a record that breaks any other limit is
// skipped whole, and the import goes on with the next one:
//   - a block number outside 0 to 24: the record is skipped;
//   - a 21st member of a block, an 11th item of a member: skipped;
//   - a "jp11.dat" member name that no member has: skipped;
//   - a data-file word with fewer fields than its format uses (3 in
//     "j11.dat", 8 in "jp11.dat"), with more than 999 fields, or longer than
//     65535 bytes: skipped;
//   - a data-file path longer than 99 characters is not cut (a cut path
//     names another file): it is left empty, and the file counts as one that
//     cannot be opened;
//   - the scenario text beyond 65536 bytes is not read, and a data file
//     beyond kDataFileByteLimit bytes is read as if it ended there;
//   - a path that names a folder, a FIFO, a device or anything else but a
//     regular file (or a link to one) counts as a file that cannot be opened;
//   - a file name too long for the 63-character caption is cut before "]".
inline constexpr int kImportBlockCount = 25;
inline constexpr int kImportMemberCapacity = 20;
inline constexpr int kImportItemCapacity = 10;
inline constexpr std::size_t kImportBlockTextSize = 40;   // 39 characters and NUL
inline constexpr std::size_t kImportMemberNameSize = 52;  // 51 and NUL
inline constexpr std::size_t kImportItemTextSize = 50;    // 49 and NUL
inline constexpr std::size_t kImportRecordNameSize = 28;  // 27 and NUL
inline constexpr int kImportRecordCapacity = 64;
inline constexpr std::size_t kDataWordLimit = 65535;
// The bytes of a data file that are read; the rest of a larger file is not.
// A real file holds a few thousand words at most.
inline constexpr std::size_t kDataFileByteLimit = 16 * 1024 * 1024;
inline constexpr int kDataFieldLimit = 999;
inline constexpr std::size_t kDataPathLimit = 99;
inline constexpr std::size_t kScenarioPathSize = 260;
inline constexpr std::size_t kScenarioTextLimit = 65536;
inline constexpr std::size_t kScenarioCaptionSize = 64;

struct ImportItem {
    std::int32_t numbers[4];
    char name[kImportItemTextSize];
    char label[kImportItemTextSize];
};
static_assert(sizeof(ImportItem) == 116);

struct ImportMember {
    char name[kImportMemberNameSize];
    std::int32_t recordIndex;
    std::uint8_t inUse;
    std::uint8_t recordFlag;
    std::int32_t itemCount;
    ImportItem items[kImportItemCapacity];
};
static_assert(sizeof(ImportMember) == 1224);

struct ImportBlock {
    std::int32_t numberA;
    std::int32_t numberB;
    std::int32_t isSet;
    std::int32_t kind;  // 0 for blocks 0 to 5, 1 above
    std::int32_t memberCount;
    char label[kImportBlockTextSize];
    char name[kImportBlockTextSize];
    ImportMember members[kImportMemberCapacity];
};
static_assert(sizeof(ImportBlock) == 24580);

struct ImportRecord {
    char name[kImportRecordNameSize];
    std::int32_t value;
};

// Zero at start-up and never cleared: a second import adds to the first.
extern ImportBlock g_importBlocks[kImportBlockCount];
extern ImportRecord g_importRecords[kImportRecordCapacity];
extern std::int32_t g_importRecordCount;  // nothing adds a record, so it stays 0

extern char g_scenarioPath[kScenarioPathSize];   // the chosen path; then the name offered next
extern char g_scenarioTitle[kScenarioPathSize];  // the chosen file's name without its folder
extern char g_scenarioText[kScenarioTextLimit + 1];

// Command 300: the whole import, from the open-file dialog on.
void OpenScenarioFile(platform::WindowHandle window);

// Reads the two data files beside `path` and then the scenario text.
void ImportScenario(const char* text, const char* path);

// "j11.dat": members added to their blocks.
void ReadScenarioRecords(const char* path);
// "jp11.dat": items added to their members.
void ReadShipDataTable(const char* path);

// The first member of that name, blocks 0 to 24 and in each its members in
// order; stores nothing when no member has the name.
void FindImportEntry(const char* name, std::int32_t* block, std::int32_t* member);
// The index of the first record of that name, or g_importRecordCount.
std::int32_t FindImportRecord(const char* name);
