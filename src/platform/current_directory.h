// The process's current folder as the game asks for it: code page 932 bytes
// in a buffer of the caller's size.
#pragma once

namespace platform {

// GetCurrentDirectoryA: on success the length written, without the NUL; when
// the buffer is too small, the size it would need (NUL included) and nothing
// written; 0 on failure.
unsigned GetCurrentDirectory(unsigned bufferSize, char* buffer);

}  // namespace platform
