/*
 * Loads and plays MIDI files through the FluidSynth music system, using the null audio driver so
 * that no sound device is needed. The fixture installs its system as the global one, and CDXAudio
 * or the bare performance and loader interfaces work through it. Playing takes real time, so the
 * tests sleep or poll for a change of state. A test that needs other options installs its own
 * system and puts the fixture's back before its own is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "media/cdx_audio.h"
#include "platform/fluidsynth/fluid_music.h"
#include "platform/music_performance.h"
#include "platform/wide_text.h"
#include "support/entry_kinds.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs each test from the repository root, where "data\..." and "rbutai.mid" lie.
class FluidMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so it is remembered here and restored
        // in TearDown.
        start_ = fs::current_path();
        fs::current_path(QUORVANE_SOURCE_DIR);
        platform::fluid::MusicOptions options;
        options.drivers = {"null"};
        system_ = platform::fluid::CreateMusicSystem(options);
        platform::SetMusicSystem(system_.get());
    }
    void TearDown() override {
        // The global holds a plain pointer, so it is cleared while system_ is still alive.
        platform::SetMusicSystem(nullptr);
        fs::current_path(start_);
    }

    // Waits up to a second for IsPlaying to give the wanted answer.
    static bool Becomes(CDXAudio& audio, platform::MusicSegment* segment, int wanted) {
        // 100 polls 10 ms apart; the first match ends the wait, so a quick change costs little
        // time.
        for (int i = 0; i < 100; ++i) {
            if (audio.IsPlaying(segment) == wanted) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path start_;
    std::unique_ptr<platform::MusicSystem> system_;
};

TEST_F(FluidMusicTest, EachOfOurMidiFilesLoadsPlaysAndStops) {
    // The first name uses a backslash, so loading it also needs the loader to turn Windows
    // separators into the platform's own.
    for (const char* file : {"data\\rbutai.mid", "rbutai.mid"}) {
        SCOPED_TRACE(file);
        CDXAudio audio;
        ASSERT_EQ(audio.Init(nullptr), 1);
        platform::MusicSegment* segment = nullptr;
        ASSERT_EQ(audio.LoadMidi(&segment, file), 1);
        ASSERT_NE(segment, nullptr);
        ASSERT_EQ(audio.Download(segment), 1);
        EXPECT_EQ(audio.IsPlaying(segment), 0) << "downloaded, not played";
        ASSERT_EQ(audio.Play(segment, 0, nullptr), 1);
        // Playing may begin a little after Play returns, hence the wait. After Stop the answer has
        // to be 0 at once.
        EXPECT_TRUE(Becomes(audio, segment, 1));
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(audio.IsPlaying(segment), 1) << "a minute of music is still playing";
        EXPECT_GE(audio.Stop(segment), 0);
        EXPECT_EQ(audio.IsPlaying(segment), 0);

        // The state is optional, as the null above shows. When asked for, it comes with a
        // reference that the caller has to release, even after StopAll.
        platform::MusicSegmentState* state = nullptr;
        ASSERT_EQ(audio.Play(segment, 0, &state), 1);
        ASSERT_NE(state, nullptr);
        EXPECT_GE(audio.StopAll(), 0);
        EXPECT_EQ(audio.IsPlaying(segment), 0);
        state->Release();
        EXPECT_GE(audio.Unload(segment), 0);
        audio.Shutdown();
        // The caller's reference to the segment is separate from the audio object, so it is
        // released even though Shutdown has run.
        segment->Release();
    }
}

TEST_F(FluidMusicTest, FilesThatAreMissingOrNotMidiGiveNoSegment) {
    CDXAudio audio;
    ASSERT_EQ(audio.Init(nullptr), 1);
    // A missing file, a text file and a folder. Each must answer 0 and leave the pointer null.
    for (const char* file : {"data\\missing.mid", "README.md", "data"}) {
        SCOPED_TRACE(file);
        platform::MusicSegment* segment = nullptr;
        EXPECT_EQ(audio.LoadMidi(&segment, file), 0);
        EXPECT_EQ(segment, nullptr);
    }
}

// Only a regular file is read as music (through a link as well): a FIFO does
// not hold the loader and /dev/zero is not read for ever.
TEST_F(FluidMusicTest, OnlyRegularFilesAreReadAsMusic) {
    CDXAudio audio;
    ASSERT_EQ(audio.Init(nullptr), 1);
    const fakes::TemporaryFolder folder;
    // Opening a FIFO for reading blocks until a writer comes, so this has to exist before the
    // first load.
    const fakes::Watchdog watchdog;
    for (const fakes::EntryKind kind : fakes::kNotRegular) {
        SCOPED_TRACE(fakes::KindName(kind));
        const std::string path = fakes::MakeEntryIn(folder.path(), kind, ".mid");
        platform::MusicSegment* segment = nullptr;
        EXPECT_EQ(audio.LoadMidi(&segment, path.c_str()), 0);
        EXPECT_EQ(segment, nullptr);
    }
    const fs::path link = folder.path() / "link.mid";
    // The target is absolute because a relative one would be looked up from the link's own folder,
    // not from the repository root.
    fs::create_symlink(fs::absolute("rbutai.mid"), link);
    platform::MusicSegment* segment = nullptr;
    EXPECT_EQ(audio.LoadMidi(&segment, link.string().c_str()), 1);
    // EXPECT_EQ lets the test go on after a failure, so the pointer may still be null here.
    if (segment != nullptr) segment->Release();
}

TEST_F(FluidMusicTest, TheLoaderFindsNamesWhateverTheirCase) {
    CDXAudio audio;
    ASSERT_EQ(audio.Init(nullptr), 1);
    platform::MusicSegment* segment = nullptr;
    // Folder and file are both lower case on disk, so each part of the path has to be matched
    // without regard to case.
    ASSERT_EQ(audio.LoadMidi(&segment, "DATA\\RBUTAI.MID"), 1);
    segment->Release();
}

// A file of a quarter of a second: one note.
std::string ShortMidiFile() {
    // No tempo is set, so the MIDI default of 120 beats a minute holds: a beat of 480 ticks lasts
    // half a second, and 240 ticks a quarter.
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,              // format 0, 480 ticks
        'M', 'T', 'r', 'k', 0, 0, 0, 13,  // 13 bytes of events
        0x00, 0x90, 60, 100,                                                 // note on
        0x81, 0x70, 0x80, 60, 0,                                             // 240 ticks later, off
        0x00, 0xFF, 0x2F, 0x00};                                       // end of track
    // The process number keeps test runs that happen at the same time from writing to one file.
    const fs::path path = fs::temp_directory_path() / ("short_" + std::to_string(::getpid()) + ".mid");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path.string();
}

TEST_F(FluidMusicTest, EndlessRepeatsKeepASegmentPlayingPastItsEnd) {
    const std::string file = ShortMidiFile();
    platform::MusicPerformance* performance = nullptr;
    platform::MusicLoader* loader = nullptr;
    ASSERT_GE(platform::CreateMusicPerformance(&performance), 0);
    ASSERT_GE(performance->InitAudio(nullptr, platform::kMusicPathSharedStereoPlusReverb, 64,
                                      platform::kMusicAudioFeaturesAll),
              0);
    ASSERT_GE(platform::CreateMusicLoader(&loader), 0);
    char16_t wide[512];
    ASSERT_GT(platform::MultiByteToWideChar(file.c_str(), wide, 512), 0);
    platform::MusicSegment* once = nullptr;
    platform::MusicSegment* looping = nullptr;
    // The file is loaded twice to get two segments, so that the repeats set on one leave the other
    // playing once.
    ASSERT_GE(loader->LoadObjectFromFile(platform::MusicObjectClass::Segment, wide, &once), 0);
    ASSERT_GE(loader->LoadObjectFromFile(platform::MusicObjectClass::Segment, wide, &looping), 0);
    ASSERT_GE(looping->SetLoopPoints(0, 0), 0);
    // The refused call must leave the loop set above in force, since the segment is expected to go
    // on repeating below.
    EXPECT_LT(looping->SetLoopPoints(0, 100), 0) << "only the whole segment can loop";
    ASSERT_GE(looping->SetRepeats(platform::kMusicRepeatInfinite), 0);

    ASSERT_GE(performance->PlaySegmentEx(once, 0, 0, nullptr), 0);
    ASSERT_GE(performance->PlaySegmentEx(looping, 0, 0, nullptr), 0);
    // 600 ms is more than twice the segment's length, so a segment still playing after it must
    // have started again.
    std::this_thread::sleep_for(600ms);
    // Allows up to 20 * 100 ms more for the single play to be reported as ended, but stops waiting
    // as soon as it is.
    for (int i = 0; i < 20 && performance->IsPlaying(once, nullptr) == platform::S_OK; ++i) {
        std::this_thread::sleep_for(100ms);
    }
    // S_OK and S_FALSE are both success codes, so the answer has to be compared by value and not
    // by its sign.
    EXPECT_EQ(performance->IsPlaying(once, nullptr), platform::S_FALSE) << "a quarter second, played once";
    EXPECT_EQ(performance->IsPlaying(looping, nullptr), platform::S_OK);

    EXPECT_GE(performance->CloseDown(), 0);
    // Closing the performance ends even a segment with endless repeats.
    EXPECT_EQ(performance->IsPlaying(looping, nullptr), platform::S_FALSE);
    once->Release();
    looping->Release();
    loader->Release();
    performance->Release();
    fs::remove(file);
}

TEST_F(FluidMusicTest, NoAudioOutputMeansNoPerformance) {
    platform::fluid::MusicOptions options;
    options.drivers = {"no-such-driver"};
    auto silent = platform::fluid::CreateMusicSystem(options);
    platform::SetMusicSystem(silent.get());
    CDXAudio audio;
    EXPECT_EQ(audio.Init(nullptr), 0);
    // Without an output driver no performance is kept, and Shutdown has to cope with that.
    EXPECT_EQ(audio.m_performance, nullptr);
    audio.Shutdown();
    // Done before the local system goes out of scope, so the global does not point at a destroyed
    // one.
    platform::SetMusicSystem(system_.get());
}

TEST_F(FluidMusicTest, NoSoundFontMeansInitAudioFails) {
    platform::fluid::MusicOptions options;
    options.drivers = {"null"};
    options.soundFont = "/nonexistent/none.sf2";
    auto fontless = platform::fluid::CreateMusicSystem(options);
    platform::SetMusicSystem(fontless.get());
    CDXAudio audio;
    EXPECT_EQ(audio.Init(nullptr), 0);
    // Here the performance is created and only its InitAudio fails, so it stays held without an
    // audio path. Shutdown then has to clean up this half-built state.
    EXPECT_NE(audio.m_performance, nullptr);
    EXPECT_EQ(audio.m_audioPath, nullptr);
    audio.Shutdown();
    platform::SetMusicSystem(system_.get());
}

}  // namespace
