#include "game_statics.h"

#include "game_frame.h"
#include "media/movie_dialog.h"
#include "platform/random.h"

void ResetGameStatics() {
    ResetGlobalsStatics();
    ResetRosterStatics();
    ResetStepStatics();
    ResetCpuStatics();
    ResetCombatStatics();
    ResetTargetSelectionStatics();
    ResetBoardStatics();
    ResetPlayerMoveStatics();
    ResetSceneStatics();
    g_game.ResetForTests();
    ResetMovieDialogStatics();
    platform::ResetRandom();
}
