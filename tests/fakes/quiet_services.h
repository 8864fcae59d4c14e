// Message boxes and dialogs for long headless runs and for counting
// allocations: they record nothing and allocate nothing. Every box gives its
// default answer; every modal dialog closes at once.
#pragma once

#include "platform/dialog_service.h"
#include "platform/message_box.h"

namespace fakes {

// Instances have to be destroyed in reverse order of construction, since each destructor
// reinstalls the service it found; shown() counts boxes without storing their text.
class QuietMessageBox final : public platform::MessageBoxService {
public:
    QuietMessageBox() : previous_(platform::GetMessageBoxService()) { platform::SetMessageBoxService(this); }
    ~QuietMessageBox() override { platform::SetMessageBoxService(previous_); }
    // A copy would put previous_ back a second time when it is destroyed.
    QuietMessageBox(const QuietMessageBox&) = delete;
    QuietMessageBox& operator=(const QuietMessageBox&) = delete;

    int Show(platform::WindowHandle, const char*, const char*, unsigned style) override {
        ++shown_;
        // Only the style reaches the answer, so the window and the two strings cannot change it.
        return platform::DefaultMessageBoxAnswer(style);
    }
    long shown() const { return shown_; }

private:
    long shown_ = 0;
    platform::MessageBoxService* previous_;
};

class QuietDialogs final : public platform::DialogService {
public:
    QuietDialogs() : previous_(platform::GetDialogService()) { platform::SetDialogService(this); }
    ~QuietDialogs() override { platform::SetDialogService(previous_); }
    QuietDialogs(const QuietDialogs&) = delete;
    QuietDialogs& operator=(const QuietDialogs&) = delete;

    // Returns 1 without calling the dialog procedure, so no initialisation or command handler runs
    // and nothing the dialog would fill in gets filled in.
    platform::MessageResult RunModal(platform::InstanceHandle, const char*, platform::WindowHandle,
                                     platform::DialogProc, platform::LParam) override {
        ++opened_;
        return 1;
    }
    // The null handle means no dialog was made; opened() does not count these calls.
    platform::WindowHandle CreateModeless(platform::InstanceHandle, const char*, platform::WindowHandle,
                                          platform::DialogProc, platform::LParam) override {
        return nullptr;
    }
    // Nothing is left to close, as RunModal returns without running a dialog procedure.
    void EndDialog(platform::WindowHandle, platform::MessageResult) override {}
    bool SetWindowPos(platform::WindowHandle, platform::WindowHandle, int, int, int, int, unsigned) override {
        return true;
    }
    bool InvalidateRect(platform::WindowHandle, bool) override { return true; }
    long opened() const { return opened_; }

private:
    long opened_ = 0;
    platform::DialogService* previous_;
};

}  // namespace fakes
