#include "game_statics.h"

#include "game_frame.h"
#include "platform/random.h"

void ResetGameStatics() {
    ResetGlobalsStatics();
    ResetRosterStatics();
    g_game.ResetForTests();
    platform::ResetRandom();
}
