// The rules that gunnery and the air strike share: their announcements, the
// damage of a ship still afloat, the suppression and capture of a base, and
// a unit's withdrawal from the board.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/message_text.h"
#include "game/unit.h"

class GameFrame;

namespace combat {

// A unit's name as its messages show it.
inline std::string_view NameOf(const Unit& unit) { return FieldText(unit.name); }

// One announcement: an OK button, no icon, no owner window; its answer is
// not needed.
void ShowNotice(const MessageText& text, const MessageText& caption);

// A ship still afloat is moderately damaged when its hit points have fallen
// to 70 % of its full strength (Unit::initialHp) or below, heavily damaged at
// 30 % or below; at 0 or below it is sunk, whatever its full strength. So a
// 150-point battleship hit by guns (100 left) is moderately damaged, an
// 80-point carrier hit with a fire (10 left) heavily.
inline constexpr std::int64_t kModerateDamagePercent = 70;
inline constexpr std::int64_t kHeavyDamagePercent = 30;

enum class ShipDamage { None, Moderate, Heavy, Sunk };
ShipDamage AssessShipDamage(const Unit& ship);

// When a sunk ship's points are counted: gunfire announces the sinking first,
// an air strike counts first.
enum class SinkingPoints { AfterNotice, BeforeNotice };

// Announces and scores what the last strike did to a ship: sunk (return turn
// +20, level 3), heavily damaged (+4, level 2), moderately damaged (+2,
// level 1), or nothing.
void ApplyShipDamage(const GameFrame& game, Unit& ship, SinkingPoints order);

enum class BaseOutcome { Unchanged, Relieved, Suppressed, Captured };

// A base after the damage of a strike: above 0 HP it is no longer suppressed;
// at 0 or below it falls to the capturer once it has spent enough turn starts
// suppressed for its class, and is suppressed otherwise.
BaseOutcome SuppressOrCapture(const GameFrame& game, Unit& base, const Unit& capturer);

// A unit leaves the board until the next turn: return turn +1, sortie count
// 0, cell (1000, 1000).
void WithdrawFromBoard(Unit& unit);

}  // namespace combat
