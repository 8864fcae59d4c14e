// How many threads Mesa's software renderer draws with, chosen before the
// GL driver loads.
#pragma once

namespace platform::gl {

// Sets LP_NUM_THREADS to the count this program runs best with, unless the
// user has set it. Mesa's llvmpipe reads it when the driver loads; with a
// hardware driver it means nothing.
void ChooseRenderingThreads();

}  // namespace platform::gl
