/*
 * Checks the path helpers against real files: slashes converted, names matched whatever their
 * case, and files opened through such names. The fixture builds a small tree and makes it the
 * working directory, which the relative paths in the tests depend on. Only the slash conversion
 * needs no files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/file_paths.h"

namespace {

namespace fs = std::filesystem;

class FilePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("file_paths_test_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Data" / "Sub");
        std::ofstream(root_ / "Data" / "Map.X") << "x";
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it goes back before the folder is
        // removed.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path root_;
    fs::path previous_;
};

TEST_F(FilePathsTest, BackslashesBecomeSlashes) {
    EXPECT_EQ(platform::ToHostPath("..\\data\\map.x"), "../data/map.x");
    EXPECT_EQ(platform::ToHostPath(nullptr), "");
}

TEST_F(FilePathsTest, FindsFilesWhateverTheCase) {
    EXPECT_EQ(platform::FindFile("Data\\Map.X"), "Data/Map.X");
    // The result carries the spelling on disk, not the one asked for.
    EXPECT_EQ(platform::FindFile("data\\map.x"), "Data/Map.X");
    EXPECT_EQ(platform::FindFile("DATA/MAP.x"), "Data/Map.X");
    EXPECT_EQ(platform::FindFile("data\\missing.x"), "");
    EXPECT_EQ(platform::FindFile("nowhere\\map.x"), "");
    EXPECT_EQ(platform::FindFile(""), "");
}

TEST_F(FilePathsTest, OpensForReadingAndWriting) {
    std::FILE* in = platform::OpenFile("data\\map.x", "rb");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    EXPECT_EQ(platform::OpenFile("data\\none.x", "rb"), nullptr);
    std::FILE* out = platform::OpenFile("Velkarin.dat", "wb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_TRUE(fs::exists(root_ / "Velkarin.dat"));
}

}  // namespace
