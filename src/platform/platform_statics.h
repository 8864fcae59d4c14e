// Brings the layer's own state back to its start-up values, for tests: the
// random generator. The installed services stay as they are; each double
// installs and removes itself.
#pragma once

namespace platform {

void ResetPlatformStatics();

// The areas' resets.
void ResetRandom();

}  // namespace platform
