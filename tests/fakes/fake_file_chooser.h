// A file chooser double: records each dialog (its title, filter, flags and
// the name it offered) and answers with the paths a test queues; with none
// queued the user cancels.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"

namespace fakes {

struct RecordedFileDialog {
    platform::WindowHandle owner;
    std::string title;
    std::string filterName;
    std::string filterPattern;
    std::string offeredName;
    std::string defaultExtension;
    unsigned flags;
    std::size_t fileSize;
};

class FakeFileChooser final : public platform::FileChooserService {
public:
    FakeFileChooser() : previous_(platform::GetFileChooserService()) { platform::SetFileChooserService(this); }
    ~FakeFileChooser() override { platform::SetFileChooserService(previous_); }
    FakeFileChooser(const FakeFileChooser&) = delete;
    FakeFileChooser& operator=(const FakeFileChooser&) = delete;

    bool ChooseFileToOpen(const platform::OpenFileName& request, std::string& path) override {
        auto text = [](const char* s) { return std::string(s != nullptr ? s : ""); };
        dialogs_.push_back({request.owner, text(request.title), text(request.filterName),
                            text(request.filterPattern), text(request.file), text(request.defaultExtension),
                            request.flags, request.fileSize});
        if (answers_.empty()) return false;
        const std::optional<std::string> answer = answers_.front();
        answers_.pop_front();
        if (!answer) return false;
        path = *answer;
        return true;
    }

    // The next dialog chooses this path (code page 932).
    void QueueChoice(std::string path) { answers_.emplace_back(std::move(path)); }
    // The next dialog is cancelled.
    void QueueCancel() { answers_.emplace_back(std::nullopt); }

    const std::vector<RecordedFileDialog>& dialogs() const { return dialogs_; }

private:
    std::vector<RecordedFileDialog> dialogs_;
    std::deque<std::optional<std::string>> answers_;
    platform::FileChooserService* previous_;
};

}  // namespace fakes
