/*
 * Draws a random value from a range and scores units. The scoring path looks up a unit's weight by
 * its set-up side, type and class, multiplies it by the caller's level and adds the product to the
 * opposing side's running total.
 */
#include "dice.h"
#include "game_frame.h"
#include "platform/random.h"
#include "saturating.h"

std::int32_t RandomInRange(std::int32_t a, std::int32_t b) {
    const int r = platform::NextRandom();
    // Both ends belong to the range, hence the + 1: for 1 to 6 the span is 6, and a draw of 16384
    // gives 1 + 3.0 = 4. Doubles keep b - a from overflowing.
    const double span = static_cast<double>(b) - static_cast<double>(a) + 1.0;
    const double value = static_cast<double>(a) + static_cast<double>(r) * span * (1.0 / 32768.0);
    return static_cast<std::int32_t>(value);
}

namespace {

// The weight of a unit by its owner at set-up, type and class; 0 for none.
std::int32_t VictoryWeight(bool ownedByJapan, UnitType type, UnitClass unitClass) {
    switch (type) {
        case UnitType::Base:
            switch (unitClass) {
                case UnitClass::FirstClassPort: return 10;
                case UnitClass::SecondClassPort: return 6;
                case UnitClass::Outpost: return 3;
                default: return 0;
            }
        case UnitType::Cruiser:
            // A ship class weighs something only under its own navy, while the port weights above
            // ignore the owner.
            if (unitClass == UnitClass::UsHeavyCruiser) return ownedByJapan ? 0 : 1;
            if (unitClass == UnitClass::JapaneseHeavyCruiser) return ownedByJapan ? 1 : 0;
            return 0;
        case UnitType::Carrier:
            if (unitClass == UnitClass::UsFleetCarrier) return ownedByJapan ? 0 : 4;
            if (unitClass == UnitClass::JapaneseFleetCarrier) return ownedByJapan ? 5 : 0;
            if (unitClass == UnitClass::JapaneseLightCarrier) return ownedByJapan ? 3 : 0;
            return 0;
        case UnitType::Battleship:
            if (unitClass == UnitClass::UsBattleship) return ownedByJapan ? 0 : 3;
            if (!ownedByJapan) return 0;
            switch (unitClass) {
                case UnitClass::YamatoClass: return 6;
                case UnitClass::JapaneseBattleship: return 4;
                case UnitClass::JapaneseFastBattleship: return 3;
                default: return 0;
            }
    }
    return 0;
}

}  // namespace

void GameFrame::AwardVictoryPoints(const Unit& unit, std::int32_t level) const {
    // The side at set-up decides, not flags: a Yamato-class ship that began as Japan's gives the
    // Allies 6 * 2 = 12 points at level 2.
    const bool ownedByJapan = unit.initialSide == 0;
    std::int32_t& total = ownedByJapan ? g_alliedPoints : g_japanPoints;
    const std::int32_t weight = VictoryWeight(ownedByJapan, unit.type, unit.unitClass);
    if (weight == 0) return;
    // Widened first, since the product of two 32-bit values always fits 64 bits.
    total = SaturatingAdd(total, std::int64_t{weight} * level);
}
