/*
 * Chains the library resets; the platform layer's comes last because the shell's reset still
 * releases a platform lock.
 */
#include "app/program_statics.h"

#include "app/app_statics.h"
#include "game/game_statics.h"
#include "import/import_statics.h"
#include "media/media_statics.h"
#include "platform/platform_statics.h"
#include "render/render_statics.h"

void ResetProgramStatics() {
    ResetAppStatics();
    ResetImportStatics();
    ResetRenderStatics();
    ResetGameStatics();
    ResetMediaStatics();
    platform::ResetPlatformStatics();
}
