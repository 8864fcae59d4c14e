/*
 * Calls the reset of each area in turn, then the game object's, which also tears down its media.
 */
#include "game_statics.h"

#include "game_frame.h"

void ResetGameStatics() {
    ResetGlobalsStatics();
    ResetRosterStatics();
    ResetStepStatics();
    ResetCpuStatics();
    ResetCombatStatics();
    ResetTargetSelectionStatics();
    ResetBoardStatics();
    ResetCursorStatics();
    ResetPlayerMoveStatics();
    ResetSceneStatics();
    g_game.ResetForTests();
}
