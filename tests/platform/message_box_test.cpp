/*
 * Checks where a message box gets its answer. With the fake installed a queued answer comes first,
 * then the default for the style; with no service the default is the answer. The fake's callback
 * runs while a box counts as open, so a test can read the modal depth from inside.
 */
#include <gtest/gtest.h>

#include "fakes/fake_message_box.h"
#include "platform/message_box.h"
#include "platform/modal_loop.h"

namespace {

using namespace platform;

TEST(MessageBox, DefaultAnswerFollowsTheStyle) {
    EXPECT_EQ(DefaultMessageBoxAnswer(MB_OK), IDOK);
    EXPECT_EQ(DefaultMessageBoxAnswer(MB_ICONERROR), IDOK);
    EXPECT_EQ(DefaultMessageBoxAnswer(MB_YESNO), IDYES);
    // The icon bits do not change the answer; the second button of a Yes/No box is No.
    EXPECT_EQ(DefaultMessageBoxAnswer(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
}

TEST(MessageBox, DoubleRecordsBoxesAndAnswersInOrder) {
    fakes::FakeMessageBox boxes;
    int ticksWhileOpen = 0;
    boxes.WhileOpen([&] { ++ticksWhileOpen; });
    // Only one answer is queued, so the second box falls back to IDOK.
    boxes.QueueAnswer(IDNO);
    auto* owner = reinterpret_cast<WindowHandle>(0x1234);
    EXPECT_EQ(ShowMessageBox(owner, "q", "c", MB_YESNO), IDNO);
    EXPECT_EQ(ShowMessageBox(nullptr, "t", "c2", MB_OK), IDOK);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].owner, owner);
    EXPECT_EQ(boxes.boxes()[0].text, "q");
    EXPECT_EQ(boxes.boxes()[1].caption, "c2");
    EXPECT_EQ(boxes.boxes()[1].style, MB_OK);
    EXPECT_EQ(ticksWhileOpen, 2);
}

TEST(MessageBox, WithoutAServiceTheDefaultButtonAnswers) {
    // Holds only if earlier tests in the process left no service installed.
    ASSERT_EQ(GetMessageBoxService(), nullptr);
    EXPECT_EQ(ShowMessageBox(nullptr, "x", "y", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

}  // namespace

namespace {

TEST(ModalLoop, BoxesAndModalDialogsCountAsModalLoops) {
    fakes::FakeMessageBox boxes;
    int depthInside = -1;
    boxes.WhileOpen([&] { depthInside = platform::ModalDepth(); });
    EXPECT_EQ(platform::ModalDepth(), 0);
    platform::ShowMessageBox(nullptr, "t", "c", platform::MB_OK);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(platform::ModalDepth(), 0);
}

}  // namespace
