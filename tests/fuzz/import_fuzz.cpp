// Fuzzes the scenario import over everything it reads from outside: the
// scenario text, the files "j11.dat" and "jp11.dat", and the chosen file's
// name. An input is up to four parts separated by the line "====":
//
//   scenario text \n====\n j11.dat \n====\n jp11.dat \n====\n file name
//
// The scenario goes through command 300's handler with a chooser that picks
// it; a file name, when given, is also passed as a path of its own. After each
// import the tables must hold only what fits them.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_statics.h"
#include "import/scenario_import.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace {

class QuietBoxes final : public platform::MessageBoxService {
public:
    int Show(platform::WindowHandle, const char*, const char*, unsigned) override { return platform::IDOK; }
};

class PickOne final : public platform::FileChooserService {
public:
    std::string path;
    bool ChooseFileToOpen(const platform::OpenFileName&, std::string& chosen) override {
        chosen = path;
        return true;
    }
};

QuietBoxes g_boxes;
PickOne g_chooser;
std::string g_folder;  // the scenario's folder, a fresh temporary one

void WriteFile(const std::string& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file) != content.size()) std::abort();
    std::fclose(file);
}

std::vector<std::string_view> SplitParts(std::string_view input) {
    constexpr std::string_view kSeparator = "\n====\n";
    std::vector<std::string_view> parts;
    while (parts.size() < 3) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
    parts.resize(4);
    return parts;
}

// A name for the scenario file that stays a plain file inside the folder.
std::string ScenarioFileName(std::string_view wanted) {
    std::string name(wanted.substr(0, 80));
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    }
    if (name.empty() || name == "." || name == ".." || name == "ShipData") name = "_" + name;
    return name;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

void CheckTables() {
    for (const ImportBlock& block : g_importBlocks) {
        Check(block.memberCount >= 0 && block.memberCount <= kImportMemberCapacity);
        Check(block.kind == 0 || block.kind == 1);
        Check(Terminated(block.name, sizeof block.name) && Terminated(block.label, sizeof block.label));
        for (int m = 0; m < block.memberCount; ++m) {
            const ImportMember& member = block.members[m];
            Check(member.inUse == 1 && member.recordIndex == 0 && member.recordFlag == 0);
            Check(member.itemCount >= 0 && member.itemCount <= kImportItemCapacity);
            Check(Terminated(member.name, sizeof member.name));
            for (int i = 0; i < member.itemCount; ++i) {
                Check(Terminated(member.items[i].name, sizeof member.items[i].name));
                Check(Terminated(member.items[i].label, sizeof member.items[i].label));
            }
        }
    }
    Check(Terminated(g_scenarioPath, sizeof g_scenarioPath));
    Check(Terminated(g_scenarioTitle, sizeof g_scenarioTitle));
    Check(g_scenarioText[kScenarioTextLimit] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files are written on every run: a folder in memory when there is one.
    const bool inMemory = std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm");
    const std::filesystem::path temp = inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (temp / "import-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    g_folder = pattern;
    if (mkdir((g_folder + "/ShipData").c_str(), 0700) != 0) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    platform::SetMessageBoxService(&g_boxes);
    platform::SetFileChooserService(&g_chooser);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts = SplitParts({reinterpret_cast<const char*>(data), size});
    ResetImportStatics();

    WriteFile(g_folder + "/ShipData/j11.dat", parts[1]);
    WriteFile(g_folder + "/ShipData/jp11.dat", parts[2]);
    // The chooser hands over the game's text; the file lies under its UTF-8 name.
    const std::string name = text::Utf8ToCp932(text::Cp932ToUtf8(ScenarioFileName(parts[3])));
    const std::string hostPath = g_folder + "/" + text::Cp932ToUtf8(name);
    WriteFile(hostPath, parts[0]);
    g_chooser.path = g_folder + "/" + name;

    OpenScenarioFile(nullptr);
    CheckTables();
    std::remove(hostPath.c_str());

    if (!parts[3].empty()) {
        const std::string path = g_folder + "/" + std::string(parts[3]);
        ImportScenario(std::string(parts[0]).c_str(), path.c_str());
        CheckTables();
    }
    return 0;
}
