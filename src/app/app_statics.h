// Brings every static of the shell back to its start-up value, for tests: the
// main window's, the save file's, and the entry's single-instance lock, let go.
#pragma once

void ResetAppStatics();

// The areas' resets.
void ResetEntryStatics();
void ResetMainWindowStatics();
void ResetSaveFileStatics();
