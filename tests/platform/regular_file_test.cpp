#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "support/entry_kinds.h"

namespace {

using fakes::EntryKind;

class RegularFileTest : public ::testing::Test {
protected:
    fakes::TemporaryFolder folder_;
    fakes::Watchdog watchdog_;
};

constexpr EntryKind kKinds[] = {EntryKind::Missing,       EntryKind::Regular,      EntryKind::Folder,
                                EntryKind::Fifo,          EntryKind::LinkToRegular, EntryKind::LinkToFifo,
                                EntryKind::LinkToDevice, EntryKind::DanglingLink};

// Every way in reads a regular file, through a link as well, and takes
// anything else as no file at once: nothing blocks on a FIFO, nothing reads
// /dev/zero for ever.
TEST_F(RegularFileTest, OnlyRegularFilesAreReadAndNothingElseBlocks) {
    for (const EntryKind kind : kKinds) {
        SCOPED_TRACE(fakes::KindName(kind));
        const std::string path = fakes::MakeEntryIn(folder_.path(), kind, "", "abcdef");
        const bool readable = fakes::IsReadable(kind);

        EXPECT_EQ(platform::IsRegularFile(path), readable);

        std::FILE* file = platform::OpenRegularFile(path, 100);
        EXPECT_EQ(file != nullptr, readable);
        if (file != nullptr) std::fclose(file);
        std::FILE* found = platform::OpenFile(path.c_str(), "rb");
        EXPECT_EQ(found != nullptr, readable);
        if (found != nullptr) std::fclose(found);

        char buffer[16] = {};
        EXPECT_EQ(platform::ReadRegularFile(path, buffer, sizeof buffer), readable ? 6 : -1);
        // Only nothing at all, or a link to nothing, reads as missing.
        std::size_t count = 99;
        const bool missing = kind == EntryKind::Missing || kind == EntryKind::DanglingLink;
        EXPECT_EQ(platform::ReadFileStart(path, buffer, sizeof buffer, &count),
                  readable  ? platform::FileRead::Read
                  : missing ? platform::FileRead::Missing
                            : platform::FileRead::Unreadable);
        EXPECT_EQ(count, readable ? 6u : 0u);
        EXPECT_EQ(platform::HoldsRegularFile(path), readable);

        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(platform::ReadWholeRegularFile(path, 100, bytes), readable);
        EXPECT_EQ(bytes.size(), readable ? 6u : 0u);
    }
}

// Each reader stops at its cap: the stream reads as ended there, a read of the
// file's start says whether more follows, a whole file beyond the cap is
// refused.
TEST_F(RegularFileTest, ReadsStopAtTheirCap) {
    const std::string path = fakes::MakeEntryIn(folder_.path(), EntryKind::Regular, "", "abcdef");

    std::FILE* file = platform::OpenRegularFile(path, 4);
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(std::getc(file), EOF);
    std::fclose(file);

    struct Case {
        std::size_t capacity;
        long read;
        bool more;
    };
    for (const Case& c : {Case{4, 4, true}, Case{6, 6, false}, Case{10, 6, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.capacity);
        char buffer[16] = {};
        bool more = !c.more;
        EXPECT_EQ(platform::ReadRegularFile(path, buffer, c.capacity, &more), c.read);
        EXPECT_EQ(more, c.more);
    }

    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(platform::ReadWholeRegularFile(path, 5, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(platform::ReadWholeRegularFile(path, 6, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");
}

}  // namespace
