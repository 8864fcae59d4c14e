// The state of target selection.
#pragma once

#include <cstdint>

// 0 collecting the candidates, 1 choosing among them.
extern std::int32_t g_targetSelectState;
