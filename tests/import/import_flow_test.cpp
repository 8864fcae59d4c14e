/*
 * Runs whole scenario imports and checks what they leave behind: the message boxes in their order,
 * the import blocks, the loaded text and the window caption. Some tests hand text and path
 * straight to ImportScenario; the others go through OpenScenarioFile, where a queued answer stands
 * for the user's choice in the file dialog. Import state is global and outlives a single call, so
 * tests that run several imports clear the recorded boxes, or reset the statics, where a result
 * must come from one run alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "import_test_support.h"
#include "platform/file_chooser.h"
#include "support/entry_kinds.h"

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

const std::string kBox = Sj("Plimsadeダイアログボックス");

// Every box of one import in its order, for a chosen path whose data files
// are missing.
Shown BoxesOfMissingImport(const std::string& path, const std::string& folder, const std::string& j11,
                           const std::string& jp11) {
    // Order matters beyond this comparison: later tests pick boxes by index, 2 for the j11 path, 6
    // for the jp11 path and 8 for the closing failure, and count 9 in all.
    return {{path, kBox + "100"}, {folder, kBox + "200"}, {j11, kBox + "500"},  {j11, kBox + "1000"},
            {Sj("失敗"), kBox},   {folder, kBox + "600"}, {jp11, kBox},         {jp11, kBox},
            {Sj("失敗100"), kBox}};
}

class ImportFlow : public ImportTest {};

TEST_F(ImportFlow, DataFilesLieInShipDataBesideTheScenarioOrInTheSameFolder) {
    // The folder keeps its trailing separator, and the data paths go on in the separator style of
    // the chosen path; a bare name gets a backslash. ShipData is added unless the path already has
    // a folder of exactly that spelling, at whatever depth: /x/ShipData/z/ is used as it is, while
    // /x/shipdata/ still gets ShipData/ appended.
    struct Case {
        const char* path;
        const char* folder;
        const char* j11;
        const char* jp11;
    };
    const Case cases[] = {
        {"C:\\x\\y\\a.snr", "C:\\x\\y\\", "C:\\x\\y\\ShipData\\j11.dat", "C:\\x\\y\\ShipData\\jp11.dat"},
        {"C:\\x\\ShipData\\a.snr", "C:\\x\\ShipData\\", "C:\\x\\ShipData\\j11.dat", "C:\\x\\ShipData\\jp11.dat"},
        {"/x/y/a.snr", "/x/y/", "/x/y/ShipData/j11.dat", "/x/y/ShipData/jp11.dat"},
        {"/x/ShipData/a.snr", "/x/ShipData/", "/x/ShipData/j11.dat", "/x/ShipData/jp11.dat"},
        {"/x/ShipData/z/a.snr", "/x/ShipData/z/", "/x/ShipData/z/j11.dat", "/x/ShipData/z/jp11.dat"},
        {"/x/shipdata/a.snr", "/x/shipdata/", "/x/shipdata/ShipData/j11.dat", "/x/shipdata/ShipData/jp11.dat"},
        {"a.snr", "", "ShipData\\j11.dat", "ShipData\\jp11.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes_.Clear();
        ImportScenario("", c.path);
        EXPECT_EQ(Boxes(), BoxesOfMissingImport(c.path, c.folder, c.j11, c.jp11));
        EXPECT_STREQ(g_scenarioPath, "a");  // the name offered next time
    }
}

// The first field of a j11 line selects the block, and the jp11 line adds an item to the member it
// names: A in block 1, B in block 2. Block 1 is checked after the second import, so that import
// must leave it alone.
TEST_F(ImportFlow, BothLayoutsReadTheirFilesFromDisk) {
    Write("x/y/ShipData/j11.dat", "1,R,A");
    Write("x/y/ShipData/jp11.dat", "x,I,A,L,1,2,3,4");
    Write("x/ShipData/j11.dat", "2,R,B");
    Write("x/ShipData/jp11.dat", "x,J,B,L,1,2,3,4");
    ImportScenario("", Path("x/y/a.snr").c_str());
    ImportScenario("", Path("x/ShipData/b.snr").c_str());
    EXPECT_EQ(g_importBlocks[1].members[0].itemCount, 1);
    EXPECT_EQ(g_importBlocks[2].members[0].itemCount, 1);
    // A match at position 0 is a prefix test, so it rules out both failure texts, with and without
    // the 100.
    for (const auto& [text, caption] : Boxes()) EXPECT_EQ(text.rfind(Sj("失敗"), 0), std::string::npos) << text;
}

TEST_F(ImportFlow, ADataPathBeyondItsLimitIsNotCutButLeftEmpty) {
    // The folder and "ShipData/jp11.dat" come to exactly 99 characters: both fit.
    const std::string fits = std::string("/").append(80, 'd').append("/");
    ImportScenario("", (fits + "a.snr").c_str());
    EXPECT_EQ(Boxes()[6].first, fits + "ShipData/jp11.dat");
    EXPECT_EQ(Boxes()[6].first.size(), kDataPathLimit);

    boxes_.Clear();
    // One character more in the folder: 83 + 17 = 100 for jp11.dat, one over the limit, while the
    // shorter j11.dat comes to 83 + 16 = 99. The record in the scenario text must still be
    // imported although one data path is empty.
    const std::string tooLong = std::string("/").append(81, 'd').append("/");
    ImportScenario("11,1,A,B,1,2", (tooLong + "a.snr").c_str());
    EXPECT_EQ(Boxes()[2].first, tooLong + "ShipData/j11.dat");  // 99: still fits
    EXPECT_EQ(Boxes()[6].first, "");
    EXPECT_EQ(Boxes()[8].first, Sj("失敗100"));
    EXPECT_EQ(g_importBlocks[1].isSet, 1);
}

class OpenScenario : public ImportTest {
protected:
    fakes::FakeFileChooser chooser_;
    fakes::FakeWindowCaption captions_;
    // An arbitrary value; the tests only compare it with the window recorded for the dialog and
    // the caption.
    platform::WindowHandle window_ = reinterpret_cast<platform::WindowHandle>(0x4711);
};

TEST_F(OpenScenario, TheDialogAsksForAnExistingSnrFileAndOffersTheLastName) {
    const std::string path = Write("s/first.snr", "11,2,A,B,1,2");
    // Answers are used up in the order queued: the first call gets the file, the second the
    // cancel.
    chooser_.QueueChoice(path);
    chooser_.QueueCancel();
    OpenScenarioFile(window_);
    OpenScenarioFile(window_);

    ASSERT_EQ(chooser_.dialogs().size(), 2u);
    const fakes::RecordedFileDialog& dialog = chooser_.dialogs()[0];
    EXPECT_EQ(dialog.owner, window_);
    EXPECT_EQ(dialog.title, Sj("ファイルオープン！"));
    EXPECT_EQ(dialog.filterName, "snr(*.txt)");
    EXPECT_EQ(dialog.filterPattern, "*.snr");
    EXPECT_EQ(dialog.defaultExtension, "txt");
    EXPECT_EQ(dialog.flags, platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY);
    EXPECT_EQ(dialog.fileSize, 260u);
    EXPECT_EQ(dialog.offeredName, "");
    EXPECT_EQ(chooser_.dialogs()[1].offeredName, "first");

    ASSERT_EQ(captions_.captions().size(), 1u);  // the cancelled dialog changed nothing
    EXPECT_EQ(captions_.captions()[0].window, window_);
    EXPECT_EQ(captions_.captions()[0].text, Sj("Plimsadeエジタ[first.snr]"));
    EXPECT_STREQ(g_scenarioTitle, "first.snr");
    EXPECT_EQ(g_importBlocks[2].isSet, 1);
    EXPECT_EQ(Boxes().size(), 9u);
    EXPECT_EQ(Boxes()[0].first, path);
}

TEST_F(OpenScenario, TheTextIsReadUpToItsLimit) {
    // A record at the very end of 65536 bytes, and one more byte beyond.
    const std::string record = "11,7,A,B,1,2,";
    // The commas are padding: 65521 of them, the 13-character record and the final "11" make
    // 65536. Block 7 therefore lies wholly inside the limit, and everything from the "9" on must
    // be dropped.
    std::string text = std::string(kScenarioTextLimit - record.size() - 2, ',') + record + "11";
    text += "9";
    ASSERT_EQ(text.size(), kScenarioTextLimit + 1);
    chooser_.QueueChoice(Write("big.snr", text + ",8,C,D,3,4"));
    OpenScenarioFile(window_);
    EXPECT_EQ(std::strlen(g_scenarioText), kScenarioTextLimit);
    EXPECT_EQ(g_scenarioText[kScenarioTextLimit - 1], '1');
    EXPECT_EQ(g_importBlocks[7].isSet, 1);
    EXPECT_EQ(g_importBlocks[8].isSet, 0);
}

TEST_F(OpenScenario, AChosenFileThatCannotBeOpenedGivesAnEmptyText) {
    // Missing, or no regular file: a FIFO (which must not hold the import), a
    // folder, the device that never ends.
    const fakes::EntryKind kinds[] = {fakes::EntryKind::Missing, fakes::EntryKind::Fifo, fakes::EntryKind::Folder,
                                      fakes::EntryKind::LinkToDevice};
    // Opening a FIFO for reading normally blocks until a writer appears, and an endless device
    // never reports end of file, so a regression here would show as a hang rather than a failed
    // check.
    const fakes::Watchdog watchdog;
    for (const fakes::EntryKind kind : kinds) {
        SCOPED_TRACE(fakes::KindName(kind));
        ResetImportStatics();
        boxes_.Clear();
        const std::string path = Path("gone" + std::to_string(static_cast<int>(kind)) + ".snr");
        fakes::MakeEntry(path, kind, "11,1,A,B,1,2");
        // If the failed open left this text in place, its record would set block 1 and the count
        // of set blocks below would not be 0.
        std::strcpy(g_scenarioText, "11,1,A,B,1,2");  // left from an earlier import
        chooser_.QueueChoice(path);
        OpenScenarioFile(window_);
        EXPECT_STREQ(g_scenarioText, "");
        EXPECT_EQ(SetBlocks(), 0);
        EXPECT_EQ(Boxes().size(), 9u);  // both data files still tried
    }
    // The caption is set once for each of the four kinds, even though no text could be read.
    EXPECT_EQ(captions_.captions().size(), 4u);
}

TEST_F(OpenScenario, OnlyTheChosenFileIsReadNotOneNamedAlikeButForCase) {
    Write("s/a.snr", "11,1,A,B,1,2");
    // Relies on a file system that tells case apart; on one that folds it, this path would open
    // s/a.snr and the text would not be empty.
    chooser_.QueueChoice(Path("s/A.snr"));  // gone since it was chosen
    OpenScenarioFile(window_);
    EXPECT_STREQ(g_scenarioText, "");
    EXPECT_EQ(SetBlocks(), 0);
}

TEST_F(OpenScenario, ALongNameIsCutToFitTheCaption) {
    // 46 ASCII bytes, then a two-byte character that would need the 47th and 48th.
    const std::string name = std::string(46, 'n') + Sj("艦") + ".snr";
    chooser_.QueueChoice(Write(name, ""));
    OpenScenarioFile(window_);
    ASSERT_EQ(captions_.captions().size(), 1u);
    const std::string& caption = captions_.captions()[0].text;
    // There is room for 47 bytes of name, but the 47th would be only the first half of the
    // two-byte character, so the cut falls back to 46.
    EXPECT_EQ(caption, Sj("Plimsadeエジタ[") + std::string(46, 'n') + "]");
    EXPECT_LE(caption.size(), kScenarioCaptionSize - 1);

    const std::string fits = std::string(47, 'f');
    chooser_.QueueChoice(Write(fits, ""));
    OpenScenarioFile(window_);
    EXPECT_EQ(captions_.captions()[1].text, Sj("Plimsadeエジタ[") + fits + "]");
    // A name of exactly 47 bytes goes in whole and fills the caption, leaving the one byte for the
    // terminator.
    EXPECT_EQ(captions_.captions()[1].text.size(), kScenarioCaptionSize - 1);
}

TEST_F(OpenScenario, AJapaneseFolderIsOpenedUnderItsOwnName) {
    // The chooser hands over the game's text; the files on disk are named in UTF-8.
    Write("艦隊/ShipData/j11.dat", "1,R,A");
    const std::string path = Write("艦隊/表.snr", "11,1,A,B,1,2");
    chooser_.QueueChoice(Sj(path.c_str()));
    OpenScenarioFile(window_);
    EXPECT_EQ(g_importBlocks[1].isSet, 1);
    // The single member comes from j11.dat, so the data path built from the Japanese folder must
    // reach the disk under its UTF-8 name as well, not just the scenario's own path.
    EXPECT_EQ(g_importBlocks[1].memberCount, 1);
    EXPECT_EQ(captions_.captions()[0].text, Sj("Plimsadeエジタ[表.snr]"));
    EXPECT_STREQ(g_scenarioPath, Sj("表").c_str());
}

}  // namespace
