/*
 * Opens and reads regular files with every read bounded by a limit from the caller. OpenRegular is
 * the shared gate: the reading functions get their descriptor from it and close it themselves,
 * except OpenRegularFile, which hands it to a stdio stream. ReadFully does the direct reads, while
 * ReadCapped and CloseCapped serve that stream.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// A descriptor of the regular file at path, blocking reads; -1 when the path
// names no regular file, and then *missing (when asked) tells whether nothing
// at all stands there. The open itself must not wait: a FIFO would block it
// until a writer came.
int OpenRegular(const std::string& path, bool* missing = nullptr) {
    if (missing != nullptr) *missing = path.empty();
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A link to nothing also gives ENOENT; other errors, such as denied permission, leave
        // *missing false.
        if (missing != nullptr) *missing = errno == ENOENT;
        return -1;
    }
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    // The type is checked on the open descriptor, not the path, so the object tested is the one
    // read. O_NONBLOCK was needed only for the open and is cleared here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to size bytes, as many as the file gives; -1 on an error.
long ReadFully(int fd, unsigned char* out, std::size_t size) {
    std::size_t done = 0;
    // One read may give fewer bytes than asked, so it repeats until size is reached or the file
    // ends.
    while (done < size) {
        const ssize_t got = ::read(fd, out + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

// The stream of OpenRegularFile: the descriptor and what may still be read.
struct CappedFile {
    int fd;
    std::uint64_t left;
};

// The stream's read hook: 0 means end, -1 an error. With left at 10 and a 4096-byte request it
// asks for 10; once those have come, the next call returns 0.
ssize_t ReadCapped(void* cookie, char* buffer, std::size_t size) {
    auto* file = static_cast<CappedFile*>(cookie);
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, file->left));
    if (wanted == 0) return 0;
    ssize_t got;
    do {
        got = ::read(file->fd, buffer, wanted);
    } while (got < 0 && errno == EINTR);
    if (got > 0) file->left -= static_cast<std::uint64_t>(got);
    return got;
}

// Closes the descriptor and frees the cookie; runs on fclose, or directly when no stream could be
// made.
int CloseCapped(void* cookie) {
    auto* file = static_cast<CappedFile*>(cookie);
    const int result = ::close(file->fd);
    delete file;
    return result;
}

}  // namespace

bool IsRegularFile(const std::string& hostPath) {
    const int fd = OpenRegular(hostPath);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::FILE* OpenRegularFile(const std::string& hostPath, std::uint64_t maxBytes) {
    const int fd = OpenRegular(hostPath);
    if (fd < 0) return nullptr;
    auto* cookie = new CappedFile{fd, maxBytes};
    cookie_io_functions_t functions{};
    // With no seek hook the stream can only be read forwards.
    functions.read = ReadCapped;
    functions.close = CloseCapped;
    std::FILE* file = ::fopencookie(cookie, "rb", functions);
    if (file == nullptr) CloseCapped(cookie);
    return file;
}

long ReadRegularFile(const std::string& hostPath, void* buffer, std::size_t capacity, bool* more) {
    std::size_t count = 0;
    if (ReadFileStart(hostPath, buffer, capacity, &count, more) != FileRead::Read) return -1;
    return static_cast<long>(count);
}

FileRead ReadFileStart(const std::string& hostPath, void* buffer, std::size_t capacity, std::size_t* count,
                       bool* more) {
    if (count != nullptr) *count = 0;
    if (more != nullptr) *more = false;
    bool missing = false;
    const int fd = OpenRegular(hostPath, &missing);
    if (fd < 0) return missing ? FileRead::Missing : FileRead::Unreadable;
    // A null buffer is accepted only with capacity 0, which still lets the caller learn through
    // more whether the file has content.
    long read = buffer != nullptr || capacity == 0 ? ReadFully(fd, static_cast<unsigned char*>(buffer), capacity) : -1;
    if (read >= 0 && more != nullptr) {
        unsigned char next = 0;
        // Probes one byte past capacity: with capacity 4, a 4-byte file gives false and a 5-byte
        // file true.
        const long extra = ReadFully(fd, &next, 1);
        if (extra < 0) read = -1;
        *more = extra > 0;
    }
    ::close(fd);
    if (read < 0) return FileRead::Unreadable;
    if (count != nullptr) *count = static_cast<std::size_t>(read);
    return FileRead::Read;
}

// Needs no read permission on the file, so it can be true where IsRegularFile is false.
bool HoldsRegularFile(const std::string& hostPath) {
    struct stat info {};
    return !hostPath.empty() && ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadWholeRegularFile(const std::string& hostPath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const int fd = OpenRegular(hostPath);
    if (fd < 0) return false;
    // Grows as the file gives bytes, never past the cap and one byte more.
    struct stat info {};
    // The reported size only guides the reservation; the loop below decides how much is read.
    const std::uint64_t hinted = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(hinted, maxBytes) + 1));
    bool ok = true;
    unsigned char chunk[64 * 1024];
    // Reads up to one byte over the cap to tell a full file from an oversized one. With maxBytes
    // 10, a 10-byte file ends at 10 and passes, while a longer one reaches 11 and is refused.
    while (ok && bytes.size() <= maxBytes) {
        const std::size_t room = std::min(sizeof chunk, maxBytes + 1 - bytes.size());
        const long got = ReadFully(fd, chunk, room);
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    // Failure leaves bytes empty, never partly filled.
    if (!ok || bytes.size() > maxBytes) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace platform
