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

private:
    int fd_ = -1;
};

// The lock file of a name: "<name>.lock" in $XDG_RUNTIME_DIR, or in a folder
// of the user's own under the temporary folder when that is not set.
std::string InstanceLockPath(const char* name);

}  // namespace platform
