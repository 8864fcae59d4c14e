/*
 * Checks how GetOpenFileName carries a choice from the installed chooser service into the caller's
 * fixed-size buffers. Each test puts a fake or a probe in place, makes a request over small
 * arrays, then compares the buffers and what the service was shown. The installed service is
 * shared state, so a test that swaps it must not leave a pointer to a dead local behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/fake_file_chooser.h"
#include "platform/file_chooser.h"
#include "platform/modal_loop.h"

namespace {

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

}  // namespace
