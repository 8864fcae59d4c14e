/*
 * Pins the size arithmetic and the failure results of small platform calls: widening code page 932
 * text, turning wide text into UTF-8, asking for the current directory and counting COM
 * initialisations. Buffers are sized to the edge, where an error of one in the terminator shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/cp932.h"
#include "platform/com.h"
#include "platform/current_directory.h"
#include "platform/wide_text.h"

namespace {

TEST(WideText, ConvertsCodePage932AndCountsTheTerminator) {
    char16_t out[16];
    EXPECT_EQ(platform::MultiByteToWideChar("rbutai.mid", out, 16), 11);
    EXPECT_EQ(std::u16string(out), u"rbutai.mid");
    // "ムービー" in code page 932, and a backslash that stays a backslash.
    EXPECT_EQ(platform::MultiByteToWideChar(Sj("ムービー\\").c_str(), out, 16), 6);
    EXPECT_EQ(std::u16string(out), u"ムービー\\");
    EXPECT_EQ(platform::WideToUtf8(out), "ムービー\\");
}

TEST(WideText, RefusesWhatDoesNotFit) {
    char16_t out[4] = {u'z', u'z', u'z', u'z'};
    // Four characters need five units with the terminator; three fill the buffer exactly.
    EXPECT_EQ(platform::MultiByteToWideChar("abcd", out, 4), 0) << "no room for the terminator";
    EXPECT_EQ(platform::MultiByteToWideChar("abc", out, 4), 4);
    EXPECT_EQ(platform::MultiByteToWideChar(nullptr, out, 4), 0);
    EXPECT_EQ(platform::MultiByteToWideChar("a", nullptr, 4), 0);
}

TEST(WideText, UnpairedSurrogatesBecomeReplacementCharacters) {
    const char16_t broken[] = {u'a', static_cast<char16_t>(0xD800), u'b', 0};
    EXPECT_EQ(platform::WideToUtf8(broken), "a\xEF\xBF\xBD" "b");
    // 0x3D * 0x400 + 0x200 + 0x10000 gives U+1F600.
    const char16_t pair[] = {static_cast<char16_t>(0xD83D), static_cast<char16_t>(0xDE00), 0};
    EXPECT_EQ(platform::WideToUtf8(pair), "\xF0\x9F\x98\x80");
}

TEST(CurrentDirectory, FitsOrTellsTheSizeNeeded) {
    char buffer[4096];
    const unsigned length = platform::GetCurrentDirectory(sizeof buffer, buffer);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(buffer).size(), length);
    char small[2] = {'x', 'y'};
    // Too small a buffer returns the length plus the terminator and stays untouched; success
    // returns the length without it.
    EXPECT_EQ(platform::GetCurrentDirectory(2, small), length + 1);
    EXPECT_EQ(small[0], 'x');
}

TEST(ComApartment, TheBuiltInOneCountsInitialisations) {
    EXPECT_TRUE(platform::Succeeded(platform::CoInitialize()));
    // S_FALSE still counts as an initialisation, hence two uninitialise calls.
    EXPECT_EQ(platform::CoInitialize(), platform::S_FALSE) << "already initialised";
    platform::CoUninitialize();
    platform::CoUninitialize();
}

}  // namespace
