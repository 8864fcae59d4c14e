// Brings every static of the game back to its start-up value, so that each
// test starts from a fresh game. Each area of the game keeps its own reset
// next to its data; ResetGameStatics calls them all.
#pragma once

void ResetGameStatics();

// The areas' resets.
void ResetGlobalsStatics();
void ResetRosterStatics();
void ResetStepStatics();
void ResetCpuStatics();
void ResetCombatStatics();
void ResetTargetSelectionStatics();
void ResetBoardStatics();
void ResetCursorStatics();
void ResetPlayerMoveStatics();
void ResetSceneStatics();
