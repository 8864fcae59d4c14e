// Writing a file whole or not at all: the new bytes go to a temporary file
// beside it, made fresh for the purpose, and take the file's place only once
// they are on disk. Neither the temporary nor the file is ever reached
// through a link somebody else left there.
#pragma once

#include <cstddef>

namespace platform {

enum class ReplaceResult {
    NotCreated,  // the temporary could not be made; nothing was written
    Failed,      // it was made but not completed or not put in place
    Replaced,
};

// Puts size bytes in the place of the file at the game path. The temporary is
// the file's name with ".new" after it, in the same folder; one left over by
// an earlier run is removed first (a link is removed, not followed). Only a
// regular file or a missing one is replaced: a link, a folder or any other
// kind of entry in the file's place is left as it is, and the write fails.
// A replaced file's permission bits, and its owner and group as far as this
// process may set them, carry over to the new one; a new file is made with
// the umask's mode. After any failure the file is as it was and the
// temporary is gone.
ReplaceResult ReplaceFile(const char* gamePath, const void* bytes, std::size_t size);

}  // namespace platform
