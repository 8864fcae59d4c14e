// The order of the reinforcement list.
#pragma once

#include <cstdint>

#include "game/unit.h"

// b's score minus a's: negative when a comes first, so the list sorts by
// descending score.
std::int32_t CompareByScore(const ReinforcementEntry& a, const ReinforcementEntry& b);

// Sorts the list by CompareByScore. Entries of equal score keep the order they
// had before the sort (the sort is stable), so the filled entries, which the
// set-up puts first, stay ahead of the empty ones whenever both score alike.
// It works in place and allocates nothing.
void SortByScore(ReinforcementEntry (&entries)[kReinforcementSlots]);

// Scores every entry for a call of this side in this turn and sorts the list
// by those scores, as each call of the reinforcements does before it places
// anyone. The order it leaves depends on the list, the side and the turn
// alone, never on the units.
void RankReinforcements(ReinforcementEntry (&entries)[kReinforcementSlots], std::int32_t side, std::int32_t turn);
