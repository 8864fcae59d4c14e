/*
 * Checks that paths are split, searched and cut by characters, not bytes. The second byte of a
 * two-byte character may equal a backslash or a letter, so a plain byte search would find
 * separators and names that are not there. A table drives SplitPath; the other tests cover folder
 * lookup and length limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_chars.h"
#include "platform/path_split.h"

namespace {

using platform::FindFolderName;
using platform::SplitPath;

// In every row the four parts joined give the path back.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* extension;
};

TEST(SplitPath, SplitsLikeTheRuntimeWithEitherSeparator) {
    // The last dot after the last separator starts the extension: a.b.snr gives a.b and .snr,
    // while the dot in /x.d/file stays with the folder.
    const SplitCase cases[] = {
        {"C:\\x\\y\\a.snr", "C:", "\\x\\y\\", "a", ".snr"},
        {"/x/y/a.b.snr", "", "/x/y/", "a.b", ".snr"},
        {"C:/x\\y/a", "C:", "/x\\y/", "a", ""},
        {"/x.d/file", "", "/x.d/", "file", ""},
        {"a.snr", "", "", "a", ".snr"},
        {"/x/y/", "", "/x/y/", "", ""},
        {"", "", "", "", ""},
        // 0x95 0x5C is one character whose second byte is '\'.
        {"/d/\x95\x5C.snr", "", "/d/", "\x95\x5C", ".snr"},
        {"\x95\x5C\\\x95\x5C\x2E.txt", "", "\x95\x5C\\", "\x95\x5C.", ".txt"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

TEST(SplitPath, FindsAFolderNameFollowedByASeparatorOnly) {
    // The result is the index of the name itself, here after the five characters of C:\x\.
    EXPECT_EQ(FindFolderName("C:\\x\\ShipData\\", "ShipData"), 5u);
    EXPECT_EQ(FindFolderName("/x/ShipData/", "ShipData"), 3u);
    EXPECT_EQ(FindFolderName("/x/ShipData", "ShipData"), std::string::npos);
    EXPECT_EQ(FindFolderName("/x/ShipDataX/", "ShipData"), std::string::npos);
    EXPECT_EQ(FindFolderName("/x/shipdata/", "ShipData"), std::string::npos);
    // "S" as the second byte of a two-byte character starts no match.
    EXPECT_EQ(FindFolderName("/\x81ShipData/", "ShipData"), std::string::npos);
}

TEST(Cp932Chars, CutsOnlyOnCharacterBoundaries) {
    // The literal is in two pieces because a c right after \xA0 would be read as another hex
    // digit.
    const std::string text = "ab\x82\xA0" "c";  // a, b, one two-byte character, c
    EXPECT_EQ(text::Cp932FitLength(text.data(), text.size(), 10), 5u);
    EXPECT_EQ(text::Cp932FitLength(text.data(), text.size(), 4), 4u);
    // A cut at 3 would halve the two-byte character, so the length drops back to 2.
    EXPECT_EQ(text::Cp932FitLength(text.data(), text.size(), 3), 2u);
    // A lead byte at the very end counts as one character.
    EXPECT_EQ(text::Cp932FitLength("a\x82", 2, 2), 2u);
}

}  // namespace
