#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test gets a runtime folder of its own.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) previous_ = old;
        const char* temporary = std::getenv("TMPDIR");
        if (temporary != nullptr) previousTemporary_ = temporary;
        folder_ = std::filesystem::temp_directory_path() / ("quorvane-lock-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "tmp");
        ::chmod(folder_.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        // The private fallback folder, under a temporary folder of the test's own.
        ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        Restore("XDG_RUNTIME_DIR", previous_);
        Restore("TMPDIR", previousTemporary_);
        std::filesystem::remove_all(folder_);
    }
    static void Restore(const char* name, const std::string& value) {
        if (value.empty()) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value.c_str(), 1);
        }
    }
    std::string FallbackLock() const {
        return (folder_ / "tmp" / ("quorvane-" + std::to_string(::geteuid())) / "Quorvane.lock").string();
    }

    std::filesystem::path folder_;
    std::string previous_;
    std::string previousTemporary_;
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

// The runtime folder holds the lock only when it belongs to the user and no
// one else may write it; otherwise the private folder under $TMPDIR does.
// (Root can change any folder's mode and owner, so these hold in CI too.)
TEST_F(SingleInstanceTest, OnlyAPrivateRuntimeFolderHoldsTheLock) {
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path& runtime);
        bool runtimeUsed;
        bool needsRoot;
    };
    const Case cases[] = {
        {"private", [](const std::filesystem::path&) {}, true, false},
        {"a link to a private folder",
         [](const std::filesystem::path& runtime) {
             std::filesystem::rename(runtime, runtime.string() + ".real");
             std::filesystem::create_directory_symlink(runtime.string() + ".real", runtime);
         },
         true, false},
        {"others may write it", [](const std::filesystem::path& runtime) { ::chmod(runtime.c_str(), 0777); }, false,
         false},
        {"the group may write it", [](const std::filesystem::path& runtime) { ::chmod(runtime.c_str(), 0770); },
         false, false},
        {"another user's", [](const std::filesystem::path& runtime) { ::chown(runtime.c_str(), 65534, 65534); },
         false, true},
        {"a regular file",
         [](const std::filesystem::path& runtime) {
             std::filesystem::remove(runtime);
             std::ofstream(runtime) << "x";
         },
         false, false},
        {"missing", [](const std::filesystem::path& runtime) { std::filesystem::remove(runtime); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a folder away
        const std::filesystem::path runtime = folder_ / "runtime";
        std::filesystem::remove_all(runtime);
        std::filesystem::remove_all(runtime.string() + ".real");
        std::filesystem::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        c.spoil(runtime);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

        platform::InstanceLock lock;
        EXPECT_EQ(lock.Acquire("Quorvane"), Result::Acquired);
        const std::string expected = c.runtimeUsed ? (runtime / "Quorvane.lock").string() : FallbackLock();
        EXPECT_EQ(lock.path(), expected);
        EXPECT_EQ(platform::InstanceLockPath("Quorvane"), expected);
        // A second copy finds the same lock, wherever it is.
        platform::InstanceLock second;
        EXPECT_EQ(second.Acquire("Quorvane"), Result::AlreadyRunning);
    }
}

// The lock file is never reached through a link: a link in its place is left
// alone, with what it points to, and the private folder holds the lock.
TEST_F(SingleInstanceTest, ALockFileThatIsALinkIsNotFollowed) {
    const std::filesystem::path target = folder_ / "victim";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder_ / "Quorvane.lock");
    platform::InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Quorvane"), Result::Acquired);
    EXPECT_EQ(lock.path(), FallbackLock());
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "Quorvane.lock"));
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

// With no folder that can hold it the lock fails with its reason, never as
// held by another copy.
TEST_F(SingleInstanceTest, ALockThatCannotBeMadeSaysWhy) {
    std::ofstream(folder_ / "file") << "x";
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "file" / "runtime").c_str(), 1);
    ::setenv("TMPDIR", (folder_ / "file").c_str(), 1);
    platform::InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Quorvane"), Result::Failed);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error(), 0);
}

}  // namespace
