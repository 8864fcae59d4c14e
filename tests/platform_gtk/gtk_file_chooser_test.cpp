#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gtk/gtk_file_chooser.h"

namespace {

using platform::gtk::CaseInsensitivePattern;
using platform::gtk::WithDefaultExtension;

TEST(GtkFileChooser, PatternsMatchWhateverTheCase) {
    EXPECT_EQ(CaseInsensitivePattern("*.snr"), "*.[sS][nN][rR]");
    EXPECT_EQ(CaseInsensitivePattern("a?1*"), "[aA]?1*");
}

TEST(GtkFileChooser, ATypedNameWithoutExtensionTakesTheDefaultOne) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "chooser-ext";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "both") << "";
    std::ofstream(folder / "both.txt") << "";
    std::ofstream(folder / "bare") << "";
    const std::string f = folder.string() + "/";
    EXPECT_EQ(WithDefaultExtension(f + "both", "txt"), f + "both.txt");
    EXPECT_EQ(WithDefaultExtension(f + "bare", "txt"), f + "bare");          // only the bare file exists
    EXPECT_EQ(WithDefaultExtension(f + "none", "txt"), f + "none.txt");      // neither: the default one
    EXPECT_EQ(WithDefaultExtension(f + "a.snr", "txt"), f + "a.snr");        // it has one
    EXPECT_EQ(WithDefaultExtension(f + "x.d/name", ""), f + "x.d/name");     // no default
    EXPECT_EQ(WithDefaultExtension(f + "x.d/name", "txt"), f + "x.d/name.txt");
    EXPECT_EQ(WithDefaultExtension(f + "ぁ.snr", "txt"), f + "ぁ.snr");  // UTF-8, not the game's text
    EXPECT_EQ(WithDefaultExtension(f + "x\xFF/n", "txt"), f + "x\xFF/n.txt");
    std::filesystem::remove_all(folder);
}

}  // namespace
