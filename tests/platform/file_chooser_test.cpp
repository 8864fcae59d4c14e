#include "platform/file_chooser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/cp932.h"
#include "fakes/fake_file_chooser.h"
#include "platform/modal_loop.h"

namespace {

using platform::GamePathOfChosenFile;
using platform::GetOpenFileName;
using platform::OpenFileName;

// The request points into this object and must not outlive it.
struct Buffers {
    char file[16] = "last";
    char title[8] = "";
    OpenFileName request() {
        OpenFileName r;
        r.file = file;
        r.fileSize = sizeof file;
        r.fileTitle = title;
        r.fileTitleSize = sizeof title;
        r.title = "t";
        r.defaultExtension = "txt";
        r.flags = platform::OFN_FILEMUSTEXIST;
        return r;
    }
};

TEST(FileChooser, ChosenPathAndItsNameFillTheBuffers) {
    fakes::FakeFileChooser chooser;
    chooser.QueueChoice("/x/y/a.snr");
    Buffers b;
    OpenFileName r = b.request();
    EXPECT_TRUE(GetOpenFileName(r));
    EXPECT_STREQ(b.file, "/x/y/a.snr");
    EXPECT_STREQ(b.title, "a.snr");
    ASSERT_EQ(chooser.dialogs().size(), 1u);
    EXPECT_EQ(chooser.dialogs()[0].offeredName, "last");
    EXPECT_EQ(chooser.dialogs()[0].defaultExtension, "txt");
}

TEST(FileChooser, CancelNoChooserOrAPathThatDoesNotFitChangeNothing) {
    fakes::FakeFileChooser chooser;
    chooser.QueueCancel();
    chooser.QueueChoice("/a/much/longer/path.snr");  // 23 bytes into 16
    // With its terminator the path takes exactly 16 bytes; the 12-character name is what is
    // refused, and then the path must not be written either.
    chooser.QueueChoice("/x/longname.snr");          // the path fits, its name does not fit 8
    for (int i = 0; i < 3; ++i) {
        Buffers b;
        OpenFileName r = b.request();
        EXPECT_FALSE(GetOpenFileName(r));
        EXPECT_STREQ(b.file, "last");
        EXPECT_STREQ(b.title, "");
    }
    platform::SetFileChooserService(nullptr);
    Buffers b;
    OpenFileName r = b.request();
    EXPECT_FALSE(GetOpenFileName(r));
    platform::SetFileChooserService(&chooser);
}

TEST(FileChooser, TheDialogCountsAsAModalLoopAndAnUnterminatedNameIsCut) {
    struct Probe final : platform::FileChooserService {
        // Stays -1 if the dialog is never reached, which cannot pass for the expected depth.
        int depth = -1;
        std::string offered;
        bool ChooseFileToOpen(const OpenFileName& request, std::string&) override {
            depth = platform::ModalDepth();
            offered = request.file;
            return false;
        }
    } probe;
    platform::SetFileChooserService(&probe);
    char file[4];
    // No terminator in the 4 bytes: the offered name keeps three of them.
    std::memset(file, 'z', sizeof file);
    OpenFileName r;
    r.file = file;
    r.fileSize = sizeof file;
    EXPECT_FALSE(GetOpenFileName(r));
    platform::SetFileChooserService(nullptr);
    EXPECT_EQ(probe.depth, 1);
    EXPECT_EQ(probe.offered, "zzz");
}

TEST(FileChooser, OnlyAPathTheGameNamesAsItStandsOnDiskIsHandedOver) {
    // The game's buffers: a path of 260 bytes, a name of 260 bytes.
    char file[260] = "";
    char title[260] = "";
    OpenFileName r;
    r.file = file;
    r.fileSize = sizeof file;
    r.fileTitle = title;
    r.fileTitleSize = sizeof title;

    const char* const usable[] = {
        "/home/p/a.snr",
        "/home/p/作戦/第一.snr",  // Japanese folder and file names
        "/home/p/ソ表/能.snr",    // characters whose second byte is 0x5C
        "/home/p/ｱｲｳ/a b~'.snr",  // half-width katakana, blanks, a tilde
        "/home/p/①Ⅹ/～.snr",      // the code page's extensions
        "/a.snr",
    };
    for (const char* path : usable) {
        EXPECT_EQ(GamePathOfChosenFile(path, r), Sj(path)) << path;
    }

    const std::string unusable[] = {
        "/home/p/café/a.snr",  // a letter the code page lacks
        "/home/p/a/☃.snr",
        "/home/p/\xF0\x9F\x98\x80/a.snr",
        "/home/p/caf\xE9/a.snr",  // bytes that are not UTF-8: Latin-1
        "/home/p/x\xFF\xFE/a.snr",
        "/b/\xE0/a.snr",      // a lead byte cut short before '/'
        "/b/\xC0\xAF/a.snr",  // an overlong '/'
        "/b/a.sn\x80",        // a stray continuation byte
        "/home/p/a\\b.snr",   // a backslash in the file's name
        "/home/p/x\\/a.snr",  // or in a folder's
        "/home/p/¥.snr",      // letters the code page turns into '\\' and '~'
        "/home/p/‾.snr",
        "/home/p/¬.snr",              // one it gives back as another letter
        "/" + std::string(259, 'n'),  // the path does not fit its 260 bytes
        "",
    };
    for (const std::string& path : unusable) {
        EXPECT_EQ(GamePathOfChosenFile(path, r), std::nullopt) << testing::PrintToString(path);
    }

    // The path fits but its name does not fit a smaller title buffer.
    r.fileTitleSize = 6;
    EXPECT_EQ(GamePathOfChosenFile("/p/ab.snr", r), std::nullopt);
    EXPECT_EQ(GamePathOfChosenFile("/p/ab.sn", r), "/p/ab.sn");
    r.fileTitle = nullptr;  // no name wanted
    EXPECT_EQ(GamePathOfChosenFile("/p/ab.snr", r), "/p/ab.snr");
}

}  // namespace
