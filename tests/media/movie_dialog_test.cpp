/*
 * Drives the movie dialog's procedure with fake dialogs, movie graphs and message boxes. The
 * fixture points the global player at its own MoviePlayer, so a message sent straight to the
 * procedure reaches the same fakes as a full modal run. The procedure counts its messages in a
 * global, which is why the media statics are reset around each test.
 */
#include <gtest/gtest.h>

#include "fakes/fake_dialogs.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_movie.h"
#include "media/media_statics.h"
#include "media/movie_dialog.h"
#include "media/movie_player.h"

namespace {

class MovieDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMediaStatics();
        g_moviePlayer = &player;
    }
    // Runs before the fixture's members are destroyed, while the global still points at a live
    // player.
    void TearDown() override { ResetMediaStatics(); }

    // One message to the procedure; whether it repainted the dialog.
    bool Repaints(unsigned message) {
        // Compared with the count before the message, so repaints from earlier messages do not
        // matter.
        const int before = dialogs.invalidations();
        ModalMovieDialogProc(fakes::FakeDialogs::Handle(), message, 0, 0);
        return dialogs.invalidations() > before;
    }

    fakes::FakeMovie movie;
    fakes::FakeDialogs dialogs;
    fakes::FakeMessageBox boxes;
    // Declared after the fakes, so it is built once they exist and destroyed before them.
    MoviePlayer player;
};

TEST_F(MovieDialogTest, OpensPlaysAndClosesTheClipOfTheMovieNumber) {
    dialogs.DriveProcedure(true);
    bool runningWhileOpen = false;
    // Sampled while the dialog is open, because closing stops the clip and the graph would then
    // read as not running.
    dialogs.WhileOpen([&] { runningWhileOpen = movie.graphs().at(0)->running; });
    PlayMovieModal(nullptr, nullptr, player, MovieClip::GunBattle);
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].templateName, "IDD_COOMAND");
    EXPECT_TRUE(dialogs.dialogs()[0].modal);
    const auto& graph = *movie.graphs().at(0);
    EXPECT_EQ(graph.file, "data\\yamato.wmv");
    EXPECT_EQ(graph.owner, fakes::FakeDialogs::Handle());
    EXPECT_TRUE(runningWhileOpen);
    EXPECT_FALSE(graph.running) << "closing stops the clip";
    EXPECT_EQ(player.m_graph, graph.graph) << "the last clip's graph stays held";
}

TEST_F(MovieDialogTest, InitAndCloseAreHandledAndTheRestLeftToTheDefault) {
    EXPECT_EQ(ModalMovieDialogProc(fakes::FakeDialogs::Handle(), platform::WM_INITDIALOG, 0, 0), platform::TRUE);
    EXPECT_EQ(ModalMovieDialogProc(fakes::FakeDialogs::Handle(), platform::WM_CLOSE, 0, 0), platform::TRUE);
    for (unsigned other : {platform::WM_PAINT, platform::WM_MOUSEMOVE, platform::WM_TIMER, platform::WM_COMMAND}) {
        EXPECT_EQ(ModalMovieDialogProc(fakes::FakeDialogs::Handle(), other, 0, 0), platform::FALSE);
    }
}

TEST_F(MovieDialogTest, AClipThatCannotBePlayedIsStillPlayed) {
    // No movie number has been chosen since the reset, so the procedure opens number 0, which is
    // this file.
    movie.Unplayable("data\\hakkan2.wmv");
    ModalMovieDialogProc(fakes::FakeDialogs::Handle(), platform::WM_INITDIALOG, 0, 0);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(movie.calls().back(), "Run");
}

TEST_F(MovieDialogTest, TheThirtiethMessageIsTheFirstToRepaintAndPaintingNeverDoes) {
    for (int i = 1; i <= 29; ++i) ASSERT_FALSE(Repaints(platform::WM_MOUSEMOVE)) << i;
    EXPECT_TRUE(Repaints(platform::WM_MOUSEMOVE));
    EXPECT_FALSE(Repaints(platform::WM_PAINT));
    EXPECT_TRUE(Repaints(platform::WM_TIMER));
    // 30 mouse moves, one paint and one timer message: a paint is counted although it does not
    // repaint.
    EXPECT_EQ(g_movieMessageCount, 32);
}

TEST_F(MovieDialogTest, TheCountStartsAgainAfterThreeThousand) {
    g_movieMessageCount = 2999;
    EXPECT_TRUE(Repaints(platform::WM_MOUSEMOVE));  // the 3000th
    EXPECT_FALSE(Repaints(platform::WM_MOUSEMOVE)) << "the 3001st resets";
    // The resetting message leaves 0, not 1, so it takes 30 more messages to reach the next
    // repaint.
    EXPECT_EQ(g_movieMessageCount, 0);
    for (int i = 1; i <= 29; ++i) ASSERT_FALSE(Repaints(platform::WM_MOUSEMOVE)) << i;
    EXPECT_TRUE(Repaints(platform::WM_MOUSEMOVE));
}

}  // namespace
