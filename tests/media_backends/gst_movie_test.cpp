/*
 * Renders clips through the GStreamer movie system, with fake sinks in place of a display and a
 * sound device. Dialogs and message boxes are fakes too, so the fitted window size and the load
 * failure box can be checked. Some tests go through MoviePlayer, others call Render for the bare
 * result of RenderFile. Clip paths are relative to the working folder, which the fixture sets to
 * the repository root and some tests change to make clips missing or unreadable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/cp932.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "media/movie_player.h"
#include "platform/gst/gst_movie.h"
#include "platform/movie_graph.h"
#include "support/entry_kinds.h"

#include <gst/gst.h>

namespace {

namespace fs = std::filesystem;

// Runs from the repository root, where "data\..." lies, with fake sinks.
class GstMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        fs::current_path(QUORVANE_SOURCE_DIR);
        platform::gst::MovieOptions options;
        options.videoSink = "fakesink";
        options.audioSink = "fakesink";
        system_ = platform::gst::CreateMovieSystem(options);
        // A fatal failure here skips the test body, but TearDown still runs and restores the
        // working folder.
        ASSERT_NE(system_, nullptr);
        platform::SetMovieSystem(system_.get());
    }
    void TearDown() override {
        // Cleared while system_ is still alive, because the global holds only a plain pointer to
        // it.
        platform::SetMovieSystem(nullptr);
        fs::current_path(start_);
    }

    static platform::HResult Render(const char16_t* file) {
        platform::MovieGraph* graph = nullptr;
        // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_GE(platform::CreateFilterGraph(&graph), 0);
        const platform::HResult hr = graph->RenderFile(file);
        graph->Release();
        return hr;
    }

    fs::path start_;
    std::unique_ptr<platform::MovieSystem> system_;
    fakes::FakeDialogs dialogs;
    fakes::FakeMessageBox boxes;
};

TEST_F(GstMovieTest, EachClipRendersAtItsRealSizeAndPlays) {
    MoviePlayer player;
    // One player opens all four clips in turn, so each Open after the first also has to give up a
    // graph that has just played.
    for (int clip = 0; clip < 4; ++clip) {
        SCOPED_TRACE(clip);
        ASSERT_EQ(player.Open("hakkan2.wmv", fakes::FakeDialogs::Handle(), clip), 1);
        std::int32_t width = 0;
        std::int32_t height = 0;
        ASSERT_GE(player.m_basicVideo->GetVideoSize(&width, &height), 0);
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        ASSERT_FALSE(dialogs.windowPositions().empty());
        // The 320 x 240 video plus the caption frame: 320 + 6 = 326 and 240 + 25 = 265.
        EXPECT_EQ(dialogs.windowPositions().back().cx, 326);
        EXPECT_EQ(dialogs.windowPositions().back().cy, 265);
        EXPECT_EQ(player.Play(), 1);
        EXPECT_EQ(player.Stop(), 1);
    }
    EXPECT_TRUE(boxes.boxes().empty());
    player.ReleaseGraph();
}

TEST_F(GstMovieTest, AMissingClipGivesTheLoadFailureBox) {
    const fs::path empty = fs::temp_directory_path() / ("nodata_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    // From an empty folder the relative path of the clip leads nowhere, while the real data stays
    // untouched.
    fs::current_path(empty);
    MoviePlayer player;
    EXPECT_EQ(player.Open("hakkan2.wmv", fakes::FakeDialogs::Handle(), 0), 0);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(dialogs.windowPositions().empty());
    player.ReleaseGraph();
    // The folder is left before it is deleted, so the process does not stay in one that no longer
    // exists.
    fs::current_path(QUORVANE_SOURCE_DIR);
    fs::remove_all(empty);
}

TEST_F(GstMovieTest, AClipThatIsNotAVideoGivesTheLoadFailureBox) {
    const fs::path folder = fs::temp_directory_path() / ("notvideo_" + std::to_string(::getpid()));
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "ZTakeOff.wmv") << "a text file under a movie's name\n";
    fs::current_path(folder);
    MoviePlayer player;
    // Movie number 1 selects the file written above; the name passed in does not.
    EXPECT_EQ(player.Open("hakkan2.wmv", fakes::FakeDialogs::Handle(), 1), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, Sj("ロード失敗。"));
    EXPECT_TRUE(dialogs.windowPositions().empty());
    player.ReleaseGraph();
    fs::current_path(QUORVANE_SOURCE_DIR);
    fs::remove_all(folder);
}

TEST_F(GstMovieTest, FilesThatAreNotVideoCannotBeRendered) {
    const fs::path bogus = fs::temp_directory_path() / ("bogus_" + std::to_string(::getpid()) + ".wmv");
    std::ofstream(bogus) << "not a movie at all, just some text that no demuxer will take for one\n";
    const std::string narrow = bogus.string();
    // Widens byte by byte, which is right only while the temporary path is plain ASCII.
    const std::u16string wide(narrow.begin(), narrow.end());
    // Negative results are failures. The three cases are text under a movie's name, text under its
    // own name and a missing file.
    EXPECT_LT(Render(wide.c_str()), 0);
    EXPECT_LT(Render(u"README.md"), 0);
    EXPECT_LT(Render(u"data\\missing.wmv"), 0);
    EXPECT_GE(Render(u"DATA\\YAMATO.WMV"), 0) << "names are found whatever their case";
    fs::remove(bogus);
}

// Only a regular file goes to GStreamer (through a link as well): a FIFO
// would hold its source and /dev/zero would never end.
TEST_F(GstMovieTest, OnlyRegularFilesAreRendered) {
    const fakes::TemporaryFolder folder;
    const fakes::Watchdog watchdog;
    for (const fakes::EntryKind kind : fakes::kNotRegular) {
        SCOPED_TRACE(fakes::KindName(kind));
        const std::string path = fakes::MakeEntryIn(folder.path(), kind, ".wmv");
        // The exact code is checked: an entry that is not a regular file is reported as not found,
        // not as a format that cannot be played.
        EXPECT_EQ(Render(std::u16string(path.begin(), path.end()).c_str()), platform::VFW_E_NOT_FOUND);
    }
    const fs::path link = folder.path() / "link.wmv";
    // An absolute target, since a relative one would be resolved from the temporary folder.
    fs::create_symlink(fs::absolute("data/yamato.wmv"), link);
    const std::string narrow = link.string();
    EXPECT_GE(Render(std::u16string(narrow.begin(), narrow.end()).c_str()), 0);
}

TEST_F(GstMovieTest, AMissingVideoDecoderMeansTheClipCannotBeRendered) {
    // Take the decoder out of this process's registry: playbin then only
    // reports the missing plugin and would play the sound alone.
    GstRegistry* registry = gst_registry_get();
    // Its plugin is loaded first, so that loading it later does not bring
    // the decoder back.
    GstPluginFeature* listed = gst_registry_lookup_feature(registry, "avdec_wmv2");
    ASSERT_NE(listed, nullptr);
    // Loading may return a different object from the one listed, with its own reference. That one
    // is removed from the registry, and both references are given back.
    GstPluginFeature* decoder = gst_plugin_feature_load(listed);
    gst_object_unref(listed);
    ASSERT_NE(decoder, nullptr);
    // The removal lasts until the process ends, so tests that need this decoder have to run
    // earlier or in another process.
    gst_registry_remove_feature(registry, decoder);
    gst_object_unref(decoder);
    EXPECT_LT(Render(u"data\\yamato.wmv"), 0);

    MoviePlayer player;
    EXPECT_EQ(player.Open("hakkan2.wmv", fakes::FakeDialogs::Handle(), 2), 0);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    player.ReleaseGraph();
}

TEST_F(GstMovieTest, AnEmptyGraphHasNoSize) {
    MoviePlayer player;
    // Number 7 names no clip, so nothing is rendered and Open still answers 1.
    EXPECT_EQ(player.Open("hakkan2.wmv", fakes::FakeDialogs::Handle(), 7), 1);
    ASSERT_FALSE(dialogs.windowPositions().empty());
    // With no video the size falls back to 80 x 60, which the frame makes 86 x 85.
    EXPECT_EQ(dialogs.windowPositions().back().cx, 86);
    EXPECT_EQ(dialogs.windowPositions().back().cy, 85);
    EXPECT_EQ(player.Play(), 1);
    player.ReleaseGraph();
}

}  // namespace
