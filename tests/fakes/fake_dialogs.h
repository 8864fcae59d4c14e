// A dialog service double: records each dialog opened, with the movie clip
// set at that moment, and closes modal dialogs at once (or after a scripted
// action, to tick the game while one is open).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_service.h"

namespace fakes {

struct RecordedWindowPos {
    platform::WindowHandle dialog;
    platform::WindowHandle insertAfter;
    int x, y, cx, cy;
    unsigned flags;
};

struct RecordedDialog {
    std::string templateName;
    platform::WindowHandle owner;
    bool modal;
    int movieIndex;  // g_movieIndex when the dialog opened
};

class FakeDialogs final : public platform::DialogService {
public:
    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    platform::MessageResult RunModal(platform::InstanceHandle instance, const char* templateName,
                                     platform::WindowHandle owner, platform::DialogProc proc,
                                     platform::LParam param) override;
    platform::WindowHandle CreateModeless(platform::InstanceHandle instance, const char* templateName,
                                          platform::WindowHandle owner, platform::DialogProc proc,
                                          platform::LParam param) override;
    void EndDialog(platform::WindowHandle dialog, platform::MessageResult result) override;
    bool SetWindowPos(platform::WindowHandle dialog, platform::WindowHandle insertAfter, int x, int y, int cx,
                      int cy, unsigned flags) override;
    bool InvalidateRect(platform::WindowHandle dialog, bool erase) override;

    // Runs while a modal dialog is open.
    void WhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }
    // When set, the dialog procedure is driven (WM_INITDIALOG, then WM_CLOSE).
    void DriveProcedure(bool drive) { drive_ = drive; }

    const std::vector<RecordedDialog>& dialogs() const { return dialogs_; }
    std::vector<int> movieClips() const;
    const std::vector<RecordedWindowPos>& windowPositions() const { return windowPositions_; }
    int invalidations() const { return invalidations_; }
    // The handle the double gives every dialog.
    static platform::WindowHandle Handle();

private:
    std::vector<RecordedDialog> dialogs_;
    std::vector<RecordedWindowPos> windowPositions_;
    int invalidations_ = 0;
    std::function<void()> whileOpen_;
    bool drive_ = false;
    bool ended_ = false;
    platform::MessageResult endResult_ = 0;
    platform::DialogService* previous_;
};

}  // namespace fakes
