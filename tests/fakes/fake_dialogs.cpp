/*
 * Takes the place of the dialog service for as long as the double lives; the destructor puts the
 * previous one back, so nested doubles must go in reverse order. A modal dialog is played out
 * entirely inside RunModal, and EndDialog, called meanwhile by the procedure or the scripted
 * action, leaves its result in shared fields for RunModal to return.
 */
#include "fakes/fake_dialogs.h"

#include "media/movie_dialog.h"

namespace fakes {

namespace {
// The address of a static gives a stable handle that is not null; there is no Window behind it, so
// it must not be dereferenced.
platform::Window* DialogHandle() {
    static int dialogTag = 0;
    return reinterpret_cast<platform::Window*>(&dialogTag);
}
}  // namespace

platform::WindowHandle FakeDialogs::Handle() { return DialogHandle(); }

FakeDialogs::FakeDialogs() : previous_(platform::GetDialogService()) { platform::SetDialogService(this); }

FakeDialogs::~FakeDialogs() { platform::SetDialogService(previous_); }

platform::MessageResult FakeDialogs::RunModal(platform::InstanceHandle /*instance*/, const char* templateName,
                                              platform::WindowHandle owner, platform::DialogProc proc,
                                              platform::LParam param) {
    // Recorded before the procedure runs, so the clip index is the one set by the caller.
    dialogs_.push_back({templateName != nullptr ? templateName : "", owner, true, g_movieIndex});
    // Cleared for each dialog, so an earlier result is not returned again.
    ended_ = false;
    endResult_ = 0;
    if (drive_ && proc != nullptr) proc(DialogHandle(), platform::WM_INITDIALOG, 0, param);
    if (whileOpen_) whileOpen_();
    // Sent only if neither WM_INITDIALOG nor the scripted action has ended the dialog.
    if (drive_ && proc != nullptr && !ended_) proc(DialogHandle(), platform::WM_CLOSE, 0, 0);
    // Without a call to EndDialog the result is 1.
    return ended_ ? endResult_ : 1;
}

platform::WindowHandle FakeDialogs::CreateModeless(platform::InstanceHandle /*instance*/,
                                                   const char* templateName, platform::WindowHandle owner,
                                                   platform::DialogProc proc, platform::LParam param) {
    dialogs_.push_back({templateName != nullptr ? templateName : "", owner, false, g_movieIndex});
    if (drive_ && proc != nullptr) proc(DialogHandle(), platform::WM_INITDIALOG, 0, param);
    return DialogHandle();
}

void FakeDialogs::EndDialog(platform::WindowHandle /*dialog*/, platform::MessageResult result) {
    ended_ = true;
    endResult_ = result;
}

bool FakeDialogs::SetWindowPos(platform::WindowHandle dialog, platform::WindowHandle insertAfter, int x, int y,
                               int cx, int cy, unsigned flags) {
    windowPositions_.push_back({dialog, insertAfter, x, y, cx, cy, flags});
    return true;
}

bool FakeDialogs::InvalidateRect(platform::WindowHandle /*dialog*/, bool /*erase*/) {
    ++invalidations_;
    return true;
}

std::vector<int> FakeDialogs::movieClips() const {
    std::vector<int> clips;
    for (const auto& d : dialogs_) {
        if (d.modal && d.templateName == "IDD_COOMAND") clips.push_back(d.movieIndex);
    }
    return clips;
}

}  // namespace fakes
