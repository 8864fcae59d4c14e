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
    // Made here and now, or not at all: never an entry that already exists,
    // never through a link (the mode is fopen's, as the umask leaves it).
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return ReplaceResult::NotCreated;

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
