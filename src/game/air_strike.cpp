#include "combat.h"
#include "combat_rules.h"
#include "dice.h"
#include "game_frame.h"
#include "platform/cp932_literal.h"
#include "saturating.h"

using combat::NameOf;
using combat::ShowNotice;

namespace {

bool HoldsAircraft(const Unit& unit) { return unit.type == UnitType::Base || unit.type == UnitType::Carrier; }

// The attacker has lost its last aircraft: it scores for the other side and
// the strike is over. A carrier also leaves until the next turn.
void WipeOut(const GameFrame& game, Unit& attacker, const char* text) {
    attacker.aircraft = 0;
    game.AwardVictoryPoints(attacker, 1);
    ShowNotice(MessageText(text, NameOf(attacker)), MessageText("%s撤退"_sj, SideNameOf(attacker)));
    if (attacker.type != UnitType::Base) attacker.returnTurn = g_turn + 1;
}

// Rolls dice and counts those at or below the limit; no dice for a count of 0
// or less.
std::int32_t CountHits(std::int64_t dice, std::int32_t limit) {
    std::int32_t hits = 0;
    for (std::int64_t i = 0; i < dice; ++i) {
        if (RandomInRange(1, 6) <= limit) ++hits;
    }
    return hits;
}

}  // namespace

void GameFrame::ResolveAirStrike(Unit& target, Unit& attacker) const {
    // Fighters over the target meet the strike only when the target is a
    // side-0 unit still free to act (its whole flags word is 0).
    if (target.flags == 0 && HoldsAircraft(target)) {
        const auto caption = MessageText("%s迎撃"_sj, SideNameOf(target));
        ShowNotice(MessageText("%s直掩戦闘機隊による迎撃"_sj, NameOf(target)), caption);
        if (RandomInRange(1, 6) < target.aircraft) {
            --attacker.aircraft;
            ShowNotice(MessageText("%sは１ポイントの航空機を失いました"_sj, NameOf(attacker)), caption);
            if (attacker.aircraft <= 0) {
                WipeOut(*this, attacker, "%sは全ての航空機を失いました"_sj);
                return;
            }
        }
    }

    const auto antiAircraftCaption = MessageText("%s対空射撃"_sj, SideNameOf(target));
    ShowNotice(MessageText("%sによる対空射撃"_sj, NameOf(target)), antiAircraftCaption);
    const std::int32_t shotDown = CountHits(std::int64_t{target.aaDice} + 1, target.aaHit);
    ShowNotice(MessageText("%sは%sによる対空射撃で%dポイントの航空機を失いました。"_sj, NameOf(attacker),
                           NameOf(target), shotDown),
               antiAircraftCaption);
    attacker.aircraft -= shotDown;
    if (attacker.aircraft <= 0) {
        WipeOut(*this, attacker, "%sは全ての航空機を失いました。"_sj);
        return;
    }

    const auto damageCaption = MessageText("損害"_sj);
    const std::int32_t hits = CountHits(attacker.aircraft, 3);
    if (hits == 0) {
        ShowNotice(MessageText("%sへの損害は軽微です。"_sj, NameOf(target)), damageCaption);
    } else if (hits <= 3) {
        ShowNotice(MessageText("%sへ爆弾が命中しました。"_sj, NameOf(target)), damageCaption);
        AwardVictoryPoints(target, 1);
        target.hp = SaturatingAdd(target.hp, -20);
        if (RandomInRange(1, 6) >= 5) {
            ShowNotice(MessageText("%sが誘爆しました。"_sj, NameOf(target)), MessageText("追加損害"_sj));
            target.hp = SaturatingAdd(target.hp, -20);
        }
    } else {
        target.hp = SaturatingAdd(target.hp, -50);
        AwardVictoryPoints(target, 2);
        ShowNotice(MessageText(target.type == UnitType::Base ? "%sに大型爆弾が命中しました。"_sj
                                                             : "%sへ魚雷が命中しました。"_sj,
                               NameOf(target)),
                   damageCaption);
    }

    attacker.sorties = SaturatingAdd(attacker.sorties, 1);
    if (attacker.type != UnitType::Base) {
        if (attacker.sorties >= 2) {
            ShowNotice(MessageText("%sが空襲を2回したので撤退します。"_sj, NameOf(attacker)),
                       MessageText("損害確定"_sj));
            combat::WithdrawFromBoard(attacker);
        }
    } else {
        attacker.flags |= UnitFlag::Done;
        ShowNotice(MessageText("%sが空襲を行ったので行動済みになります。"_sj, NameOf(attacker)),
                   MessageText("基地行動終了"_sj));
    }

    // What the target is left with, bombs or no bombs.
    if (target.type == UnitType::Carrier && std::int64_t{target.hp} * 2 <= target.initialHp) {
        target.aircraft = 0;
        ShowNotice(MessageText("損傷により%sは全ての艦載機を失いました"_sj, NameOf(target)),
                   MessageText("%s撤退"_sj, SideNameOf(target)));
        target.returnTurn = g_turn + 1;
    }
    if (target.type != UnitType::Base) {
        combat::ApplyShipDamage(*this, target, combat::SinkingPoints::BeforeNotice);
    } else if (attacker.type != UnitType::Base) {
        // A base's aircraft can wear another base down but never take it.
        switch (combat::SuppressOrCapture(*this, target, attacker)) {
            case combat::BaseOutcome::Suppressed:
                AwardVictoryPoints(target, 1);
                break;
            case combat::BaseOutcome::Captured:
                AwardVictoryPoints(target, 3);
                break;
            case combat::BaseOutcome::Relieved:
            case combat::BaseOutcome::Unchanged:
                break;
        }
    }
}
