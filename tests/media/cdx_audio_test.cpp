/*
 * Drives CDXAudio against doubles of COM and the music system, which record what is done to them
 * and can be told to fail. Init starts COM, then builds a performance, an audio path and a loader;
 * segments are loaded, downloaded, played, stopped and unloaded; Shutdown releases the three
 * objects and undoes COM. Init, the loads, Download, Play and IsPlaying answer 1 or 0, while Stop,
 * StopAll and Unload return a result code that is negative on failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/fake_com.h"
#include "fakes/fake_music.h"
#include "media/cdx_audio.h"

namespace {

using platform::MusicSegment;

platform::WindowHandle SomeWindow() { return reinterpret_cast<platform::WindowHandle>(0x5150); }

class CDXAudioTest : public ::testing::Test {
protected:
    // As fixture members the doubles outlive a CDXAudio made in a test body, so its destructor
    // still has them when it shuts down.
    fakes::FakeCom com;
    fakes::FakeMusic music;
};

TEST_F(CDXAudioTest, EveryOperationWithoutObjectsFails) {
    CDXAudio audio;
    // An address that cannot be read: an operation that touched the segment before noticing its
    // missing objects would crash here.
    auto* segment = reinterpret_cast<MusicSegment*>(0x1);
    MusicSegment* out = segment;
    EXPECT_EQ(audio.LoadSegment(&out, "data\\rbutai.mid"), 0);
    EXPECT_EQ(audio.LoadMidi(&out, "data\\rbutai.mid"), 0);
    EXPECT_EQ(out, segment) << "a failed load leaves the caller's pointer alone";
    EXPECT_EQ(audio.Download(segment), 0);
    EXPECT_EQ(audio.Play(segment, 0, nullptr), 0);
    EXPECT_EQ(audio.IsPlaying(segment), 0);
    EXPECT_LT(audio.Stop(segment), 0);
    EXPECT_LT(audio.StopAll(), 0);
    EXPECT_LT(audio.Unload(segment), 0);
    EXPECT_TRUE(music.calls().empty());
}

TEST_F(CDXAudioTest, NullSegmentsFailOnAReadyPlayer) {
    CDXAudio audio;
    music.AddFile("data\\rbutai.mid");
    ASSERT_EQ(audio.Init(SomeWindow()), 1);
    EXPECT_EQ(audio.Download(nullptr), 0);
    EXPECT_EQ(audio.IsPlaying(nullptr), 0);
    EXPECT_EQ(audio.Play(nullptr, 0, nullptr), 0);
    EXPECT_LT(audio.Stop(nullptr), 0);
    EXPECT_LT(audio.Unload(nullptr), 0);
}

TEST_F(CDXAudioTest, InitSetsUpThePerformanceAndALoaderOnTheCurrentFolder) {
    CDXAudio audio;
    ASSERT_EQ(audio.Init(SomeWindow()), 1);
    // The log is compared whole, so order counts as well: the performance before its audio, the
    // audio before its path, and the loader before its search folder.
    EXPECT_EQ(music.calls(), (std::vector<std::string>{"CreatePerformance", "InitAudio", "GetDefaultAudioPath",
                                                        "CreateLoader", "SetSearchDirectory"}));
    ASSERT_EQ(music.performances().size(), 1u);
    const auto& performance = *music.performances()[0];
    EXPECT_EQ(audio.m_performance, &performance);
    EXPECT_EQ(performance.window, SomeWindow());
    EXPECT_EQ(performance.pathType, platform::kMusicPathSharedStereoPlusReverb);
    EXPECT_EQ(performance.channels, 64u);
    EXPECT_EQ(performance.features, platform::kMusicAudioFeaturesAll);
    EXPECT_EQ(audio.m_audioPath, performance.audioPath);
    ASSERT_EQ(music.loaders().size(), 1u);
    const auto& loader = *music.loaders()[0];
    EXPECT_EQ(loader.searchDirectory, std::filesystem::current_path().string());
    EXPECT_EQ(loader.searchClass, platform::MusicObjectClass::AllTypes);
    EXPECT_FALSE(loader.clearCache);
    EXPECT_EQ(com.depth(), 1);
}

TEST_F(CDXAudioTest, ShutdownClosesDownReleasesInOrderAndUninitialisesOnce) {
    CDXAudio audio;
    ASSERT_EQ(audio.Init(SomeWindow()), 1);
    // Taken before Shutdown, which clears the player's pointers; the doubles keep their objects
    // after release, so the counts can still be read.
    auto* performance = music.performances()[0];
    auto* path = performance->audioPath;
    auto* loader = music.loaders()[0];
    audio.Shutdown();
    EXPECT_TRUE(performance->closedDown);
    EXPECT_EQ(performance->refs, 0u);
    EXPECT_EQ(path->refs, 0u);
    EXPECT_EQ(loader->refs, 0u);
    EXPECT_EQ(audio.m_performance, nullptr);
    EXPECT_EQ(audio.m_audioPath, nullptr);
    EXPECT_EQ(audio.m_loader, nullptr);
    EXPECT_EQ(com.uninitializeCalls(), 1);

    // A second call must find the pointers null and COM already undone; each release count stays
    // at 1.
    audio.Shutdown();
    EXPECT_EQ(performance->releases, 1u);
    EXPECT_EQ(path->releases, 1u);
    EXPECT_EQ(loader->releases, 1u);
    EXPECT_EQ(com.uninitializeCalls(), 1);
}

TEST_F(CDXAudioTest, ShutdownWithoutInitTouchesNothing) {
    {
        CDXAudio audio;
        audio.Shutdown();
    }  // and the destructor's
    EXPECT_EQ(com.uninitializeCalls(), 0);
    EXPECT_TRUE(music.calls().empty());
}

TEST_F(CDXAudioTest, ComThatCannotStartFailsInitAndIsNotUndone) {
    com.FailInitialize(true);
    CDXAudio audio;
    EXPECT_EQ(audio.Init(SomeWindow()), 0);
    EXPECT_TRUE(music.calls().empty());
    // COM calls for one CoUninitialize per successful CoInitialize, so a start that failed must
    // not be matched by one.
    audio.Shutdown();
    EXPECT_EQ(com.uninitializeCalls(), 0);
}

// Init stopping at each step after COM: what was made is held, Shutdown
// releases it and undoes COM once.
struct InitFailure {
    const char* operation;
    bool performance, path, loader;
};

class CDXAudioInitFailure : public CDXAudioTest, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(CDXAudioInitFailure, LeavesWhatWasMadeForShutdown) {
    const InitFailure& c = GetParam();
    music.Fail(c.operation);
    CDXAudio audio;
    EXPECT_EQ(audio.Init(SomeWindow()), 0);
    // The failing operation is the last one logged, so Init went no further.
    EXPECT_EQ(music.calls().back(), c.operation);
    EXPECT_EQ(audio.m_performance != nullptr, c.performance);
    EXPECT_EQ(audio.m_audioPath != nullptr, c.path);
    EXPECT_EQ(audio.m_loader != nullptr, c.loader);
    audio.Shutdown();
    // Running over what the doubles made, rather than the player's pointers, also covers the row
    // in which nothing was made.
    for (auto* p : music.performances()) EXPECT_EQ(p->refs, 0u);
    for (auto* l : music.loaders()) EXPECT_EQ(l->refs, 0u);
    EXPECT_EQ(com.uninitializeCalls(), 1);
    EXPECT_EQ(com.depth(), 0);
}

// The rows follow the order of Init. An operation that fails to make its object leaves that
// pointer null and the earlier ones held; InitAudio and SetSearchDirectory make none, so the
// object they act on is still there.
INSTANTIATE_TEST_SUITE_P(Steps, CDXAudioInitFailure,
                         ::testing::Values(InitFailure{"CreatePerformance", false, false, false},
                                           InitFailure{"InitAudio", true, false, false},
                                           InitFailure{"GetDefaultAudioPath", true, false, false},
                                           InitFailure{"CreateLoader", true, true, false},
                                           InitFailure{"SetSearchDirectory", true, true, true}));

TEST_F(CDXAudioTest, NoMusicSystemMeansNoPerformance) {
    music.SetAvailable(false);
    CDXAudio audio;
    EXPECT_EQ(audio.Init(SomeWindow()), 0);
    EXPECT_EQ(audio.m_performance, nullptr);
    // A caller that ignores the failed load passes null on and gets 0 from the next calls.
    MusicSegment* segment = nullptr;
    EXPECT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 0);
    EXPECT_EQ(segment, nullptr);
    EXPECT_EQ(audio.Download(segment), 0);
    EXPECT_EQ(audio.IsPlaying(segment), 0);
}

TEST_F(CDXAudioTest, AFolderThatDoesNotFitFailsInitWithoutASearchFolder) {
    const auto start = std::filesystem::current_path();
    auto deep = std::filesystem::temp_directory_path() / ("cdx_" + std::to_string(getpid()));
    const auto root = deep;
    while (deep.string().size() < 260) deep /= std::string(40, 'd');
    // Each round added a separator and 40 letters, so the path is now at least 260 characters
    // long.
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    CDXAudio audio;
    // The result is kept and checked only after the old folder is restored: a failed assertion
    // returns at once and would leave later tests in the deep folder.
    const int result = audio.Init(SomeWindow());
    std::filesystem::current_path(start);
    std::filesystem::remove_all(root);
    EXPECT_EQ(result, 0);
    // Init got as far as making the loader; the folder that did not fit was never set on it.
    ASSERT_EQ(music.loaders().size(), 1u);
    EXPECT_FALSE(music.loaders()[0]->searchDirectorySet);
}

class CDXAudioReady : public CDXAudioTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests below can count on an
    // initialised player.
    void SetUp() override {
        music.AddFile("data\\rbutai.mid");
        ASSERT_EQ(audio.Init(SomeWindow()), 1);
    }
    CDXAudio audio;
};

TEST_F(CDXAudioReady, LoadMidiFlagsTheSegmentAsAStandardMidiFile) {
    MusicSegment* segment = nullptr;
    ASSERT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 1);
    ASSERT_EQ(music.segments().size(), 1u);
    const auto& loaded = *music.segments()[0];
    EXPECT_EQ(segment, &loaded);
    EXPECT_EQ(loaded.file, "data\\rbutai.mid");
    EXPECT_TRUE(loaded.standardMidiFile);
    EXPECT_EQ(loaded.paramGroupBits, 0xFFFFFFFFu);
    EXPECT_EQ(loaded.paramTrackIndex, 0x80000000u);

    // The same file through LoadSegment stays unflagged, so the flag comes from LoadMidi and not
    // from the file name.
    MusicSegment* plain = nullptr;
    ASSERT_EQ(audio.LoadSegment(&plain, "data\\rbutai.mid"), 1);
    EXPECT_FALSE(music.segments()[1]->standardMidiFile);
}

TEST_F(CDXAudioReady, LoadOfAMissingFileGivesNoSegment) {
    MusicSegment* segment = nullptr;
    EXPECT_EQ(audio.LoadMidi(&segment, "data\\missing.mid"), 0);
    EXPECT_EQ(segment, nullptr);
    EXPECT_TRUE(music.segments().empty());
}

TEST_F(CDXAudioReady, LoadMidiFailsWhenTheFlagCannotBeSet) {
    music.Fail("SetParam");
    // The file is there to load; the flag that cannot be set is enough to make the whole load
    // count as failed.
    MusicSegment* segment = nullptr;
    EXPECT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 0);
}

TEST_F(CDXAudioReady, PathsThatDoNotFitAreRefused) {
    const std::string longName(300, 'x');
    MusicSegment* segment = nullptr;
    EXPECT_EQ(audio.LoadSegment(&segment, longName.c_str()), 0);
    // Nothing was requested, so the name was refused before it reached the loader rather than not
    // found by it.
    EXPECT_TRUE(music.loaders()[0]->requested.empty());
}

TEST_F(CDXAudioReady, PlayIsPlayingAndStop) {
    MusicSegment* segment = nullptr;
    ASSERT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 1);
    ASSERT_EQ(audio.Download(segment), 1);
    EXPECT_EQ(music.segments()[0]->downloadedTo, audio.m_performance);
    EXPECT_EQ(audio.IsPlaying(segment), 0) << "downloaded, never played";

    EXPECT_EQ(audio.Play(segment, 0, nullptr), 1);
    EXPECT_EQ(audio.IsPlaying(segment), 1);
    EXPECT_EQ(audio.Stop(segment), platform::S_OK);
    EXPECT_EQ(audio.IsPlaying(segment), 0);

    // A stopped segment can be played again without another load or download.
    EXPECT_EQ(audio.Play(segment, 0, nullptr), 1);
    EXPECT_EQ(audio.StopAll(), platform::S_OK);
    EXPECT_EQ(audio.IsPlaying(segment), 0);
    EXPECT_EQ(audio.Unload(segment), platform::S_OK);
    EXPECT_EQ(music.segments()[0]->unloads, 1);
}

TEST_F(CDXAudioReady, PlayHandsOutASegmentStateOnlyWhenAsked) {
    MusicSegment* segment = nullptr;
    ASSERT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 1);

    ASSERT_EQ(audio.Play(segment, 0, nullptr), 1);
    // The count is taken after a play without a state, so the two new entries are one play and one
    // query.
    const auto countBefore = music.calls().size();
    platform::MusicSegmentState* state = nullptr;
    ASSERT_EQ(audio.Play(segment, 0, &state), 1);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(static_cast<fakes::FakeMusicSegmentState*>(state)->refs, 1u) << "the caller holds one reference";
    EXPECT_EQ(music.calls().size(), countBefore + 2);  // the play and the query

    // Only the query is made to fail; that alone turns the result to 0 and leaves the pointer
    // null.
    music.Fail("QuerySegmentState");
    platform::MusicSegmentState* none = nullptr;
    EXPECT_EQ(audio.Play(segment, 0, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(CDXAudioReady, AFailedPlayReturnsZero) {
    MusicSegment* segment = nullptr;
    ASSERT_EQ(audio.LoadMidi(&segment, "data\\rbutai.mid"), 1);
    // Either failure must come back as 0, not as the music system's own code.
    music.Fail("PlaySegmentEx");
    EXPECT_EQ(audio.Play(segment, 0, nullptr), 0);
    music.Fail("Download");
    EXPECT_EQ(audio.Download(segment), 0);
}

}  // namespace
