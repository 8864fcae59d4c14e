/*
 * Forwards to three resets, each defined beside the statics it restores.
 */
#include "app/app_statics.h"

void ResetAppStatics() {
    ResetEntryStatics();
    ResetMainWindowStatics();
    ResetSaveFileStatics();
}
