/*
 * Checks MoviePlayer against a fake movie system that logs the calls made on it, so that their
 * order can be compared as well as the results. Open gives up an earlier graph, builds a new one,
 * renders the file of the movie number and fits the dialog to the video; Play and Stop then work
 * through the media control that was kept. The tests at the end do without the fixture, because
 * they look at construction and teardown or run with no fake movie system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/cp932.h"
#include "fakes/fake_com.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_movie.h"
#include "media/movie_player.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"

namespace {

using Calls = std::vector<std::string>;

platform::WindowHandle Dialog() { return fakes::FakeDialogs::Handle(); }

class MoviePlayerTest : public ::testing::Test {
protected:
    fakes::FakeMovie movie;
    fakes::FakeDialogs dialogs;
    fakes::FakeMessageBox boxes;
    // Built last and destroyed first, so the fakes are in place for the player's whole life.
    MoviePlayer player;
};

TEST_F(MoviePlayerTest, WithoutAGraphNothingHappens) {
    EXPECT_EQ(player.Play(), 0);
    EXPECT_EQ(player.Stop(), 0);
    // Having nothing to release counts as success, while Play and Stop answer 0 without a graph.
    EXPECT_EQ(player.ReleaseGraph(), 1);
    // A null name is refused before a graph is created, which is why the log stays empty.
    EXPECT_EQ(player.Open(nullptr, Dialog(), 0), 0);
    EXPECT_TRUE(movie.calls().empty());
}

TEST_F(MoviePlayerTest, OpenShowsTheClipAtTheTopLeftAndFitsTheWindowToIt) {
    movie.SetVideoSize(320, 240);
    ASSERT_EQ(player.Open("hakkan2.wmv", Dialog(), 0), 1);
    // The order matters: the video gets its owner, child style and position first and is made
    // visible last, so it does not appear before it sits inside the dialog.
    EXPECT_EQ(movie.calls(), (Calls{"CreateGraph", "QueryMediaControl", "QueryMediaEvent",
                                    "RenderFile data\\hakkan2.wmv", "QueryVideoWindow", "put_Owner",
                                    "put_WindowStyle", "QueryBasicVideo", "GetVideoSize", "SetWindowPosition",
                                    "SetWindowForeground", "put_Visible 1"}));
    const auto& graph = *movie.graphs().at(0);
    EXPECT_EQ(graph.owner, Dialog());
    EXPECT_EQ(graph.style, platform::WS_CHILD | platform::WS_CLIPSIBLINGS);
    EXPECT_EQ((std::vector<int>{graph.left, graph.top, graph.width, graph.height}),
              (std::vector<int>{0, 0, 320, 240}));
    EXPECT_TRUE(graph.visible);
    // A caption frame around the video: 3 pixels each side, 19 for the caption.
    ASSERT_EQ(dialogs.windowPositions().size(), 1u);
    const auto& pos = dialogs.windowPositions()[0];
    EXPECT_EQ(pos.dialog, Dialog());
    EXPECT_EQ(pos.insertAfter, nullptr);
    // 320 + 2 * 3 = 326 wide and 240 + 2 * 3 + 19 = 265 high.
    EXPECT_EQ((std::vector<int>{pos.x, pos.y, pos.cx, pos.cy}), (std::vector<int>{0, 0, 326, 265}));
    // With this flag the position of 0, 0 is ignored: the dialog changes size but stays where it
    // is.
    EXPECT_EQ(pos.flags, platform::SWP_NOMOVE);
    EXPECT_TRUE(boxes.boxes().empty());

    EXPECT_EQ(player.Play(), 1);
    EXPECT_TRUE(graph.running);
    EXPECT_EQ(player.Stop(), 1);
    EXPECT_FALSE(graph.running);
}

TEST_F(MoviePlayerTest, TheMovieNumberChoosesTheFileAndTheNameOnlyHasToExist) {
    // Indexed by movie number. The name given to Open does not affect which of these is rendered.
    const char* files[] = {"data\\hakkan2.wmv", "data\\ZTakeOff.wmv", "data\\yamato.wmv", "data\\hikouzyou1.wmv"};
    for (int number = 0; number < 4; ++number) {
        ASSERT_EQ(player.Open("anything", Dialog(), number), 1);
        EXPECT_EQ(movie.graphs().back()->file, files[number]);
    }
}

TEST_F(MoviePlayerTest, ASecondOpenGivesUpTheFirstGraphInOrderBeforeBuildingTheNext) {
    ASSERT_EQ(player.Open("x", Dialog(), 2), 1);
    ASSERT_EQ(player.Play(), 1);
    // Drops the calls of the first Open and Play, so the log begins with the release of the old
    // graph.
    movie.ClearCalls();
    ASSERT_EQ(player.Open("x", Dialog(), 3), 1);
    // The old clip is stopped, hidden and taken from its owner while the interfaces for that are
    // still held; the graph itself goes last.
    const Calls expected{"Release BasicVideo", "Stop",          "put_Visible 0", "put_Owner null",
                         "Release VideoWindow", "Release Event", "Release Control", "Release Graph",
                         "CreateGraph"};
    EXPECT_EQ(Calls(movie.calls().begin(), movie.calls().begin() + 9), expected);
    const auto& first = *movie.graphs().at(0);
    EXPECT_FALSE(first.running);
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(first.owner, nullptr);
    // Reference counts cannot be negative, so a sum of zero means that each of the five objects
    // was fully released.
    EXPECT_EQ(first.graph->refs + first.control->refs + first.event->refs + first.videoWindow->refs +
                  first.basicVideo->refs,
              0u);
}

TEST_F(MoviePlayerTest, ReleaseGraphTwiceReleasesOnce) {
    ASSERT_EQ(player.Open("x", Dialog(), 1), 1);
    EXPECT_EQ(player.ReleaseGraph(), 1);
    movie.ClearCalls();
    // The first call cleared the pointers, so the second finds nothing to release and still
    // answers 1.
    EXPECT_EQ(player.ReleaseGraph(), 1);
    EXPECT_TRUE(movie.calls().empty());
    EXPECT_EQ(player.m_graph, nullptr);
    EXPECT_EQ(player.m_videoWindow, nullptr);
}

TEST_F(MoviePlayerTest, AClipThatCannotBePlayedSaysSoAndKeepsTheGraph) {
    movie.Unplayable("data\\yamato.wmv");
    EXPECT_EQ(player.Open("x", Dialog(), 2), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes.boxes()[0].text, Sj("未対応のフォーマットか適切なコーデックがない。"));
    EXPECT_EQ(boxes.boxes()[0].caption, Sj("ロード失敗。"));
    // The box has no owner window to stay in front of, so the topmost style is what keeps it above
    // the others.
    EXPECT_EQ(boxes.boxes()[0].style, platform::MB_TOPMOST);
    // A failed render ends Open before the video window is queried, but the graph and its control
    // stay held. That is why Play below still answers 1 although Open answered 0.
    EXPECT_NE(player.m_graph, nullptr);
    EXPECT_NE(player.m_control, nullptr);
    EXPECT_EQ(player.m_videoWindow, nullptr);
    EXPECT_TRUE(dialogs.windowPositions().empty()) << "the dialog keeps its template's size";
    EXPECT_EQ(player.Play(), 1);
}

TEST_F(MoviePlayerTest, AMovieNumberOutsideTheFourSetsUpTheWindowOnTheEmptyGraph) {
    // Both sides of the range 0 to 3 are tried. Such a number skips rendering and is not treated
    // as a failure: Open answers 1 and shows no box.
    for (int number : {-1, 4, 1000}) {
        movie.ClearCalls();
        EXPECT_EQ(player.Open("x", Dialog(), number), 1);
        // Searching backwards from position 0 can match only at the start of the string, so npos
        // means that the call is not a RenderFile.
        for (const auto& call : movie.calls()) EXPECT_EQ(call.rfind("RenderFile", 0), std::string::npos);
        EXPECT_EQ(movie.graphs().back()->file, "");
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MoviePlayerTest, ASizeThatCannotBeReadFitsTheWindowToEightyBySixty) {
    // Two ways to lose the size: the query itself fails, or the interface that answers it cannot
    // be had.
    for (const char* failing : {"GetVideoSize", "QueryBasicVideo"}) {
        fakes::FakeMovie failingMovie;
        fakes::FakeDialogs failingDialogs;
        failingMovie.Fail(failing);
        ASSERT_EQ(player.Open("x", Dialog(), 0), 1);
        const auto& graph = *failingMovie.graphs().at(0);
        EXPECT_EQ(graph.width, 80) << failing;
        EXPECT_EQ(graph.height, 60) << failing;
        ASSERT_EQ(failingDialogs.windowPositions().size(), 1u);
        // The same frame allowance as for a real size: 80 + 6 = 86 and 60 + 6 + 19 = 85.
        EXPECT_EQ(failingDialogs.windowPositions()[0].cx, 86);
        EXPECT_EQ(failingDialogs.windowPositions()[0].cy, 85);
        // The graph belongs to this round's fake, so it is given up before that fake goes out of
        // scope.
        player.ReleaseGraph();
    }
}

TEST_F(MoviePlayerTest, WithoutAVideoWindowOpenEndsBeforeTheWindowSetUp) {
    movie.Fail("QueryVideoWindow");
    // The file has been rendered by then, so a missing video window still counts as success; the
    // dialog just keeps its size.
    EXPECT_EQ(player.Open("x", Dialog(), 0), 1);
    EXPECT_EQ(movie.calls().back(), "QueryVideoWindow");
    EXPECT_TRUE(dialogs.windowPositions().empty());
}

TEST_F(MoviePlayerTest, WithoutMediaControlPlayAndStopDoNothing) {
    movie.Fail("QueryMediaControl");
    EXPECT_EQ(player.CreateGraph(), 0);
    EXPECT_EQ(player.Play(), 0);
    EXPECT_EQ(player.Stop(), 0);
    player.ReleaseGraph();

    fakes::FakeMovie noEvents;
    noEvents.Fail("QueryMediaEvent");
    EXPECT_EQ(player.CreateGraph(), 0);
    // The control is queried before the event interface, so it is already held when CreateGraph
    // fails here.
    EXPECT_NE(player.m_control, nullptr);
}

TEST(MoviePlayerStart, TeardownUndoesTheInitialisationOnceHoweverOftenItRuns) {
    fakes::FakeCom com;
    fakes::FakeMovie movie;
    fakes::FakeDialogs dialogs;
    {
        MoviePlayer player;
        // The constructor is what initialises COM.
        EXPECT_EQ(com.depth(), 1);
        ASSERT_EQ(player.Open("x", Dialog(), 0), 1);
        player.Teardown();
        EXPECT_EQ(com.uninitializeCalls(), 1);
        EXPECT_EQ(player.m_graph, nullptr);
        // Neither this second call nor the player's destruction at the end of the block may
        // uninitialise COM again, as the count after the block shows.
        player.Teardown();
    }
    EXPECT_EQ(com.uninitializeCalls(), 1);
    EXPECT_EQ(movie.graphs()[0]->graph->releases, 1u);
}

TEST(MoviePlayerStart, ComThatCannotStartEndsTheProcessQuietly) {
    // The statement runs in a child process, so its exit does not end the test run. The pattern
    // matches only empty error output, and the exit code must be 0.
    EXPECT_EXIT(
        {
            fakes::FakeCom com;
            com.FailInitialize(true);
            MoviePlayer player;
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST(MoviePlayerStart, AGraphThatCannotBeMadeEndsTheProcessQuietly) {
    // Construction succeeds here; it is Open, on failing to create the graph, that ends the
    // process.
    EXPECT_EXIT(
        {
            fakes::FakeMovie movie;
            movie.Fail("CreateGraph");
            MoviePlayer player;
            player.Open("x", nullptr, 0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST(MoviePlayerStart, WithNoMovieSystemInstalledNoClipCanBePlayed) {
    fakes::FakeMessageBox boxes;
    // With no system installed the player still gets a graph with a control, so only rendering
    // fails: Open answers 0 with one box, yet Play and Stop answer 1.
    MoviePlayer player;
    EXPECT_EQ(player.Open("x", nullptr, 0), 0);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(player.Play(), 1);
    EXPECT_EQ(player.Stop(), 1);
}

}  // namespace
