/*
 * Settles what a strike leaves behind. For a ship it grades the remaining hit points, scores and
 * announces the result and sets the turn of its return; a base at 0 or below is suppressed or
 * captured. The caller must have taken the damage off hp first, since both outcomes are read from
 * it.
 */
#include "combat.h"

#include "combat_rules.h"
#include "game_frame.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"

const char* const g_sideNames[2] = {"日本軍"_sj, "連合軍"_sj};

const char* SideNameOf(const Unit& unit) { return g_sideNames[SideOf(unit) == 0 ? 0 : 1]; }

namespace combat {

void ShowNotice(const MessageText& text, const MessageText& caption) {
    platform::ShowMessageBox(nullptr, text.c_str(), caption.c_str(), platform::MB_OK);
}

ShipDamage AssessShipDamage(const Unit& ship) {
    if (ship.hp <= 0) return ShipDamage::Sunk;
    // Multiplying in 64 bits avoids both rounding and overflow. With a full strength of 30, 9 left
    // gives 900 <= 900, heavy; 21 gives 2100 <= 2100, moderate; 22 gives none. Heavy is tested
    // first because such a ship would pass the moderate test as well.
    const std::int64_t hpPercent = static_cast<std::int64_t>(ship.hp) * 100;
    const std::int64_t full = ship.initialHp;
    if (hpPercent <= kHeavyDamagePercent * full) return ShipDamage::Heavy;
    if (hpPercent <= kModerateDamagePercent * full) return ShipDamage::Moderate;
    return ShipDamage::None;
}

void ApplyShipDamage(const GameFrame& game, Unit& ship, SinkingPoints order) {
    const auto damageCaption = MessageText("損害確定"_sj);
    switch (AssessShipDamage(ship)) {
        case ShipDamage::Sunk:
            if (order == SinkingPoints::BeforeNotice) game.AwardVictoryPoints(ship, 3);
            ShowNotice(MessageText("%sを撃沈されました。今後ゲームには登場しません。"_sj, NameOf(ship)),
                       damageCaption);
            ship.returnTurn = g_turn + 20;
            if (order == SinkingPoints::AfterNotice) game.AwardVictoryPoints(ship, 3);
            break;
        case ShipDamage::Heavy:
            game.AwardVictoryPoints(ship, 2);
            ShowNotice(MessageText("%sが大破しました。4ターン後に再登場します。"_sj, NameOf(ship)),
                       damageCaption);
            ship.returnTurn = g_turn + 4;
            break;
        case ShipDamage::Moderate:
            game.AwardVictoryPoints(ship, 1);
            ShowNotice(MessageText("%sが中破しました。２ターン後に再登場します。"_sj, NameOf(ship)),
                       damageCaption);
            ship.returnTurn = g_turn + 2;
            break;
        // A return turn the caller has already set stays in force here; the other cases overwrite
        // it, as when a carrier at half strength goes from +1 to +2.
        case ShipDamage::None:
            break;
    }
}

namespace {

// The suppressed turn starts a base of this class must have counted before
// it can be captured; -1 for a class that is never captured.
std::int32_t CaptureThreshold(UnitClass unitClass) {
    switch (unitClass) {
        case UnitClass::FirstClassPort:
            return 2;
        case UnitClass::SecondClassPort:
            return 1;
        case UnitClass::Outpost:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

BaseOutcome SuppressOrCapture(const GameFrame& game, Unit& base, const Unit& capturer) {
    if (base.hp > 0) {
        base.suppressed = 0;
        return BaseOutcome::Relieved;
    }
    const std::int32_t threshold = CaptureThreshold(base.unitClass);
    if (threshold < 0) return BaseOutcome::Unchanged;
    // An outpost falls to the first strike that leaves it at 0, while a second-class port needs a
    // count of 1. The count is only read or cleared here, so repeated strikes do not advance it.
    if (base.suppressedTurns >= threshold) {
        ShowNotice(MessageText("%sを占領しました。"_sj, NameOf(base)), MessageText("占領"_sj));
        // The capturer's whole flags word, its done bit included; the first
        // owner (initialSide) stays, so later points against the base still
        // go to that owner's opponent.
        base.flags = capturer.flags;
        base.suppressed = 0;
        base.suppressedTurns = 0;
        // Brings hp back above 0; otherwise the next strike would find the base still beaten.
        game.SetClassStatistics(base);
        return BaseOutcome::Captured;
    }
    base.suppressed = 1;
    ShowNotice(MessageText("%sを制圧状態にしました。"_sj, NameOf(base)), MessageText("制圧"_sj));
    return BaseOutcome::Suppressed;
}

void WithdrawFromBoard(Unit& unit) {
    unit.returnTurn = g_turn + 1;
    unit.sorties = 0;
    // This cell is off the grid, so ApplyInfluence marks the unit Done and gives it no influence.
    unit.column = kOffBoardAllies;
    unit.row = kOffBoardAllies;
}

}  // namespace combat
