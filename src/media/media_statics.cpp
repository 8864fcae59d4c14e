/*
 * Restores the media's statics by calling the movie dialog's reset.
 */
#include "media/media_statics.h"

void ResetMediaStatics() { ResetMovieDialogStatics(); }
