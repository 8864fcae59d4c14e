/*
 * Show logs a box, runs the optional callback, then takes the front queued answer or falls back to
 * the default for the style.
 */
#include "fakes/fake_message_box.h"

namespace fakes {

FakeMessageBox::FakeMessageBox() : previous_(platform::GetMessageBoxService()) {
    platform::SetMessageBoxService(this);
}

FakeMessageBox::~FakeMessageBox() { platform::SetMessageBoxService(previous_); }

int FakeMessageBox::Show(platform::WindowHandle owner, const char* text, const char* caption,
                         unsigned style) {
    boxes_.push_back({owner, text != nullptr ? text : "", caption != nullptr ? caption : "", style});
    // Runs after the box is recorded and before the answer is picked, so the callback can still
    // queue this box's answer.
    if (whileOpen_) whileOpen_();
    if (answers_.empty()) return platform::DefaultMessageBoxAnswer(style);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace fakes
