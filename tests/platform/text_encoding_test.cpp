#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_literal.h"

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

TEST(TextEncoding, BackslashStaysABackslash) { EXPECT_EQ(text::Cp932ToUtf8("data\\map.x"), "data\\map.x"); }

struct ConversionCase {
    std::string input;
    std::string expected;
};

TEST(TextEncoding, EachInvalidCodePageByteBecomesOneReplacementAndTheNextByteStays) {
    const std::string r = "\xEF\xBF\xBD";
    const ConversionCase cases[] = {
        {"a\x82 b", "a" + r + " b"},  // a lead byte before a byte that cannot follow it
        {"ab\x82", "ab" + r},         // a lead byte cut short at the end
        {"\xFF\xFF", r + r},          // bytes that are no character at all
        {"/b/\x82/ShipData/", "/b/" + r + "/ShipData/"},
        {"\x80\xA0\xFD/", r + r + r + "/"},
        {"\x85\x5C/", r + "/"},      // an unmapped pair is one character: its 0x5C is no backslash
        {"\x81\x7F@", r + "\x7F@"},  // 0x7F cannot follow a lead byte
        {"\x83\x5C", "ソ"},          // a valid pair with 0x5C
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(text::Cp932ToUtf8(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

TEST(TextEncoding, EachInvalidUtf8ByteBecomesOneQuestionMarkAndTheNextByteStays) {
    const auto q = [](std::size_t count) { return std::string(count, '?'); };
    const ConversionCase cases[] = {
        {"a☃b", "a?b"},                           // a character the code page lacks
        {"caf\xC3\xA9/a.snr", "caf?/a.snr"},      // é: likewise
        {"a\xE3\x81", "a?"},                      // a sequence cut short at the end
        {"/b/\xE0/ShipData/", "/b/?/ShipData/"},  // a lead byte cut short before '/'
        {"/b/\xE3\x81/x", "/b/?/x"},
        {"\xF0\x9F\x98/", "?/"},
        {"x\x80y", "x?y"},  // a lone continuation byte
        {"\xBF\xBF", q(2)},
        {"x\xFFyz", "x?yz"},  // 0xF8 to 0xFF start nothing
        {"x\xFF\xFEyz", "x??yz"},
        {"\xF8\x80\x80\x80\x80/", q(5) + "/"},
        {"\xC0\xAF/", q(2) + "/"},  // an overlong '/'
        {"\xE0\x80\xAF/", q(3) + "/"},
        {"\xF0\x80\x80\xAF", q(4)},
        {"\xED\xA0\x80", q(3)},                 // a surrogate
        {"\xF4\x90\x80\x80", q(4)},             // beyond U+10FFFF
        {"\xC3\xA9\xE3\x81\x82", "?\x82\xA0"},  // é then あ
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(text::Utf8ToCp932(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

}  // namespace
