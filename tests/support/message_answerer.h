// Answering modal windows in tests, undone when the object goes out of scope:
//   MessageAnswerer   each time the message window (shell::Tkom) shows modally, records the
//                     text of its memo and presses OK. Other modal forms go to the handler
//                     given to the constructor (default: they are closed). OnMessage() sees each
//                     text while the window is still open (e.g. to check what else is shown).
//   MessageBoxRecorder records the platform's plain message boxes and error displays
//                     (Application::ShowException) instead of showing them.
// Usage: testsupport::MessageAnswerer answers; kom.ShowMessageNumber(0);
//        EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"..."}));
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/message_box.h"
#include "shell/message_window.h"

namespace testsupport {

class MessageAnswerer {
public:
    using FormHandler = std::function<void(platform::Form&)>;

    explicit MessageAnswerer(FormHandler otherForms = [](platform::Form& f) { f.Close(); })
        : otherForms_(std::move(otherForms)) {
        previous_ = platform::Form::SetModalObserver([this](platform::Form& form) { Answer(form); });
    }
    ~MessageAnswerer() { platform::Form::SetModalObserver(std::move(previous_)); }
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }
    int Count() const { return static_cast<int>(texts_.size()); }
    std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }
    void Clear() { texts_.clear(); }
    void OnMessage(std::function<void(const std::string&)> f) { onMessage_ = std::move(f); }

private:
    void Answer(platform::Form& form) {
        auto* kom = dynamic_cast<shell::Tkom*>(&form);
        if (!kom) {
            if (otherForms_) otherForms_(form);
            return;
        }
        texts_.push_back(kom->FlatMemo1->Text().toStdString());
        if (onMessage_) onMessage_(texts_.back());
        kom->FlatButton1->click();
    }

    FormHandler otherForms_;
    platform::Form::ModalObserver previous_;
    std::vector<std::string> texts_;
    std::function<void(const std::string&)> onMessage_;
};

class MessageBoxRecorder {
public:
    struct Box {
        platform::MessageBoxKind kind;
        std::string text;
    };
    MessageBoxRecorder() {
        previous_ = platform::SetMessageBoxRecorder(
            [this](platform::MessageBoxKind kind, const std::string& text) { boxes_.push_back({kind, text}); });
    }
    ~MessageBoxRecorder() { platform::SetMessageBoxRecorder(std::move(previous_)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }
    int Count() const { return static_cast<int>(boxes_.size()); }
    std::string LastText() const { return boxes_.empty() ? std::string() : boxes_.back().text; }

private:
    platform::MessageBoxRecorder previous_;
    std::vector<Box> boxes_;
};

}  // namespace testsupport
