#include <gtest/gtest.h>

#include <string>

#include "import_test_support.h"

namespace {

// The scenario text alone: no data files exist where the path points.
class ScenarioText : public ImportTest {
protected:
    void Import(const std::string& text) { ImportScenario(text.c_str(), Path("none/a.snr").c_str()); }
};

struct BlockCase {
    const char* text;
    int block;  // the one block expected to be set; -1 for none
    int kind;
    const char* name;
    const char* label;
    int numberA;
    int numberB;
};

TEST_F(ScenarioText, AKindElevenRecordFillsItsBlock) {
    const BlockCase cases[] = {
        {"11,3,A,B,5,6", 3, 0, "A", "B", 5, 6},
        {"11,6,A,B,5,6", 6, 1, "A", "B", 5, 6},
        {"11,5,A,B,5,6", 5, 0, "A", "B", 5, 6},
        {"12,3,A,B,5,6", -1, 0, "", "", 0, 0},
        {",,11,,,24,A,B,-5,+6,", 24, 1, "A", "B", -5, 6},  // runs of commas are one separator
        {"11, 4,x y,\r\nB, 7x,z", 4, 0, "x y", "\r\nB", 7, 0},
        {"11,3,A,B", -1, 0, "", "", 0, 0},  // a short last group is ignored
        {"11,-1,A,B,5,6", -1, 0, "", "", 0, 0},
        {"11,25,A,B,5,6", -1, 0, "", "", 0, 0},
        {"11,4294967299,A,B,5,6", -1, 0, "", "", 0, 0},  // does not wrap round to block 3
        {"11,2,A,B,99999999999,-99999999999", 2, 0, "A", "B", 2147483647, -2147483647 - 1},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.text);
        ResetProgramStatics();
        Import(c.text);
        if (c.block < 0) {
            EXPECT_EQ(SetBlocks(), 0);
            continue;
        }
        EXPECT_EQ(SetBlocks(), 1);
        const ImportBlock& block = g_importBlocks[c.block];
        EXPECT_EQ(block.isSet, 1);
        EXPECT_EQ(block.kind, c.kind);
        EXPECT_STREQ(block.name, c.name);
        EXPECT_STREQ(block.label, c.label);
        EXPECT_EQ(block.numberA, c.numberA);
        EXPECT_EQ(block.numberB, c.numberB);
        EXPECT_EQ(block.memberCount, 0);
    }
}

TEST_F(ScenarioText, RecordsOnTwoLinesCountOnlyWithTheTrailingComma) {
    Import("11,1,A,B,5,6,\n11,2,C,D,7,8,\n");
    EXPECT_EQ(g_importBlocks[1].isSet, 1);
    EXPECT_EQ(g_importBlocks[2].isSet, 1);
    EXPECT_STREQ(g_importBlocks[2].name, "C");
    EXPECT_EQ(g_importBlocks[2].numberB, 8);

    ResetProgramStatics();
    // "6\n11" is the first record's last field; the rest is a group of five.
    Import("11,1,A,B,5,6\n11,2,C,D,7,8\n");
    EXPECT_EQ(g_importBlocks[1].isSet, 1);
    EXPECT_EQ(g_importBlocks[1].numberB, 6);
    EXPECT_EQ(SetBlocks(), 1);
}

TEST_F(ScenarioText, SkippedRecordsKeepTheGroupingAndALaterRecordOverwrites) {
    Import("12,1,A,B,5,6,11,-3,A,B,5,6,11,1,first,L,1,1,11,1,second,M,2,2");
    EXPECT_EQ(SetBlocks(), 1);
    EXPECT_STREQ(g_importBlocks[1].name, "second");
    EXPECT_STREQ(g_importBlocks[1].label, "M");
    EXPECT_EQ(g_importBlocks[1].numberA, 2);
}

TEST_F(ScenarioText, LongTextIsCutToItsFieldOnACharacterBoundary) {
    const std::string name(60, 'n');
    // 38 bytes, then a two-byte character that would need the 39th and 40th.
    const std::string label = std::string(38, 'l') + Sj("艦") + "tail";
    Import("11,0," + name + "," + label + ",1,2");
    EXPECT_EQ(std::string(g_importBlocks[0].name), std::string(39, 'n'));
    EXPECT_EQ(std::string(g_importBlocks[0].label), std::string(38, 'l'));
    EXPECT_EQ(g_importBlocks[0].numberB, 2);
}

}  // namespace
