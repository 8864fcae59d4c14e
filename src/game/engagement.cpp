#include <functional>

#include "combat.h"
#include "combat_rules.h"
#include "dice.h"
#include "game_frame.h"
#include "media/movie_dialog.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/start_values.h"

std::int32_t g_engagementState = 0;
std::int32_t g_engagementFrame = 0;

namespace {

enum EngagementStep : std::int32_t {
    kFacing = 0,
    kWait = 1,
    kResolution = 2,
    kSinkingWait = 3,
    kEnd = 4,
};

// Calls spent in the wait before the exchange, and in the sinking wait.
constexpr std::int32_t kWaitCalls = 31;
constexpr std::int32_t kSinkingCalls = 41;

// The engagement the machine has begun. When its caller leaves it unfinished
// (an end-phase command switches the game state under it), the next
// engagement, of another pair or in another phase, starts over from the
// facing step instead of going on from where the old one stopped.
struct EngagementKey {
    std::int32_t acting = -1;  // indices into g_units; -1 for a unit outside it
    std::int32_t target = -1;
    std::int32_t turn = 0;
    std::int32_t phase = 0;

    bool operator==(const EngagementKey&) const = default;
};
EngagementKey g_engagementKey;

// Set while a call is inside one of its boxes or the movie dialog, whose
// nested loops keep delivering timer ticks.
bool g_engagementBusy = false;

platform::StartValues s_engagementAtStart{g_engagementState, g_engagementFrame, g_engagementKey,
                                          g_engagementBusy};

class BusyScope {
public:
    BusyScope() { g_engagementBusy = true; }
    ~BusyScope() { g_engagementBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

std::int32_t IndexOf(const Unit& unit) {
    const std::less<const Unit*> before;
    if (before(&unit, g_units) || !before(&unit, g_units + kUnitCount)) return -1;
    return static_cast<std::int32_t>(&unit - g_units);
}

EngagementKey KeyOf(const Unit& acting, const Unit& target) {
    return {IndexOf(acting), IndexOf(target), g_turn, g_phase};
}

bool HoldsAircraft(const Unit& unit) { return unit.type == UnitType::Base || unit.type == UnitType::Carrier; }
bool CarriesGuns(const Unit& unit) {
    return unit.type == UnitType::Cruiser || unit.type == UnitType::Battleship;
}

void RestingFacing(Unit& unit) { unit.facing = SideOf(unit) == 0 ? 0 : 2; }

// Puts the units of an engagement left unfinished back at rest.
void ReleaseUnits(const EngagementKey& key) {
    for (const std::int32_t index : {key.acting, key.target}) {
        if (index < 0 || index >= kUnitCount) continue;
        Unit& unit = g_units[index];
        if (unit.presence == PresenceState::InCombat) unit.presence = PresenceState::OnBoard;
        RestingFacing(unit);
    }
}

// Both units turn towards each other; the columns decide whenever they differ.
void TurnToFace(Unit& acting, Unit& target) {
    if (acting.column == target.column) {
        const bool actingBelow = acting.row > target.row;
        acting.facing = actingBelow ? 0 : 2;
        target.facing = actingBelow ? 2 : 0;
    } else if (acting.column > target.column) {
        acting.facing = 1;
        target.facing = 3;
    } else {
        acting.facing = 3;
        target.facing = 1;
    }
}

MovieClip AirStrikeClip(const Unit& striker) {
    return striker.type == UnitType::Carrier ? MovieClip::CarrierStrike : MovieClip::BaseStrike;
}

// A ship whose return turn lies ahead leaves the board; a base stays and its
// return turn is brought to the present.
void ParkIfAway(Unit& unit) {
    if (unit.type == UnitType::Base) {
        unit.returnTurn = g_turn;
    } else if (unit.returnTurn > g_turn) {
        const std::int32_t cell = unit.flags == 0 ? kOffBoardJapan : kOffBoardAllies;
        unit.column = cell;
        unit.row = cell;
    }
}

// The exchange of strikes of one engagement, resolved within one call.
class Exchange {
public:
    Exchange(GameFrame& game, Unit& acting, Unit& target, platform::InstanceHandle instance,
             platform::WindowHandle window)
        : game_(game), acting_(acting), target_(target), instance_(instance), window_(window) {}

    void Run() {
        acting_.presence = PresenceState::OnBoard;
        target_.presence = PresenceState::OnBoard;
        if (target_.aircraft > 0 && HoldsAircraft(target_)) {
            TargetStrikesByAir();
        } else if (CarriesGuns(target_)) {
            TargetFires();
        }
        ActingAnswers();
        ParkIfAway(acting_);
        ParkIfAway(target_);
    }

private:
    void Movie(MovieClip clip) { PlayMovieModal(instance_, window_, game_.m_moviePlayer, clip); }

    MessageText SurpriseCaption() const { return MessageText("%s奇襲"_sj, SideNameOf(acting_)); }

    void TargetStrikesByAir() {
        // Side 1 may catch the defender's aircraft on the ground, twice a
        // game at most, from the third turn on.
        bool surprised = false;
        if (acting_.flags == 1 && g_turn >= 3 && g_airSurpriseCount < 2) {
            surprised = RandomInRange(1, 6) < 4;
            ++g_airSurpriseCount;
        }
        // A gun ship closing on a base by night is never struck at all.
        if (CarriesGuns(acting_) && target_.type == UnitType::Base && RandomInRange(1, 6) < 4) {
            combat::ShowNotice(MessageText("%sが夜間移動に成功しました。"_sj, combat::NameOf(acting_)),
                               MessageText("夜間移動"_sj));
            return;
        }
        if (surprised) {
            combat::ShowNotice(MessageText("敵機直上、急降下する。"_sj), SurpriseCaption());
            Movie(AirStrikeClip(target_));
            return;
        }
        platform::ShowMessageBox(
            window_, MessageText("%sの航空攻撃が開始されます。"_sj, combat::NameOf(target_)).c_str(),
            MessageText("航空攻撃"_sj).c_str(), platform::MB_OK);
        Movie(AirStrikeClip(target_));
        game_.ResolveAirStrike(acting_, target_);
    }

    void TargetFires() {
        if (acting_.flags == 0 && g_gunSurpriseUsed == 0) {
            const int answer =
                platform::ShowMessageBox(nullptr, MessageText("砲戦で奇襲を行いますか？"_sj).c_str(),
                                         MessageText("砲撃"_sj).c_str(), platform::MB_YESNO);
            if (answer == platform::IDYES) {
                Movie(MovieClip::GunBattle);
                g_gunSurpriseUsed = 1;
                combat::ShowNotice(MessageText("%sが奇襲します。"_sj, combat::NameOf(acting_)),
                                   SurpriseCaption());
                return;
            }
        } else if (acting_.flags == 1 && g_gunSurpriseUsed == 1 && RandomInRange(1, 6) < 4) {
            // Side 1 answers a surprise with one of its own, which gives side 0
            // its chance back.
            Movie(MovieClip::CarrierStrike);
            g_gunSurpriseUsed = 0;
            combat::ShowNotice(MessageText("%sの奇襲を受けました。"_sj, combat::NameOf(acting_)),
                               SurpriseCaption());
            return;
        }
        AnnounceGunfire(target_);
        game_.ResolveGunnery(acting_, target_);
    }

    void ActingAnswers() {
        if (acting_.aircraft > 0 && HoldsAircraft(acting_)) {
            combat::ShowNotice(MessageText("%sの航空攻撃が開始されます。"_sj, combat::NameOf(acting_)),
                               MessageText("航空攻撃"_sj));
            Movie(AirStrikeClip(acting_));
            game_.ResolveAirStrike(target_, acting_);
        } else if (acting_.type != UnitType::Carrier) {
            // A base without aircraft left answers with its guns.
            AnnounceGunfire(acting_);
            game_.ResolveGunnery(target_, acting_);
        }
    }

    void AnnounceGunfire(const Unit& shooter) {
        combat::ShowNotice(MessageText("%sの砲撃戦が開始されます。"_sj, combat::NameOf(shooter)),
                           MessageText("砲撃"_sj));
        Movie(MovieClip::GunBattle);
    }

    GameFrame& game_;
    Unit& acting_;
    Unit& target_;
    platform::InstanceHandle instance_;
    platform::WindowHandle window_;
};

void Restart() {
    g_engagementState = kFacing;
    g_engagementFrame = 0;
    g_engagementKey = {};
}

}  // namespace

std::int32_t GameFrame::RunEngagement(Unit& acting, Unit& target, platform::InstanceHandle instance,
                                      platform::WindowHandle window, unsigned /*message*/,
                                      platform::WParam /*wParam*/, platform::LParam /*lParam*/) {
    // A tick that arrives while one of this engagement's boxes or its movie is
    // open waits for that call to come back.
    if (g_engagementBusy) return StepResult::Busy;
    const BusyScope busy;

    const bool underWay = g_engagementState > kFacing && g_engagementState <= kEnd;
    if (underWay && !(g_engagementKey == KeyOf(acting, target))) {
        ReleaseUnits(g_engagementKey);
        Restart();
    }

    ++g_engagementFrame;
    switch (g_engagementState) {
        case kFacing:
            if (acting.type != UnitType::Base) acting.presence = PresenceState::InCombat;
            if (target.type != UnitType::Base) target.presence = PresenceState::InCombat;
            TurnToFace(acting, target);
            g_engagementKey = KeyOf(acting, target);
            g_engagementState = kWait;
            g_engagementFrame = 0;
            return StepResult::Busy;
        case kWait:
            if (g_engagementFrame >= kWaitCalls) {
                g_engagementState = kResolution;
                g_engagementFrame = 0;
            }
            return StepResult::Busy;
        case kResolution:
            Exchange(*this, acting, target, instance, window).Run();
            if (acting.presence == PresenceState::Sinking || target.presence == PresenceState::Sinking) {
                g_engagementState = kSinkingWait;
                g_engagementFrame = 0;
            } else {
                g_engagementState = kEnd;
            }
            return StepResult::Busy;
        case kSinkingWait:
            for (Unit* unit : {&acting, &target}) {
                if (unit->presence != PresenceState::Sinking) continue;
                ++unit->animFrame;
                if (g_engagementFrame >= kSinkingCalls) {
                    unit->presence = PresenceState::Absent;
                    unit->animFrame = 0;
                }
            }
            if (g_engagementFrame >= kSinkingCalls) g_engagementState = kEnd;
            return StepResult::Busy;
        case kEnd:
            RestingFacing(acting);
            RestingFacing(target);
            Restart();
            return StepResult::Done;
        default:
            Restart();
            return StepResult::Done;
    }
}

void ResetCombatStatics() { s_engagementAtStart.Restore(); }
