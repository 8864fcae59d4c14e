/*
 * Checks what starting a new game does to the board and the music, with a fake music library that
 * records the calls it gets. Tests give the fake files or failures, start the game through the
 * global game object, then compare the game's pointers with the fake's records. The same board
 * check follows playing, missing and failing music, so a music problem must not keep the board
 * from being set up. The last test goes through the frame step, where one step loads the title
 * music and the next starts the new game's own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_music.h"
#include "game/game_frame.h"
#include "game/input_events.h"
#include "support/game_test.h"

namespace {

// Only the address matters: it gives a non-null handle that a test can recognise again.
int g_windowTag = 0;
const platform::WindowHandle kWindow = reinterpret_cast<platform::WindowHandle>(&g_windowTag);

class NewGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must be set before StartNewGame, since the music test expects the performance to have
        // received this very handle.
        g_game.m_hwnd = kWindow;
    }

    static void ExpectSetUp() {
        EXPECT_EQ(g_cursorColumn, 8);
        EXPECT_EQ(g_cursorRow, 8);
        EXPECT_EQ(g_game.m_reinforcementCount, 27);
        EXPECT_EQ(g_units[29].column, 5);    // "ウェーク" on its cell
        EXPECT_EQ(g_units[11].column, 400);  // ships parked
        EXPECT_EQ(g_units[0].column, 1000);
    }

    fakes::FakeMusic music_;
};

TEST_F(NewGameTest, WithTheMusicFileTheFirstSegmentLoopsForever) {
    music_.AddFile("rbutai.mid");
    g_game.StartNewGame();
    ExpectSetUp();

    ASSERT_EQ(music_.performances().size(), 1u);
    const fakes::FakeMusicPerformance& performance = *music_.performances()[0];
    EXPECT_EQ(g_game.m_musicPerformance, music_.performances()[0]);
    EXPECT_EQ(performance.window, kWindow);
    EXPECT_EQ(performance.channels, 64u);
    EXPECT_EQ(performance.pathType, platform::kMusicPathSharedStereoPlusReverb);
    EXPECT_EQ(performance.features, platform::kMusicAudioFeaturesAll);
    EXPECT_NE(g_game.m_musicAudioPath, nullptr);

    ASSERT_EQ(music_.loaders().size(), 1u);
    const fakes::FakeMusicLoader& loader = *music_.loaders()[0];
    EXPECT_TRUE(loader.searchDirectorySet);
    EXPECT_EQ(loader.searchDirectory, std::filesystem::current_path().string());
    EXPECT_FALSE(loader.clearCache);

    // The same file is loaded three times, and each segment is downloaded once to the performance.
    // Only segment 0 is played.
    ASSERT_EQ(music_.segments().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const fakes::FakeMusicSegment& segment = *music_.segments()[i];
        EXPECT_EQ(g_game.m_musicSegments[i], music_.segments()[i]);
        EXPECT_EQ(segment.file, "rbutai.mid");
        EXPECT_FALSE(segment.standardMidiFile);
        EXPECT_EQ(segment.downloads, 1);
        EXPECT_EQ(segment.downloadedTo, g_game.m_musicPerformance);
        EXPECT_EQ(segment.plays, i == 0 ? 1 : 0);
    }
    const fakes::FakeMusicSegment& first = *music_.segments()[0];
    EXPECT_TRUE(first.loopPointsSet);
    EXPECT_EQ(first.loopStart, 0);
    EXPECT_EQ(first.loopEnd, 0);
    EXPECT_EQ(first.repeats, platform::kMusicRepeatInfinite);
    EXPECT_EQ(first.playFlags, 0u);
    EXPECT_EQ(first.playStartTime, 0);
}

TEST_F(NewGameTest, WithoutTheMusicFileNothingPlays) {
    g_game.StartNewGame();
    ExpectSetUp();
    EXPECT_NE(g_game.m_musicPerformance, nullptr);
    EXPECT_NE(g_game.m_musicAudioPath, nullptr);
    EXPECT_NE(g_game.m_musicLoader, nullptr);
    for (auto* segment : g_game.m_musicSegments) EXPECT_EQ(segment, nullptr);
    EXPECT_TRUE(music_.playing().empty());
}

// Each row names the fake call that fails and what must be left behind. Objects made before the
// failing step stay. A failed Download leaves 1 segment, so each is downloaded before the next is
// loaded; a failed SetRepeats leaves all 3, so looping is set up after the loads.
TEST_F(NewGameTest, FailuresStopTheMusicAtTheStepThatFailed) {
    struct Case {
        const char* failing;
        bool performance, audioPath, loader;
        int segments;
    };
    const Case cases[] = {
        {"InitAudio", true, false, false, 0},        {"GetDefaultAudioPath", true, false, false, 0},
        {"SetSearchDirectory", true, true, true, 0}, {"Download", true, true, true, 1},
        {"SetRepeats", true, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Clears the pointers left by the case before, which would otherwise pass for results of
        // this one.
        ResetProgramStatics();
        fakes::FakeMusic music;
        music.AddFile("rbutai.mid");
        music.Fail(c.failing);
        g_game.StartNewGame();
        ExpectSetUp();
        EXPECT_EQ(g_game.m_musicPerformance != nullptr, c.performance);
        EXPECT_EQ(g_game.m_musicAudioPath != nullptr, c.audioPath);
        EXPECT_EQ(g_game.m_musicLoader != nullptr, c.loader);
        EXPECT_EQ(static_cast<int>(music.segments().size()), c.segments);
        EXPECT_TRUE(music.playing().empty());
    }

    ResetProgramStatics();
    fakes::FakeMusic none;
    // Without the library not even the performance exists, unlike the InitAudio case, where it is
    // created and then fails to start.
    none.SetAvailable(false);
    g_game.StartNewGame();
    ExpectSetUp();
    EXPECT_EQ(g_game.m_musicPerformance, nullptr);
}

TEST_F(NewGameTest, ACurrentFolderTooLongForItsBufferGivesNoSearchFolder) {
    std::error_code ec;
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::path deep = std::filesystem::temp_directory_path() / "quorvane-new-game";
    // create_directories returns false when the folders already exist, so leftovers of an aborted
    // run would fail the ASSERT below.
    std::filesystem::remove_all(deep, ec);
    // Keeps the top folder for the clean-up, because deep grows by 41 characters a round until it
    // has at least 270. From a 22-character start, six rounds give 268 and the seventh gives 309.
    const std::filesystem::path root = deep;
    while (deep.string().size() < 270) deep /= std::string(40, 'd');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    std::filesystem::current_path(deep);
    music_.AddFile("rbutai.mid");
    g_game.StartNewGame();
    // Leave the deep folder before deleting it, and before any check can end the test, so that
    // later tests run in the usual folder.
    std::filesystem::current_path(start);
    std::filesystem::remove_all(root, ec);

    ExpectSetUp();
    ASSERT_EQ(music_.loaders().size(), 1u);
    EXPECT_FALSE(music_.loaders()[0]->searchDirectorySet);
    // The file was registered with the fake, so the empty list comes from the missing search
    // folder.
    EXPECT_TRUE(music_.segments().empty());
}

TEST_F(NewGameTest, TheTitleClickLoadsTheTitleMusicWithoutPlayingIt) {
    fakes::FakeMessageBox boxes;
    fakes::FakeDialogs dialogs;
    music_.AddFile("data\\rbutai.mid");
    music_.AddFile("rbutai.mid");
    g_inputEvents = InputEvent::Confirm;
    g_game.Step(nullptr, kWindow, platform::WM_TIMER, 0, 0);

    // The title music has its own performance and segment, apart from the m_music members that
    // StartNewGame fills.
    EXPECT_NE(g_game.m_audio.m_performance, nullptr);
    ASSERT_NE(g_game.m_titleSegment, nullptr);
    const auto* title = static_cast<const fakes::FakeMusicSegment*>(g_game.m_titleSegment);
    EXPECT_EQ(title->file, "data\\rbutai.mid");
    EXPECT_TRUE(title->standardMidiFile);
    EXPECT_EQ(title->downloads, 1);
    EXPECT_EQ(title->plays, 0);

    // The new game's own music is the one that plays.
    g_game.Step(nullptr, kWindow, platform::WM_TIMER, 0, 0);
    ASSERT_EQ(music_.playing().size(), 1u);
    EXPECT_EQ(music_.playing()[0], g_game.m_musicSegments[0]);
}

}  // namespace
