/*
 * Releases the renderer's global resources through a temporary, then restores the camera angles.
 */
#include "render/render_statics.h"

#include "render/renderer.h"

void ResetRenderStatics() {
    Renderer renderer;
    renderer.ReleaseGraphics();
    renderer.ReleaseInput();
    ResetCameraStatics();
}
