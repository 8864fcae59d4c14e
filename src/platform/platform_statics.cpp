/*
 * Resets the layer's state by calling ResetRandom, which is defined beside the generator.
 */
#include "platform/platform_statics.h"

namespace platform {

void ResetPlatformStatics() { ResetRandom(); }

}  // namespace platform
