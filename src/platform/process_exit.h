// Ends the process at once with an exit code, without running the program's
// static destructors (the game relies on this where its media cannot start).
#pragma once

namespace platform {

[[noreturn]] void ExitProcess(unsigned exitCode);

}  // namespace platform
