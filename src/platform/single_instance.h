// The single-instance lock: a named lock that one process of the user holds
// for as long as it runs. A lock file in the user's runtime folder, locked
// with flock, so it goes with the process however the process ends.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
public:
    enum class Result {
        Acquired,        // this process now holds it
        AlreadyRunning,  // another process of the user holds it
        Failed,          // the lock file could not be made
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const char* name);
    void Release();
    bool held() const { return fd_ >= 0; }
    // The lock file the last Acquire used or tried, and the error (errno) it
    // met; 0 when it met none.
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    int fd_ = -1;
    std::string path_;
    int error_ = 0;
};

// The lock file of a name: "<name>.lock" in $XDG_RUNTIME_DIR when that folder
// belongs to the user and nobody else may write it; otherwise in a folder of
// the user's own under the temporary folder ($TMPDIR, else /tmp), which must
// be private alike. Empty when neither is. The lock file is never reached
// through a link: where it is one, the fallback folder holds the lock.
std::string InstanceLockPath(const char* name);

}  // namespace platform
