/*
 * Ends the process, flushing the open C output streams first because _Exit may discard buffered
 * text.
 */
#include "process_exit.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ExitProcess(unsigned exitCode) {
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode));
}

}  // namespace platform
