// The two data files of the folder "ShipData": words separated by white
// space, each word a record of comma-separated fields.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "import_fields.h"
#include "import_io.h"
#include "platform/cp932_literal.h"
#include "scenario_import.h"

namespace {

using import_fields::CommaFields;
using import_fields::CopyText;
using import_fields::ReadNumber;

constexpr const char* kDataBoxCaption = "Plimsadeダイアログボックス"_sj;

// The first fields of one word, as many as a record of the files uses.
struct DataWord {
    static constexpr std::size_t kUsedFields = 8;
    std::array<std::string_view, kUsedFields> fields;
    int count = 0;  // all fields of the word, also those beyond kUsedFields
};

bool IsWordSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads words as "%s" does. The file is read as a text file of the system the
// files come from, where a Ctrl-Z byte ends it.
class WordReader {
public:
    explicit WordReader(std::FILE* file) : file_(file) {}

    // The next word split into its fields; false at the end of the file. A
    // word beyond the limits (too long, too many fields) comes back with
    // `fits` false.
    bool Next(DataWord& word, bool& fits) {
        int c = Get();
        while (c != EOF && IsWordSpace(c)) c = Get();
        if (c == EOF) return false;

        text_.clear();
        bool tooLong = false;
        for (; c != EOF && !IsWordSpace(c); c = Get()) {
            if (text_.size() < kDataWordLimit) {
                text_.push_back(static_cast<char>(c));
            } else {
                tooLong = true;
            }
        }

        // A NUL byte ends the word's text, as it ends a C string.
        std::string_view text(text_);
        text = text.substr(0, text.find('\0'));
        word = DataWord{};
        CommaFields fields(text);
        std::string_view field;
        while (fields.Next(field)) {
            if (word.count < static_cast<int>(DataWord::kUsedFields)) word.fields[word.count] = field;
            ++word.count;
        }
        fits = !tooLong && word.count <= kDataFieldLimit;
        return true;
    }

private:
    int Get() {
        if (ended_) return EOF;
        const int c = std::getc(file_);
        if (c == EOF || c == 0x1A) {
            ended_ = true;
            return EOF;
        }
        return c;
    }

    std::FILE* file_;
    std::string text_;
    bool ended_ = false;
};

// Opens a data file, or shows its failure box and gives null.
std::FILE* OpenDataFile(const char* path, const char* failure) {
    std::FILE* file = import_io::OpenImportFile(path, kDataFileByteLimit);
    if (file == nullptr) import_io::ShowImportBox(failure, kDataBoxCaption);
    return file;
}

// "j11.dat": block number, record name, member name.
void AddMember(const DataWord& word) {
    if (word.count < 3) return;
    const std::int32_t block = ReadNumber(word.fields[0]);
    if (block < 0 || block >= kImportBlockCount) return;
    ImportBlock& entry = g_importBlocks[block];
    if (entry.memberCount < 0 || entry.memberCount >= kImportMemberCapacity) return;

    ImportMember& member = entry.members[entry.memberCount];
    CopyText(member.name, sizeof member.name, word.fields[2]);
    const std::int32_t record = FindImportRecord(std::string(word.fields[1]).c_str());
    member.recordIndex = record;
    member.inUse = 1;
    member.recordFlag =
        record >= 0 && record < g_importRecordCount && record < kImportRecordCapacity && g_importRecords[record].value > 6
            ? 1
            : 0;
    ++entry.memberCount;
}

// "jp11.dat": ignored, item name, member name, item label, four numbers.
void AddItem(const DataWord& word) {
    if (word.count < 8) return;
    // The member's name as it was stored, cut to its field alike.
    char name[kImportMemberNameSize];
    CopyText(name, sizeof name, word.fields[2]);
    std::int32_t block = -1;
    std::int32_t memberIndex = -1;
    FindImportEntry(name, &block, &memberIndex);
    if (block < 0 || memberIndex < 0) return;

    ImportMember& member = g_importBlocks[block].members[memberIndex];
    if (member.itemCount < 0 || member.itemCount >= kImportItemCapacity) return;
    ImportItem& item = member.items[member.itemCount];
    for (int i = 0; i < 4; ++i) item.numbers[i] = ReadNumber(word.fields[4 + i]);
    CopyText(item.name, sizeof item.name, word.fields[1]);
    CopyText(item.label, sizeof item.label, word.fields[3]);
    ++member.itemCount;
}

void ReadWords(std::FILE* file, void (*add)(const DataWord&)) {
    WordReader reader(file);
    DataWord word;
    bool fits = false;
    while (reader.Next(word, fits)) {
        if (fits) add(word);
    }
}

}  // namespace

void ReadScenarioRecords(const char* path) {
    import_io::ShowImportBox(path, "Plimsadeダイアログボックス1000"_sj);
    std::FILE* file = OpenDataFile(path, "失敗"_sj);
    if (file == nullptr) return;
    ReadWords(file, AddMember);
    std::fclose(file);
}

void ReadShipDataTable(const char* path) {
    import_io::ShowImportBox(path, kDataBoxCaption);
    import_io::ShowImportBox(path, kDataBoxCaption);
    std::FILE* file = OpenDataFile(path, "失敗100"_sj);
    if (file == nullptr) return;
    ReadWords(file, AddItem);
    std::fclose(file);
}
