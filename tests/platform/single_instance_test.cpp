#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each test gets a runtime folder of its own.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) previous_ = old;
        folder_ = std::filesystem::temp_directory_path() / ("quorvane-lock-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (previous_.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
        }
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::string previous_;
};

using Result = platform::InstanceLock::Result;

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    platform::InstanceLock first;
    platform::InstanceLock second;
    EXPECT_EQ(first.Acquire("Quorvane"), Result::Acquired);
    EXPECT_EQ(platform::InstanceLockPath("Quorvane"), (folder_ / "Quorvane.lock").string());
    EXPECT_EQ(second.Acquire("Quorvane"), Result::AlreadyRunning);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.Acquire("Other"), Result::Acquired);
    first.Release();
    platform::InstanceLock third;
    EXPECT_EQ(third.Acquire("Quorvane"), Result::Acquired);
}

TEST_F(SingleInstanceTest, AnotherProcessIsRefusedAndTheLockGoesWithItsHolder) {
    platform::InstanceLock lock;
    ASSERT_EQ(lock.Acquire("Quorvane"), Result::Acquired);
    const pid_t child = ::fork();
    if (child == 0) {
        platform::InstanceLock other;
        ::_exit(other.Acquire("Quorvane") == Result::AlreadyRunning ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SingleInstanceTest, AFolderThatCannotHoldTheLockLetsStartUpGoOn) {
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "missing" / "deeper").c_str(), 1);
    platform::InstanceLock lock;
    const Result result = lock.Acquire("QuorvaneLockTest");
    // The private fallback folder serves, or the lock is reported as failed;
    // never as held by another copy.
    EXPECT_NE(result, Result::AlreadyRunning);
}

}  // namespace
