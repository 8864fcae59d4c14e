#include "platform/gtk/gtk_file_chooser.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/gtk/gtk_window.h"
#include "platform/path_split.h"
#include "platform/text_encoding.h"

namespace platform::gtk {
namespace {

bool IsFile(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) != FALSE; }

// Empty pieces are dropped and null counts as an empty list: "*.a;;*.b;" gives "*.a" and "*.b".
std::vector<std::string> SplitPatterns(const char* patterns) {
    std::vector<std::string> list;
    std::string current;
    for (const char* p = patterns != nullptr ? patterns : ""; *p != '\0'; ++p) {
        if (*p == ';') {
            if (!current.empty()) list.push_back(current);
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    if (!current.empty()) list.push_back(current);
    return list;
}

// The files the offered name may stand for, most likely first: the name
// itself, with the default extension, with the filter's extensions.
std::vector<std::string> OfferedCandidates(const std::string& folder, const std::string& name,
                                           const OpenFileName& request) {
    const std::string base = std::string(folder) + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
    std::vector<std::string> candidates = {base};
    if (request.defaultExtension != nullptr && request.defaultExtension[0] != '\0') {
        candidates.push_back(base + "." + request.defaultExtension);
    }
    for (const std::string& pattern : SplitPatterns(request.filterPattern)) {
        // Only a plain "*.ext" pattern names an extension. The search starts at 1 to pass over the
        // leading star, so "*.snr" adds base + ".snr" while "*.*" adds nothing.
        if (pattern.rfind("*.", 0) == 0 && pattern.find_first_of("*?[", 1) == std::string::npos) {
            candidates.push_back(base + pattern.substr(1));
        }
    }
    return candidates;
}

// Where the file's name starts in a path of this system: after its last '/',
// a byte that never stands inside a UTF-8 character.
std::size_t NameStart(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// A warning over the chooser about the file chosen: its path (shown even when
// its bytes are not UTF-8), what is wrong and what to do, a line each.
void ShowRefusal(GtkWindow* parent, const std::string& hostPath, const char* problem) {
    gchar* shown = g_filename_display_name(hostPath.c_str());
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK,
                                            "%s\n%s", shown, problem);
    g_free(shown);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

}  // namespace

std::string CaseInsensitivePattern(const std::string& pattern) {
    std::string glob;
    for (const char c : pattern) {
        // Only ASCII letters become a bracket pair; wildcards, dots, digits and other bytes are
        // copied as they are.
        if (g_ascii_isalpha(c)) {
            glob += '[';
            glob += g_ascii_tolower(c);
            glob += g_ascii_toupper(c);
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

std::string WithDefaultExtension(const std::string& path, const char* extension) {
    if (extension == nullptr || extension[0] == '\0') return path;
    const std::size_t nameStart = NameStart(path);
    if (nameStart == path.size() || path.find('.', nameStart) != std::string::npos) return path;
    const std::string extended = path + "." + extension;
    return IsFile(extended) || !IsFile(path) ? extended : path;
}

bool GtkOpenFileDialog::ChooseFileToOpen(const OpenFileName& request, std::string& path) {
    GtkWindow* parent = ToplevelOf(request.owner);
    const std::string title = text::Cp932ToUtf8(request.title != nullptr ? request.title : "");
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN, "キャンセル(_C)",
                                    GTK_RESPONSE_CANCEL, "開く(_O)", GTK_RESPONSE_ACCEPT, nullptr);
    ::GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(dialog), 720, 480);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);

    if (request.filterPattern != nullptr) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(
            filter, text::Cp932ToUtf8(request.filterName != nullptr ? request.filterName : "").c_str());
        for (const std::string& pattern : SplitPatterns(request.filterPattern)) {
            gtk_file_filter_add_pattern(filter, CaseInsensitivePattern(pattern).c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }

    // Where to start: the offered name's own folder, else the last one, else
    // the current folder; the offered file selected when it is there.
    const PathParts offered = SplitPath(request.file != nullptr ? request.file : "");
    std::string folder = text::Cp932ToUtf8(offered.drive + offered.folder);
    if (folder.empty()) folder = lastFolder_;
    if (folder.empty()) {
        gchar* current = g_get_current_dir();
        folder = current;
        g_free(current);
    }
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    if (!offered.name.empty() || !offered.extension.empty()) {
        const std::string name = text::Cp932ToUtf8(offered.name + offered.extension);
        for (const std::string& candidate : OfferedCandidates(folder, name, request)) {
            if (IsFile(candidate)) {
                gtk_file_chooser_select_filename(chooser, candidate.c_str());
                break;
            }
        }
    }

    // The file's name as the file system has it, whatever its bytes; the game
    // gets it only when its own text names that same file.
    bool chosen = false;
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* filename = gtk_file_chooser_get_filename(chooser);
        if (filename == nullptr) continue;
        const std::string name = WithDefaultExtension(filename, request.defaultExtension);
        g_free(filename);
        if ((request.flags & OFN_FILEMUSTEXIST) != 0 && !IsFile(name)) {
            ShowRefusal(GTK_WINDOW(dialog), name,
                        "ファイルが見つかりません。\nファイル名を確認してください。");
            continue;
        }
        std::optional<std::string> gamePath = GamePathOfChosenFile(name, request);
        if (!gamePath) {
            ShowRefusal(GTK_WINDOW(dialog), name,
                        "このファイル名は使用できません。\nファイル名とフォルダー名を確認してください。");
            continue;
        }
        lastFolder_ = name.substr(0, NameStart(name));
        path = std::move(*gamePath);
        chosen = true;
        break;
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace platform::gtk
