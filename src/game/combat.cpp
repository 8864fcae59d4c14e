#include "combat.h"

#include "platform/cp932_literal.h"

const char* const g_sideNames[2] = {"日本軍"_sj, "連合軍"_sj};

const char* SideNameOf(const Unit& unit) { return g_sideNames[SideOf(unit) == 0 ? 0 : 1]; }
