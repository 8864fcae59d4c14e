#include "platform/gl/rendering_threads.h"

#include <cstdlib>

namespace platform::gl {

void ChooseRenderingThreads() {
    // One frame of the 3D view is a few thousand triangles over one window:
    // on llvmpipe a pool of rendering threads (one a core by default) costs
    // more CPU in waking and handing over tiles than it saves, even on an
    // empty frame, and the calling thread alone draws a full board well
    // inside the 22 ms tick.
    setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace platform::gl
