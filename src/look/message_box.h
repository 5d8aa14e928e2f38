// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's plain message box, with a seam through which tests record it instead.
#pragma once

#include <functional>
#include <string>

namespace look {

enum class MessageBoxKind {
    Message,  // ShowMessage: the text and an OK button
    Error,    // Application::ShowException: the same with an error icon
};

// Shows the text in a modal plain message box (title: the application's name). On the
// offscreen platform without a recorder the text goes to standard error instead.
void ShowMessage(const std::string& text);
void ShowMessageBox(MessageBoxKind kind, const std::string& text);

// Asks a yes-or-no question in a modal plain message box; true for Yes. On the offscreen
// platform without an answerer the answer is No, the safe one.
bool AskYesNo(const std::string& text);
// While set, questions are not shown: the answerer receives the text and gives the answer.
using QuestionAnswerer = std::function<bool(const std::string& text)>;
QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer);

// While set, message boxes are not shown: the recorder receives their kind and text.
// Returns the previous recorder; an empty function shows real boxes again.
using MessageBoxRecorder = std::function<void(MessageBoxKind, const std::string& text)>;
MessageBoxRecorder SetMessageBoxRecorder(MessageBoxRecorder recorder);

}  // namespace look
