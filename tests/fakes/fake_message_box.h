// A message box double: records every box and answers as the test scripts.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace fakes {

struct RecordedBox {
    platform::WindowHandle owner;
    std::string text;     // code page 932, as the game passed it
    std::string caption;  // code page 932
    unsigned style;
};

class FakeMessageBox final : public platform::MessageBoxService {
public:
    // Installs itself; the destructor uninstalls.
    FakeMessageBox();
    ~FakeMessageBox() override;
    FakeMessageBox(const FakeMessageBox&) = delete;
    FakeMessageBox& operator=(const FakeMessageBox&) = delete;

    int Show(platform::WindowHandle owner, const char* text, const char* caption, unsigned style) override;

    // Answers for the next boxes, in order; when none is queued a box gives
    // its default button.
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    // Runs while a box is open, as the window system's nested loop would run
    // timer ticks.
    void WhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

    const std::vector<RecordedBox>& boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    std::vector<RecordedBox> boxes_;
    std::deque<int> answers_;
    std::function<void()> whileOpen_;
    platform::MessageBoxService* previous_;
};

}  // namespace fakes
