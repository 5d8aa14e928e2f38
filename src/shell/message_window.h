// SPDX-License-Identifier: GPL-3.0-or-later
// The message window: a small shaped window with a text area and OK, shown
// modally with a numbered line of its language table or with a given text.
#pragma once

#include <string>
#include <vector>

#include "logo/messages_table.h"
#include "look/flat_controls.h"
#include "look/form.h"
#include "shell/window_links.h"

namespace shell {

// Message n (line n + 1 of the messages table of the current language), as the message window
// shows it: for a caller that adds to it or asks it as a question.
std::string MessageText(const ProgramState& state, int n);

class MessageWindow : public look::Form, public MessageService {
    Q_OBJECT
public:
    static constexpr int kTableLines = logo::kMessagesTableLines;
    static constexpr int kTableBuffer = logo::kMessagesTableBuffer;

    explicit MessageWindow(Program& program);

    // Offers the message service.
    WindowLinks Offers() { return {.messages = this}; }

    // Message n (0 to 13) is line n + 1 of the messages table; other numbers show an empty text.
    void ShowMessageNumber(int n) override;
    void ShowMessageText(const std::string& text) override;
    bool ShowMessageWithChoice(const std::string& text, const std::string& choice) override;

    void Dismiss();

    // The 14 texts read when the window was made.
    const std::vector<std::string>& Messages() const { return messages_; }

    look::FlatTextBox* messageMemo;
    look::FlatButton* okButton;
    look::FlatButton* choiceButton;  // beside OK while a message offers a choice ("Undo")

protected:
    void FormCreate() override;

private:
    Program& program_;
    std::vector<std::string> messages_;
    bool chosen_ = false;
    std::string loadedLanguage_;  // the language of messages_
};

}  // namespace shell
