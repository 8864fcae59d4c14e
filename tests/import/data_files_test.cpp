/*
 * Checks how the words of two data files turn into members and items in the global g_importBlocks
 * tables. Words of j11.dat name a block and add a member to it; words of jp11.dat then find a
 * member by its name and add an item, so the members have to be in place before the items. The
 * tables keep their contents from one import to the next within a test unless they are reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "import_test_support.h"
#include "support/entry_kinds.h"

namespace {

// The two data files, read through a whole import of an empty scenario text.
class DataFiles : public ImportTest {
protected:
    // Both files have to be on disk before the import starts. a.snr itself is not written: its
    // path only tells the import where ShipData lies.
    void Import(const std::string& j11, const std::string& jp11) {
        Write("s/ShipData/j11.dat", j11);
        Write("s/ShipData/jp11.dat", jp11);
        ImportScenario("", Path("s/a.snr").c_str());
    }
    const ImportMember& Member(int block, int member) const { return g_importBlocks[block].members[member]; }
};

TEST_F(DataFiles, AMemberLineAndAnItemLineFillTheTables) {
    Import("2,R,M\n", "x,I,M,L,1,2,3,4\n");
    ASSERT_EQ(g_importBlocks[2].memberCount, 1);
    const ImportMember& member = Member(2, 0);
    EXPECT_STREQ(member.name, "M");
    EXPECT_EQ(member.recordIndex, 0);
    EXPECT_EQ(member.inUse, 1);
    EXPECT_EQ(member.recordFlag, 0);
    ASSERT_EQ(member.itemCount, 1);
    EXPECT_STREQ(member.items[0].name, "I");
    EXPECT_STREQ(member.items[0].label, "L");
    EXPECT_EQ(member.items[0].numbers[0], 1);
    EXPECT_EQ(member.items[0].numbers[1], 2);
    EXPECT_EQ(member.items[0].numbers[2], 3);
    EXPECT_EQ(member.items[0].numbers[3], 4);
    EXPECT_EQ(SetBlocks(), 0);  // the data files set no block
}

TEST_F(DataFiles, WordsAreSeparatedByAnyWhiteSpaceAndExtraFieldsIgnored) {
    // Runs of commas count as one, so A is still the third field of the first word. Space with
    // tab, blank CRLF lines and a form feed all part words, and the trailing 9,9 is dropped.
    Import("1,,R,,A,extra \t2,R,B\r\n\r\n3,R,C\f4,R,D", "x,I,A,L,1,2,3,4,9,9\r\nx,J,D,L,5,6,7,8");
    EXPECT_STREQ(Member(1, 0).name, "A");
    EXPECT_STREQ(Member(2, 0).name, "B");
    EXPECT_STREQ(Member(3, 0).name, "C");
    EXPECT_STREQ(Member(4, 0).name, "D");
    EXPECT_EQ(Member(1, 0).itemCount, 1);
    EXPECT_EQ(Member(4, 0).items[0].numbers[3], 8);
}

TEST_F(DataFiles, ASharedNameGetsItsItemsInTheLowerBlock) {
    // M comes first in block 5 by file order, yet both items go to block 2: the block number
    // decides, not the order of the words.
    Import("5,R,M 2,R,M 2,R,N", "x,I,M,L,1,2,3,4 x,J,M,L,1,2,3,4");
    EXPECT_EQ(Member(2, 0).itemCount, 2);
    EXPECT_EQ(Member(5, 0).itemCount, 0);
    EXPECT_EQ(Member(2, 1).itemCount, 0);
}

TEST_F(DataFiles, RecordsBeyondTheLimitsAreSkippedWhole) {
    // Block numbers 25, -1 and one too large for 32 bits are refused, as is a word with no name.
    // Of the 21 members for block 0, M0 to M19 fit and M20 is dropped; P after them is still read.
    std::string j11 = "25,R,X -1,R,X 99999999999,R,X 3,R ";
    for (int i = 0; i < 21; ++i) j11 += "0,R,M" + std::to_string(i) + " ";
    j11 += "1,R,P";
    std::string jp11 = "x,I,Q,L,1,2,3,4 x,I,P,L,1,2,3 ";  // an unknown name, a short word
    for (int i = 0; i < 11; ++i) jp11 += "x,I" + std::to_string(i) + ",P,L,1,2,3,4 ";
    Import(j11, jp11);

    for (int b = 2; b < kImportBlockCount; ++b) EXPECT_EQ(g_importBlocks[b].memberCount, 0) << b;
    ASSERT_EQ(g_importBlocks[0].memberCount, 20);
    EXPECT_STREQ(Member(0, 19).name, "M19");
    EXPECT_EQ(Member(0, 19).itemCount, 0);  // the unknown name's item went nowhere
    ASSERT_EQ(g_importBlocks[1].memberCount, 1);
    ASSERT_EQ(Member(1, 0).itemCount, 10);
    EXPECT_STREQ(Member(1, 0).items[9].name, "I9");
}

TEST_F(DataFiles, OverlongWordsAndTooManyFieldsAreSkipped) {
    // Three fields plus 996 from the loop make 999, which is accepted; the same word with one
    // field more is refused, so block 1 gets one member and not two.
    std::string fields999 = "1,R,A";
    for (int i = 3; i < 999; ++i) fields999 += ",f";
    const std::string fields1000 = fields999 + ",f";
    const std::string longWord = "2,R,B," + std::string(kDataWordLimit, 'w');  // 65541 bytes
    // The six bytes of the prefix are taken off, so this word is exactly kDataWordLimit bytes long
    // and is kept.
    const std::string justFits = "3,R,C," + std::string(kDataWordLimit - 6, 'w');
    Import(fields999 + "\n" + fields1000 + "\n" + longWord + "\n" + justFits + "\n4,R,D", "");
    EXPECT_EQ(g_importBlocks[1].memberCount, 1);
    EXPECT_EQ(g_importBlocks[2].memberCount, 0);
    EXPECT_EQ(g_importBlocks[3].memberCount, 1);
    EXPECT_EQ(g_importBlocks[4].memberCount, 1);
}

TEST_F(DataFiles, LongNamesAreCutAndStillMatchAcrossTheFiles) {
    const std::string name(60, 'm');
    // The item line carries all 60 letters while the table holds 51, so the match must allow for
    // the cut.
    Import("1,R," + name, "x," + std::string(70, 'i') + "," + name + "," + std::string(55, 'l') + ",1,2,3,4");
    EXPECT_EQ(std::string(Member(1, 0).name), std::string(51, 'm'));
    ASSERT_EQ(Member(1, 0).itemCount, 1);
    EXPECT_EQ(std::string(Member(1, 0).items[0].name), std::string(49, 'i'));
    EXPECT_EQ(std::string(Member(1, 0).items[0].label), std::string(49, 'l'));
}

TEST_F(DataFiles, ANulEndsTheWordAndCtrlZEndsTheFile) {
    // The length of 24 is given because a plain literal would stop at the NUL. The rest of that
    // word is dropped and reading goes on with 2,R,B; after byte 0x1A nothing more is read.
    Import(std::string("1,R,A\0,more 2,R,B\x1A 3,R,C", 24), "");
    EXPECT_STREQ(Member(1, 0).name, "A");
    EXPECT_EQ(g_importBlocks[2].memberCount, 1);
    EXPECT_EQ(g_importBlocks[3].memberCount, 0);
}

TEST_F(DataFiles, MissingFilesAreReportedAndTheImportGoesOn) {
    ImportScenario("11,3,A,B,5,6", Path("nothing/a.snr").c_str());
    const auto shown = Boxes();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[4], std::make_pair(Sj("失敗"), Sj("Plimsadeダイアログボックス")));
    EXPECT_EQ(shown[8], std::make_pair(Sj("失敗100"), Sj("Plimsadeダイアログボックス")));
    EXPECT_EQ(g_importBlocks[3].isSet, 1);
}

// A data file that is not a regular file is reported as one that cannot be
// opened, at once: a FIFO does not hold the import and /dev/zero is not read
// for ever. A link to a real file is read.
TEST_F(DataFiles, OnlyRegularFilesAreReadAndAnythingElseIsReportedMissing) {
    const fakes::EntryKind kinds[] = {fakes::EntryKind::LinkToRegular, fakes::EntryKind::Folder,
                                      fakes::EntryKind::Fifo,          fakes::EntryKind::LinkToFifo,
                                      fakes::EntryKind::LinkToDevice,  fakes::EntryKind::DanglingLink};
    const fakes::Watchdog watchdog;
    for (const fakes::EntryKind kind : kinds) {
        SCOPED_TRACE(fakes::KindName(kind));
        // Tables and boxes must start empty for each kind: the readable link comes first and fills
        // block 1, which would break the later checks for zero members.
        ResetImportStatics();
        boxes_.Clear();
        const std::filesystem::path folder = root_ / std::to_string(static_cast<int>(kind)) / "ShipData";
        std::filesystem::create_directories(folder);
        fakes::MakeEntry((folder / "j11.dat").string(), kind, "1,R,A");
        fakes::MakeEntry((folder / "jp11.dat").string(), kind, "x,I,A,L,1,2,3,4");

        ImportScenario("11,3,A,B,5,6", (folder.parent_path() / "a.snr").string().c_str());

        const auto shown = Boxes();
        // Seven boxes when both files open, and one failure box more for each file that does not.
        ASSERT_EQ(shown.size(), fakes::IsReadable(kind) ? 7u : 9u);
        if (fakes::IsReadable(kind)) {
            EXPECT_EQ(Member(1, 0).itemCount, 1);
        } else {
            EXPECT_EQ(shown[4], std::make_pair(Sj("失敗"), Sj("Plimsadeダイアログボックス")));
            EXPECT_EQ(shown[8], std::make_pair(Sj("失敗100"), Sj("Plimsadeダイアログボックス")));
            EXPECT_EQ(g_importBlocks[1].memberCount, 0);
        }
        EXPECT_EQ(g_importBlocks[3].isSet, 1);
    }
}

TEST_F(DataFiles, ASecondImportAddsToTheFirst) {
    Import("1,R,A", "x,I,A,L,1,2,3,4");
    Import("1,R,B", "x,J,A,L,1,2,3,4");
    ASSERT_EQ(g_importBlocks[1].memberCount, 2);
    EXPECT_STREQ(Member(1, 1).name, "B");
    EXPECT_EQ(Member(1, 0).itemCount, 2);
}

}  // namespace
