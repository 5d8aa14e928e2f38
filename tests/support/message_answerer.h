// SPDX-License-Identifier: GPL-3.0-or-later
// Answering modal windows in tests, undone when the object goes out of scope:
//   MessageAnswerer   each time the message window (shell::MessageWindow) shows modally, records the
//                     text of its memo and presses OK. Other modal forms go to the handler
//                     given to the constructor (default: they are closed). OnMessage() sees each
//                     text while the window is still open (e.g. to check what else is shown).
//   MessageBoxRecorder records the platform's plain message boxes and error displays
//                     (Application::ShowException) instead of showing them.
// Usage: testsupport::MessageAnswerer answers; messageWindow.ShowMessageNumber(0);
//        EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"..."}));
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "look/form.h"
#include "look/message_box.h"
#include "shell/message_window.h"

namespace testsupport {

class MessageAnswerer {
public:
    using FormHandler = std::function<void(look::Form&)>;

    explicit MessageAnswerer(FormHandler otherForms = [](look::Form& f) { f.Close(); })
        : otherForms_(std::move(otherForms)) {
        previous_ = look::Form::SetModalObserver([this](look::Form& form) { Answer(form); });
    }
    ~MessageAnswerer() { look::Form::SetModalObserver(std::move(previous_)); }
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }
    int Count() const { return static_cast<int>(texts_.size()); }
    std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }
    void Clear() { texts_.clear(); }
    void OnMessage(std::function<void(const std::string&)> f) { onMessage_ = std::move(f); }

private:
    void Answer(look::Form& form) {
        auto* messageWindow = dynamic_cast<shell::MessageWindow*>(&form);
        if (!messageWindow) {
            if (otherForms_) otherForms_(form);
            return;
        }
        texts_.push_back(messageWindow->messageMemo->Text().toStdString());
        if (onMessage_) onMessage_(texts_.back());
        messageWindow->okButton->click();
    }

    FormHandler otherForms_;
    look::Form::ModalObserver previous_;
    std::vector<std::string> texts_;
    std::function<void(const std::string&)> onMessage_;
};

class MessageBoxRecorder {
public:
    struct Box {
        look::MessageBoxKind kind;
        std::string text;
    };
    MessageBoxRecorder() {
        previous_ = look::SetMessageBoxRecorder([this](look::MessageBoxKind kind, const std::string& text) {
            boxes_.push_back({kind, text});
        });
    }
    ~MessageBoxRecorder() { look::SetMessageBoxRecorder(std::move(previous_)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }
    int Count() const { return static_cast<int>(boxes_.size()); }
    std::string LastText() const { return boxes_.empty() ? std::string() : boxes_.back().text; }

private:
    look::MessageBoxRecorder previous_;
    std::vector<Box> boxes_;
};

}  // namespace testsupport
