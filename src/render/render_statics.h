// Brings every static of the renderer back to its start-up value, for tests:
// the device's resources released through the renderer, the camera's angles
// as the program starts.
#pragma once

void ResetRenderStatics();

// The areas' resets.
void ResetCameraStatics();
