// What the import tests share: a fresh program with the box and chooser
// doubles in place, and a temporary folder to lay scenario folders out in.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/cp932.h"
#include "fakes/fake_file_chooser.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_window_caption.h"
#include "import/import_statics.h"
#include "import/scenario_import.h"
#include "support/game_test.h"

class ImportTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "import-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        GameTest::TearDown();
    }

    // Writes a file under the temporary folder, making its folders; returns its path.
    std::string Write(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

    // The boxes shown, as (text, caption) pairs.
    std::vector<std::pair<std::string, std::string>> Boxes() const {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const fakes::RecordedBox& box : boxes_.boxes()) shown.emplace_back(box.text, box.caption);
        return shown;
    }
    int SetBlocks() const {
        int count = 0;
        for (const ImportBlock& block : g_importBlocks) count += block.isSet;
        return count;
    }

    fakes::FakeMessageBox boxes_;
    std::filesystem::path root_;
};
