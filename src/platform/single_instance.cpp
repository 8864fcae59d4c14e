#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A folder only this user can change: a directory that belongs to the
// effective user and that neither the group nor others may write. Another
// user could otherwise hold the lock, or swap the lock file for a link.
bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    return !folder.empty() && folder[0] == '/' && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// $XDG_RUNTIME_DIR when it is private to the user.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && IsPrivateFolder(runtime) ? runtime : std::string();
}

// A folder of the user's own under the temporary folder ($TMPDIR, else /tmp),
// made when missing; empty when what stands there is not private.
std::string FallbackFolder() {
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    std::string folder = base + "/quorvane-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    // The folder itself, never a link somebody left in its place.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !IsPrivateFolder(folder)) return {};
    return folder;
}

std::string LockFileIn(const std::string& folder, const char* name) {
    if (folder.empty()) return {};
    return folder + "/" + (name != nullptr ? name : "") + ".lock";
}

// The lock file, opened without following a link; -1 with errno set.
int OpenLockFile(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

std::string InstanceLockPath(const char* name) {
    const std::string runtime = RuntimeFolder();
    return LockFileIn(runtime.empty() ? FallbackFolder() : runtime, name);
}

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const char* name) {
    Release();
    error_ = 0;
    // The runtime folder first; a lock file there that cannot be opened (a
    // link, say) sends every copy to the private fallback alike.
    path_ = LockFileIn(RuntimeFolder(), name);
    int fd = OpenLockFile(path_);
    if (fd < 0) {
        path_ = LockFileIn(FallbackFolder(), name);
        fd = OpenLockFile(path_);
    }
    if (fd < 0) {
        error_ = errno;
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        ::close(fd);
        return error_ == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
