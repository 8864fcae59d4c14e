#include "scenario_import.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "import_fields.h"
#include "import_io.h"
#include "platform/cp932_chars.h"
#include "platform/cp932_literal.h"
#include "platform/file_chooser.h"
#include "platform/path_split.h"
#include "platform/window_caption.h"

namespace {

using import_fields::CommaFields;
using import_fields::CopyText;
using import_fields::ReadNumber;

constexpr int kScenarioRecordKind = 11;
constexpr int kScenarioRecordFields = 6;
constexpr int kLastFirstKindBlock = 5;  // blocks 0 to 5 are of kind 0
constexpr int kShipDataNumber = 11;     // the number in "j11.dat" and "jp11.dat"
constexpr std::string_view kShipDataFolder = "ShipData";

// The path of one data file: the folder, "ShipData" and its separator unless
// the folder lies in it already, then the prefix, the number and ".dat". A
// path that would be longer than its limit comes back empty.
void BuildDataFilePath(const std::string& folder, const char* prefix, char (&path)[kDataPathLimit + 1]) {
    std::string joined = folder;
    if (platform::FindFolderName(folder, kShipDataFolder) == std::string::npos) {
        // The separator the folder itself ends with, so paths of this system
        // stay in its own form.
        const char separator = !folder.empty() && folder.back() == '/' ? '/' : '\\';
        joined += kShipDataFolder;
        joined += separator;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%d.dat", prefix, kShipDataNumber);
    joined += name;
    CopyText(path, sizeof path, joined.size() <= kDataPathLimit ? joined : std::string_view());
}

// Groups of six fields: kind, block, name, label, two numbers.
void ReadScenarioText(const char* text) {
    CommaFields fields(text != nullptr ? std::string_view(text) : std::string_view());
    std::string_view group[kScenarioRecordFields];
    for (;;) {
        for (std::string_view& field : group) {
            if (!fields.Next(field)) return;  // a last group of fewer fields is ignored
        }
        if (ReadNumber(group[0]) != kScenarioRecordKind) continue;
        const std::int32_t k = ReadNumber(group[1]);
        if (k < 0 || k >= kImportBlockCount) continue;
        ImportBlock& block = g_importBlocks[k];
        CopyText(block.name, sizeof block.name, group[2]);
        CopyText(block.label, sizeof block.label, group[3]);
        block.numberA = ReadNumber(group[4]);
        block.numberB = ReadNumber(group[5]);
        block.kind = k <= kLastFirstKindBlock ? 0 : 1;
        block.isSet = 1;
    }
}

// "Plimsadeエジタ[name]", the name cut so that the caption fits its 64 bytes.
void FormatCaption(char (&caption)[kScenarioCaptionSize], const char* title) {
    constexpr std::string_view kPrefix = "Plimsadeエジタ["_sj;
    constexpr std::string_view kSuffix = "]";
    const std::string_view name(title);
    const std::size_t room = sizeof caption - 1 - kPrefix.size() - kSuffix.size();
    const std::size_t length = text::Cp932FitLength(name.data(), name.size(), room);
    std::string joined(kPrefix);
    joined += name.substr(0, length);
    joined += kSuffix;
    CopyText(caption, sizeof caption, joined);
}

}  // namespace

void OpenScenarioFile(platform::WindowHandle window) {
    platform::OpenFileName request;
    request.owner = window;
    request.filterName = "snr(*.txt)";
    request.filterPattern = "*.snr";
    request.file = g_scenarioPath;
    request.fileSize = sizeof g_scenarioPath;
    request.fileTitle = g_scenarioTitle;
    request.fileTitleSize = sizeof g_scenarioTitle;
    request.title = "ファイルオープン！"_sj;
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    request.defaultExtension = "txt";
    if (!platform::GetOpenFileName(request)) return;

    // The file stays open for the whole import; one that cannot be opened
    // gives an empty text.
    std::FILE* file = import_io::OpenChosenFile(g_scenarioPath, kScenarioTextLimit);
    const std::size_t length = file != nullptr ? std::fread(g_scenarioText, 1, kScenarioTextLimit, file) : 0;
    g_scenarioText[length] = '\0';

    char caption[kScenarioCaptionSize];
    FormatCaption(caption, g_scenarioTitle);
    platform::SetWindowText(window, caption);

    ImportScenario(g_scenarioText, g_scenarioPath);

    if (file != nullptr) std::fclose(file);
}

void ImportScenario(const char* text, const char* path) {
    const char* const chosen = path != nullptr ? path : "";
    import_io::ShowImportBox(chosen, "Plimsadeダイアログボックス100"_sj);

    // The path may be g_scenarioPath itself, which takes the file's name now:
    // the next dialog offers that name again.
    const platform::PathParts parts = platform::SplitPath(chosen);
    const std::string folder = parts.drive + parts.folder;
    CopyText(g_scenarioPath, sizeof g_scenarioPath, parts.name);

    import_io::ShowImportBox(folder.c_str(), "Plimsadeダイアログボックス200"_sj);
    char dataPath[kDataPathLimit + 1];
    BuildDataFilePath(folder, "j", dataPath);
    import_io::ShowImportBox(dataPath, "Plimsadeダイアログボックス500"_sj);
    ReadScenarioRecords(dataPath);

    import_io::ShowImportBox(folder.c_str(), "Plimsadeダイアログボックス600"_sj);
    BuildDataFilePath(folder, "jp", dataPath);
    ReadShipDataTable(dataPath);

    ReadScenarioText(text);
}
