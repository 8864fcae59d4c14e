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
    ResetImportStatics();
    g_game.ResetForTests();
    g_movieIndex = 0;
    g_movieMessageCount = 0;
    g_moviePlayer = nullptr;
    platform::ResetRandom();
}
