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
