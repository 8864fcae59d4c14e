/*
 * Pins down the conversion between UTF-8 and code page 932. The compile-time _sj literals are held
 * against the run-time Utf8ToCp932, so the two must agree byte for byte. The remaining tests send
 * text through both run-time directions and fix what comes out for input that has no counterpart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_literal.h"
#include "platform/text_encoding.h"

namespace {

TEST(Cp932Literal, MatchesIconvForTheGameTexts) {
    struct Case {
        const char* compiled;
        const char* utf8;
    };
    const Case cases[] = {
        {"既に起動中です。"_sj, "既に起動中です。"},
        {"中断しますか？"_sj, "中断しますか？"},
        {"エンタープライズ・サラトガ"_sj, "エンタープライズ・サラトガ"},
        {"ソ表能"_sj, "ソ表能"},  // second bytes 0x5C
        {"data\\map.x %d"_sj, "data\\map.x %d"},
        {"ｱｲｳ"_sj, "ｱｲｳ"},  // half-width katakana, one byte each
        {"～－"_sj, "～－"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.compiled), text::Utf8ToCp932(c.utf8)) << c.utf8;
    }
}

TEST(TextEncoding, RoundTripsJapanese) {
    const std::string utf8 = "日本軍勝利得点 ソ ｱ";
    EXPECT_EQ(text::Cp932ToUtf8(text::Utf8ToCp932(utf8)), utf8);
}

TEST(TextEncoding, BackslashStaysABackslash) {
    EXPECT_EQ(text::Cp932ToUtf8("data\\map.x"), "data\\map.x");
}

TEST(TextEncoding, InvalidAndIncompleteBytesBecomeReplacements) {
    // U+FFFD in UTF-8. In the invalid pair the space after 0x82 survives, so just the lead byte is
    // replaced.
    const std::string replacement = "\xEF\xBF\xBD";
    // 0x82 0x20 is an invalid pair; a lone lead byte at the end is incomplete.
    EXPECT_EQ(text::Cp932ToUtf8("a\x82 b"), "a" + replacement + " b");
    EXPECT_EQ(text::Cp932ToUtf8("ab\x82"), "ab" + replacement);
    EXPECT_EQ(text::Cp932ToUtf8(std::string("\xFF\xFF", 2)), replacement + replacement);
}

TEST(TextEncoding, UnencodableCharacterBecomesOneQuestionMark) {
    // The snowman takes three bytes in UTF-8 yet gives one mark.
    EXPECT_EQ(text::Utf8ToCp932("a☃b"), "a?b");
    EXPECT_EQ(text::Utf8ToCp932("a\xE3\x81"), "a?");  // truncated sequence
}

}  // namespace
