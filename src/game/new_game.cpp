// A new game: the cursor in the middle of the board, the units from the
// set-up table, and the background music looping on a performance of its own.
#include "game_frame.h"

void GameFrame::StartNewGame() {
    g_cursorColumn = 8;
    g_cursorRow = 8;
    SetupUnits();
}
