// Brings every static of the media back to its start-up value, for tests.
#pragma once

void ResetMediaStatics();

// The areas' resets.
void ResetMovieDialogStatics();
