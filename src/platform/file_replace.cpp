#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "file_paths.h"

namespace platform {
namespace {

bool WriteFully(int fd, const unsigned char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Whether the entry at path, not followed if it is a link, may be replaced:
// a regular file or nothing at all.
bool MayReplace(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

// The folder of a path, for making the rename durable.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Gives the new file what the one it replaces had: its owner and group where
// this process may set them (the group alone when the owner cannot be), then
// its permission bits, which a change of owner may have cleared.
void TakeOverAccess(int fd, const struct stat& previous) {
    if (::fchown(fd, previous.st_uid, previous.st_gid) != 0) {
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), previous.st_gid));
    }
    static_cast<void>(::fchmod(fd, previous.st_mode & 07777));
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplaceResult ReplaceFile(const char* gamePath, const void* bytes, std::size_t size) {
    const std::string target = ToHostPath(gamePath);
    if (target.empty() || (bytes == nullptr && size != 0)) return ReplaceResult::NotCreated;
    const std::string temporary = target + ".new";

    // Whatever an earlier run (or anyone else) left under the temporary's name
    // goes; unlink removes a link itself and never what it points to.
    ::unlink(temporary.c_str());
    // The file being replaced, when there is one; the new one takes over its
    // access, and until then is the owner's alone.
    struct stat previous {};
    const bool replacing = ::lstat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);
    // Made here and now, or not at all: never an entry that already exists,
    // never through a link (a first file's mode is fopen's, as the umask
    // leaves it).
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing ? 0600 : 0666);
    if (fd < 0) return ReplaceResult::NotCreated;
    if (replacing) TakeOverAccess(fd, previous);

    bool ok = WriteFully(fd, static_cast<const unsigned char*>(bytes), size);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && MayReplace(target) && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return ReplaceResult::Failed;
    }
    SyncFolder(FolderOf(target));
    return ReplaceResult::Replaced;
}

}  // namespace platform
