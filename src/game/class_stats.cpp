/*
 * Gives units their fighting values from one fixed table keyed by type and class.
 * SetClassStatistics fills a unit afresh, full strength included, with fallbacks for cruisers and
 * battleships the table does not list. RefitUnit restores an existing unit but refills the
 * aircraft of carriers and listed bases only step by step. Both find the row with FindClassStats
 * and set aircraft apart from ApplyFightingValues, because they treat them differently.
 */
#include "game_frame.h"

namespace {

// The table rows fill these fields by position, so a changed order here must be carried into each
// row.
struct ClassStats {
    std::int32_t hp;
    std::int32_t movePoints;
    std::int32_t aircraft;  // both the aircraft and their maximum
    std::int32_t aaDice;
    std::int32_t aaHit;
    std::int32_t toHit;     // above 6: never hits with guns
    std::int32_t spareStat;
};

// The full values of a type and class, or nullptr when the table does not
// list the pair.
const ClassStats* FindClassStats(UnitType type, UnitClass unitClass) {
    // Static storage keeps the rows alive after the return, so a caller may hold on to the
    // pointer.
    static constexpr ClassStats kFirstClassPort{50, 2, 8, 3, 2, 5, 30};
    static constexpr ClassStats kSecondClassPort{30, 2, 8, 3, 2, 3, 30};
    static constexpr ClassStats kOutpost{15, 2, 4, 2, 2, 2, 30};
    static constexpr ClassStats kUsHeavyCruiser{30, 4, 0, 2, 1, 2, 30};
    static constexpr ClassStats kJapaneseHeavyCruiser{30, 3, 0, 1, 1, 2, 30};
    static constexpr ClassStats kUsFleetCarrier{80, 3, 6, 4, 3, 90, 30};
    static constexpr ClassStats kJapaneseFleetCarrier{60, 3, 5, 3, 2, 90, 30};
    static constexpr ClassStats kJapaneseLightCarrier{30, 3, 4, 2, 2, 90, 30};
    static constexpr ClassStats kUsBattleship{150, 3, 0, 4, 3, 4, 30};
    static constexpr ClassStats kUsAsiaticFleet{80, 4, 0, 2, 1, 2, 30};
    static constexpr ClassStats kYamatoClass{200, 2, 0, 3, 2, 5, 30};
    static constexpr ClassStats kJapaneseBattleship{120, 2, 0, 2, 2, 4, 30};
    // The one row with aircraft that is neither a base nor a carrier; RefitUnit therefore sets its
    // 4 at once instead of adding to what is left.
    static constexpr ClassStats kJapaneseFastBattleship{80, 3, 4, 2, 2, 3, 30};

    // A class counts only under its own type: a cruiser carrying a battleship's class gets
    // nullptr, not that battleship's row.
    switch (type) {
        case UnitType::Base:
            switch (unitClass) {
                case UnitClass::FirstClassPort: return &kFirstClassPort;
                case UnitClass::SecondClassPort: return &kSecondClassPort;
                case UnitClass::Outpost: return &kOutpost;
                default: return nullptr;
            }
        case UnitType::Cruiser:
            switch (unitClass) {
                case UnitClass::UsHeavyCruiser: return &kUsHeavyCruiser;
                case UnitClass::JapaneseHeavyCruiser: return &kJapaneseHeavyCruiser;
                default: return nullptr;
            }
        case UnitType::Carrier:
            switch (unitClass) {
                case UnitClass::UsFleetCarrier: return &kUsFleetCarrier;
                case UnitClass::JapaneseFleetCarrier: return &kJapaneseFleetCarrier;
                case UnitClass::JapaneseLightCarrier: return &kJapaneseLightCarrier;
                default: return nullptr;
            }
        case UnitType::Battleship:
            switch (unitClass) {
                case UnitClass::UsBattleship: return &kUsBattleship;
                case UnitClass::UsAsiaticFleet: return &kUsAsiaticFleet;
                case UnitClass::YamatoClass: return &kYamatoClass;
                case UnitClass::JapaneseBattleship: return &kJapaneseBattleship;
                case UnitClass::JapaneseFastBattleship: return &kJapaneseFastBattleship;
                default: return nullptr;
            }
    }
    return nullptr;
}

// Everything of a listed row but the aircraft.
void ApplyFightingValues(Unit& unit, const ClassStats& stats) {
    unit.hp = stats.hp;
    unit.movePoints = stats.movePoints;
    unit.aaDice = stats.aaDice;
    unit.aaHit = stats.aaHit;
    unit.toHit = stats.toHit;
    unit.spareStat = stats.spareStat;
    unit.sorties = 0;
}

// The values an unlisted cruiser or battleship falls back to; the
// anti-aircraft values stay as they are.
void ApplyShipFallback(Unit& unit, std::int32_t hp, std::int32_t toHit, std::int32_t spareStat) {
    unit.hp = hp;
    unit.movePoints = 2;
    unit.aircraft = 0;
    unit.maxAircraft = 0;
    unit.toHit = toHit;
    unit.spareStat = spareStat;
    unit.sorties = 0;
}

}  // namespace

void GameFrame::SetClassStatistics(Unit& unit) const {
    if (const ClassStats* stats = FindClassStats(unit.type, unit.unitClass)) {
        ApplyFightingValues(unit, *stats);
        unit.aircraft = stats->aircraft;
        unit.maxAircraft = stats->aircraft;
    } else {
        switch (unit.type) {
            case UnitType::Cruiser: ApplyShipFallback(unit, 80, 50, 40); break;
            case UnitType::Battleship: ApplyShipFallback(unit, 100, 65, 50); break;
            case UnitType::Carrier: unit.sorties = 0; break;
            case UnitType::Base: break;
            default: break;  // a type a loaded file made up
        }
    }
    // This is the full strength AssessShipDamage measures against. An unlisted carrier or base had
    // its hp left alone above, so whatever it has at this moment becomes its full strength.
    unit.initialHp = unit.hp;
}

void GameFrame::RefitUnit(Unit& unit) const {
    const ClassStats* stats = FindClassStats(unit.type, unit.unitClass);
    // An unlisted carrier still refills, since its own maxAircraft gives the limit; an unlisted
    // base is left unchanged altogether.
    const bool holdsAircraft =
        unit.type == UnitType::Carrier || (unit.type == UnitType::Base && stats != nullptr);

    if (holdsAircraft) {
        // A side-0 unit not yet done gains 3; every other flags word gains 5.
        const std::int32_t gain = unit.flags == 0 ? 3 : 5;
        // A Japanese fleet carrier with 0 of 5 and flags 0 gets min(0 + 3, 5) = 3; its maximum
        // then drops to 3, so later refits stop there. A base with 1 of 8 and a non-zero flags
        // word gets 6 and keeps its maximum of 8.
        const std::int32_t refilled = unit.aircraft + gain;
        unit.aircraft = refilled < unit.maxAircraft ? refilled : unit.maxAircraft;
        // A carrier's maximum shrinks to what it now holds.
        if (unit.type == UnitType::Carrier) unit.maxAircraft = unit.aircraft;
    }

    if (stats != nullptr) {
        // Puts hp back to the listed value and clears the sorties without disturbing the aircraft
        // count just worked out; initialHp stays as it was.
        ApplyFightingValues(unit, *stats);
        if (!holdsAircraft) {
            unit.aircraft = stats->aircraft;
            unit.maxAircraft = stats->aircraft;
        }
    } else if (unit.type == UnitType::Carrier) {
        unit.sorties = 0;
    }
}
