/*
 * Settles one bombardment: a single die decides hit or miss, a hit costs the target hit points
 * before its type picks the follow-up, and the shooter then leaves the board, except a refused
 * carrier, which returns early and stays.
 */
#include "combat.h"
#include "combat_rules.h"
#include "dice.h"
#include "game_frame.h"
#include "platform/cp932_literal.h"
#include "saturating.h"

using combat::NameOf;
using combat::ShowNotice;

void GameFrame::ResolveGunnery(Unit& target, Unit& shooter) const {
    const auto missCaption = MessageText("%s砲撃失敗"_sj, SideNameOf(shooter));

    // A carrier has no guns to speak of: the attack is refused outright.
    if (shooter.type == UnitType::Carrier) {
        ShowNotice(MessageText("%sの砲撃は敵が機動部隊なので無効です。"_sj, NameOf(shooter)), missCaption);
        return;
    }

    // With toHit 4, rolls of 4, 5 and 6 hit; a higher toHit means a poorer shot.
    if (RandomInRange(1, 6) >= shooter.toHit) {
        AwardVictoryPoints(target, 1);
        ShowNotice(MessageText("%sの砲撃は命中しました"_sj, NameOf(shooter)),
                   MessageText("%s砲撃命中"_sj, SideNameOf(shooter)));
        target.hp = SaturatingAdd(target.hp, -50);
        // A second die, rolled only after a hit, adds fire damage on 5 or 6: 60 hit points fall to
        // 10, then to -10.
        if (RandomInRange(1, 6) >= 5) {
            ShowNotice(MessageText("%sで大火災。"_sj, NameOf(target)), MessageText("追加損害"_sj));
            target.hp = SaturatingAdd(target.hp, -20);
        }
        if (target.type != UnitType::Base) {
            combat::ApplyShipDamage(*this, target, combat::SinkingPoints::AfterNotice);
        } else {
            combat::SuppressOrCapture(*this, target, shooter);
        }
    } else {
        ShowNotice(MessageText("%sの砲撃ははずれました"_sj, NameOf(shooter)), missCaption);
    }

    // Hit or miss, whoever fired (a base as well) leaves the board.
    ShowNotice(MessageText("%sが砲撃を行ったので撤退します。"_sj, NameOf(shooter)), MessageText("撤退"_sj));
    combat::WithdrawFromBoard(shooter);
}
