/*
 * Checks how MessageText fills the %s and %d of a pattern with its arguments in order and keeps
 * the result within a fixed capacity.
 */
#include "game/message_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/cp932.h"

namespace {

TEST(MessageTextTest, FillsTextsAndNumbersInOrder) {
    const std::string pattern = Sj("%sは%sによる対空射撃で%dポイントの航空機を失いました。");
    EXPECT_EQ(std::string(MessageText(pattern.c_str(), Sj("赤城"), Sj("ミッドウェー"), 0).c_str()),
              Sj("赤城はミッドウェーによる対空射撃で0ポイントの航空機を失いました。"));
    EXPECT_STREQ(MessageText("%d%%, %s", -12, "x").c_str(), "-12%, x");
    // A placeholder without an argument stays in the text as written.
    EXPECT_STREQ(MessageText("%s and %s", "one").c_str(), "one and %s");
    EXPECT_STREQ(MessageText("trailing %").c_str(), "trailing %");
}

TEST(MessageTextTest, NameFieldWithoutNulStopsAtItsEnd) {
    char field[8];
    std::memset(field, 'A', sizeof(field));
    EXPECT_STREQ(MessageText("[%s]", FieldText(field)).c_str(), "[AAAAAAAA]");
}

TEST(MessageTextTest, LongTextIsCutBetweenCharacters) {
    std::string name;
    for (int i = 0; i < 200; ++i) name += Sj("あ");
    // 255 bytes fit: "xy" and 126 characters, as half of the next one would not.
    const std::string text = MessageText("xy%s", name).c_str();
    // The 2 bytes of "xy" and 126 characters of 2 bytes make 254, two below the capacity of 256,
    // of which one byte goes to the closing NUL.
    EXPECT_EQ(text.size(), MessageText::kCapacity - 2);
    EXPECT_EQ(text.substr(2), name.substr(0, text.size() - 2));
}

}  // namespace
