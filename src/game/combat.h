// What gunnery, air strikes and the engagement share: the side names of their
// captions and the engagement's sub-state.
#pragma once

#include <cstdint>

#include "game/unit.h"

// The side names of combat captions, code page 932: 0 "日本軍", 1 "連合軍".
extern const char* const g_sideNames[2];

// The side name of a unit's side bits; a side bit pattern other than 0 is
// named as side 1.
const char* SideNameOf(const Unit& unit);

// The engagement's sub-state (0 facing, 1 wait, 2 resolution, 3 sinking wait,
// 4 end) and its call counter.
extern std::int32_t g_engagementState;
extern std::int32_t g_engagementFrame;
