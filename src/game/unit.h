// The unit record, its enumerations, the roster g_units and the built-in
// set-up table.
#pragma once

#include <cstddef>
#include <cstdint>

enum class Side : std::int32_t {
    Japan = 0,   // the Japanese forces, played by the user
    Allies = 1,  // the Allied forces, played by the computer
};

enum class UnitType : std::int32_t {
    Base = 0,
    Cruiser = 1,
    Carrier = 2,
    Battleship = 3,
};

enum class UnitClass : std::int32_t {
    FirstClassPort = 0,
    SecondClassPort = 1,
    Outpost = 2,
    UsFleetCarrier = 3,
    JapaneseFleetCarrier = 4,
    JapaneseLightCarrier = 5,
    UsBattleship = 6,
    UsHeavyCruiser = 7,
    UsAsiaticFleet = 8,
    YamatoClass = 9,
    JapaneseBattleship = 10,
    JapaneseFastBattleship = 11,
    JapaneseHeavyCruiser = 12,
};

inline constexpr int kClassCount = 13;
// Display names of the classes, code page 932.
extern const char* const g_classNames[kClassCount];

// Bits of Unit::flags.
namespace UnitFlag {
inline constexpr std::int32_t SideMask = 0x0f;
inline constexpr std::int32_t Done = 0x10;
// The side, Done and the bits a phase clears with it.
inline constexpr std::int32_t LowByte = 0xff;
}  // namespace UnitFlag

enum class PresenceState : std::int32_t {
    Absent = 0,    // out of the game; stored only after Sinking
    OnBoard = 2,   // idle, on the board or parked off it
    InCombat = 3,  // a ship in an engagement
    Sinking = 5,   // tested, never stored by a rule
};

// Cells of units that are not on the board.
inline constexpr std::int32_t kOffBoardJapan = 400;
inline constexpr std::int32_t kOffBoardAllies = 1000;

inline constexpr int kUnitCount = 48;
inline constexpr int kUnitNameSize = 104;

// One unit. The record is also its 224-byte image in the save file: fields,
// sizes and reserved bytes are laid out exactly as stored (little-endian).
struct Unit {
    std::int32_t column;       // 1..15 on the board, or an off-board value
    std::int32_t row;
    std::int32_t entryColumn;  // where reinforcements enter
    std::int32_t entryRow;
    std::int32_t facing;       // 0 row-1, 1 column-1, 2 row+1, 3 column+1
    std::int32_t hp;
    std::int32_t initialHp;    // full strength as the class statistics last set it
    std::int32_t movePoints;
    std::int32_t actionsLeft;
    std::int32_t aircraft;
    std::int32_t maxAircraft;
    std::uint8_t reserved44[12];
    std::int32_t aaDice;
    std::int32_t aaHit;
    std::uint8_t reserved64[4];
    char name[kUnitNameSize];  // NUL-terminated code page 932
    std::int32_t toHit;
    std::int32_t spareStat;
    UnitType type;
    std::int32_t flags;        // UnitFlag bits; 0 and 1 are tested as whole words
    std::int32_t initialSide;  // the side at set-up
    std::int32_t holdFlag;     // the computer opponent's mark
    PresenceState presence;
    std::int32_t animFrame;
    std::int32_t returnTurn;
    std::int32_t sorties;
    UnitClass unitClass;
    std::int32_t suppressedTurns;
    std::uint8_t suppressed;
    std::uint8_t reserved221[3];
};

static_assert(sizeof(Unit) == 224, "the save file stores 224-byte unit images");
static_assert(offsetof(Unit, column) == 0);
static_assert(offsetof(Unit, row) == 4);
static_assert(offsetof(Unit, entryColumn) == 8);
static_assert(offsetof(Unit, entryRow) == 12);
static_assert(offsetof(Unit, facing) == 16);
static_assert(offsetof(Unit, hp) == 20);
static_assert(offsetof(Unit, initialHp) == 24);
static_assert(offsetof(Unit, movePoints) == 28);
static_assert(offsetof(Unit, actionsLeft) == 32);
static_assert(offsetof(Unit, aircraft) == 36);
static_assert(offsetof(Unit, maxAircraft) == 40);
static_assert(offsetof(Unit, aaDice) == 56);
static_assert(offsetof(Unit, aaHit) == 60);
static_assert(offsetof(Unit, name) == 68);
static_assert(offsetof(Unit, toHit) == 172);
static_assert(offsetof(Unit, spareStat) == 176);
static_assert(offsetof(Unit, type) == 180);
static_assert(offsetof(Unit, flags) == 184);
static_assert(offsetof(Unit, initialSide) == 188);
static_assert(offsetof(Unit, holdFlag) == 192);
static_assert(offsetof(Unit, presence) == 196);
static_assert(offsetof(Unit, animFrame) == 200);
static_assert(offsetof(Unit, returnTurn) == 204);
static_assert(offsetof(Unit, sorties) == 208);
static_assert(offsetof(Unit, unitClass) == 212);
static_assert(offsetof(Unit, suppressedTurns) == 216);
static_assert(offsetof(Unit, suppressed) == 220);

extern Unit g_units[kUnitCount];

// The side bits of a unit's flags.
inline std::int32_t SideOf(const Unit& unit) { return unit.flags & UnitFlag::SideMask; }
// Whether the unit is one of side's and free to act: the low eight bits of
// its flags are exactly the side (Done and the bits above the side clear).
inline bool IsFreeToAct(const Unit& unit, std::int32_t side) {
    return (unit.flags & UnitFlag::LowByte) == side;
}

struct UnitSetupRow {
    UnitType type;
    UnitClass unitClass;
    std::int32_t column;
    std::int32_t row;
    const char* name;  // code page 932
    std::int32_t returnTurn;
    std::int32_t side;
};

extern const UnitSetupRow UnitSetupTable[kUnitCount];

inline constexpr int kReinforcementSlots = 100;
inline constexpr int kReinforcementNameSize = 200;

// One ship of the reinforcement list.
struct ReinforcementEntry {
    char name[kReinforcementNameSize];  // NUL-terminated code page 932
    std::int32_t availableTurn;         // the first turn the ship may come
    std::int32_t score;                 // the sort key of the reinforcements
    std::int32_t side;                  // a Side
    std::int32_t type;                  // a UnitType
};

static_assert(sizeof(ReinforcementEntry) == 216);
