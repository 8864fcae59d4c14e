#include "platform/gtk/gtk_file_chooser.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/gtk_window.h"
#include "platform/text_encoding.h"

namespace {

using platform::gtk::CaseInsensitivePattern;
using platform::gtk::WithDefaultExtension;

TEST(GtkFileChooser, PatternsMatchWhateverTheCase) {
    EXPECT_EQ(CaseInsensitivePattern("*.snr"), "*.[sS][nN][rR]");
    // Digits and wildcards are copied; a letter becomes a bracket pair.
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
    EXPECT_EQ(WithDefaultExtension(f + "bare", "txt"), f + "bare");       // only the bare file exists
    EXPECT_EQ(WithDefaultExtension(f + "none", "txt"), f + "none.txt");   // neither: the default one
    EXPECT_EQ(WithDefaultExtension(f + "a.snr", "txt"), f + "a.snr");     // it has one
    EXPECT_EQ(WithDefaultExtension(f + "x.d/name", ""), f + "x.d/name");  // no default
    EXPECT_EQ(WithDefaultExtension(f + "x.d/name", "txt"), f + "x.d/name.txt");
    EXPECT_EQ(WithDefaultExtension(f + "ぁ.snr", "txt"), f + "ぁ.snr");  // UTF-8, not the game's text
    EXPECT_EQ(WithDefaultExtension(f + "x\xFF/n", "txt"), f + "x\xFF/n.txt");
    std::filesystem::remove_all(folder);
}

// The open-file dialog driven as a user would: each choice is made in the
// real dialog and accepted; a warning that shows is read and closed.
class GtkOpenFileDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The chooser keeps its settings (its size, the sort order) in the
        // desktop's; here they stay in memory.
        g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "chooser-names-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    std::string Make(const std::string& relative) {
        const std::filesystem::path path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "";
        return path.string();
    }

    // Runs the dialog; chooses each of the paths in turn. The warnings shown
    // come back in `warnings`.
    bool Run(std::vector<std::string> choices, std::string& path, std::vector<std::string>& warnings) {
        struct Script {
            std::vector<std::string> choices;
            std::size_t next = 0;
            std::vector<std::string>* warnings;
            int ticks = 0;
            int acceptedAt = -1;  // the tick of the last accept not yet answered
        } script{std::move(choices), 0, &warnings};
        const guint source = g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Script*>(data);
                const bool overdue = ++s->ticks > 1500;  // 30 s: cancel rather than hang
                GList* toplevels = gtk_window_list_toplevels();
                GtkWidget* chooser = nullptr;
                GtkWidget* warning = nullptr;
                for (GList* w = toplevels; w != nullptr; w = w->next) {
                    GtkWidget* widget = GTK_WIDGET(w->data);
                    if (!gtk_widget_get_visible(widget)) continue;
                    if (GTK_IS_MESSAGE_DIALOG(widget)) warning = widget;
                    if (GTK_IS_FILE_CHOOSER_DIALOG(widget)) chooser = widget;
                }
                g_list_free(toplevels);
                if (warning != nullptr) {
                    gchar* text = nullptr;
                    g_object_get(warning, "text", &text, nullptr);
                    s->warnings->push_back(text != nullptr ? text : "");
                    g_free(text);
                    gtk_dialog_response(GTK_DIALOG(warning), GTK_RESPONSE_OK);
                    if (s->acceptedAt >= 0) ++s->next;
                    s->acceptedAt = -1;
                    return G_SOURCE_CONTINUE;
                }
                if (chooser == nullptr) return G_SOURCE_CONTINUE;
                if (s->next == s->choices.size() || overdue) {
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
                    return G_SOURCE_CONTINUE;
                }
                // A refusal shows at once; an accept the dialog did not act on
                // (its selection had gone by then, as a busy machine can make
                // happen) is made again, so that each choice is answered once.
                if (s->acceptedAt >= 0 && s->ticks - s->acceptedAt < 10) return G_SOURCE_CONTINUE;
                s->acceptedAt = -1;
                // The choice is made once the dialog has loaded its folder.
                const std::string& wanted = s->choices[s->next];
                gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), wanted.c_str());
                gchar* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
                const bool ready = selected != nullptr && wanted == selected;
                g_free(selected);
                if (ready) {
                    s->acceptedAt = s->ticks;
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
                }
                return G_SOURCE_CONTINUE;
            },
            &script);
        platform::OpenFileName request;
        char file[260] = "";
        char title[260] = "";
        request.file = file;
        request.fileSize = sizeof file;
        request.fileTitle = title;
        request.fileTitleSize = sizeof title;
        request.title = "t";
        request.filterName = "snr(*.txt)";
        request.filterPattern = "*.snr";
        request.flags = platform::OFN_FILEMUSTEXIST;
        request.defaultExtension = "txt";
        platform::gtk::GtkOpenFileDialog dialog;
        const bool chosen = dialog.ChooseFileToOpen(request, path);
        g_source_remove(source);
        return chosen;
    }

    std::filesystem::path folder_;
};

TEST_F(GtkOpenFileDialogTest, ANameTheGameCannotHoldIsRefusedWithAWarningAndTheDialogStaysOpen) {
    const std::string latin1 = Make("caf\xE9/a.snr");
    const std::string accented = Make("café/a.snr");
    const std::string backslash = Make("a\\b.snr");
    const std::string japanese = Make("作戦/第一.snr");
    std::string path;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Run({latin1, accented, backslash, japanese}, path, warnings));
    EXPECT_EQ(path, text::Utf8ToCp932(japanese));
    ASSERT_EQ(warnings.size(), 3u);
    const std::string refusal =
        "このファイル名は使用できません。\nファイル名とフォルダー名を確認してください。";
    EXPECT_EQ(warnings[0], folder_.string() + "/caf\xEF\xBF\xBD/a.snr\n" + refusal);
    EXPECT_EQ(warnings[1], accented + "\n" + refusal);
    EXPECT_EQ(warnings[2], backslash + "\n" + refusal);
}

}  // namespace
