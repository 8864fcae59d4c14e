#include "combat.h"
#include "game_frame.h"

std::int32_t g_engagementState = 0;
std::int32_t g_engagementFrame = 0;

std::int32_t GameFrame::RunEngagement(Unit& /*acting*/, Unit& /*target*/, platform::InstanceHandle /*instance*/,
                                      platform::WindowHandle /*window*/, unsigned /*message*/,
                                      platform::WParam /*wParam*/, platform::LParam /*lParam*/) {
    return 1;
}

void ResetCombatStatics() {
    g_engagementState = 0;
    g_engagementFrame = 0;
}
