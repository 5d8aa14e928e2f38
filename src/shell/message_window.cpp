// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/message_window.h"

#include <QTextCursor>

#include "look/application.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"

namespace shell {

std::string MessageText(const ProgramState& state, int n) {
    if (n < 0 || n >= MessageWindow::kTableLines) return {};
    return ReadLanguageTable(state, "messages.", MessageWindow::kTableLines,
                             MessageWindow::kTableBuffer)[static_cast<std::size_t>(n)];
}

MessageWindow::MessageWindow(Program& program) : program_(program), messages_(kTableLines) {
    setObjectName("messageWindow");
    SetCaption("kom");
    SetWindowSize(200, 148);
    SetMoveMode(look::MoveMode::None);

    messageMemo = new look::FlatTextBox(this);
    messageMemo->setObjectName("messageMemo");
    look::SetBounds(messageMemo, 7, 22, 185, 89);
    // A message to read: no text cursor, no I-beam, nothing to type.
    messageMemo->SetReadOnly(true);
    messageMemo->SetTabStop(false);
    messageMemo->SetArrowCursor(true);

    okButton = new look::FlatButton(this, "OK", 62, 114, 75, 25);
    okButton->setObjectName("okButton");
    okButton->OnClick([this] { Dismiss(); });

    choiceButton = new look::FlatButton(this, "", 104, 114, 75, 25);
    choiceButton->setObjectName("choiceButton");
    choiceButton->hide();
    choiceButton->OnClick([this] {
        chosen_ = true;
        Dismiss();
    });
}

void MessageWindow::FormCreate() {
    Centre();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {width(), 14}, {width(), height()}, {0, height()}});
    messages_ = ReadLanguageTable(program_.state, "messages.", kTableLines, kTableBuffer);
    loadedLanguage_ = program_.state.langCode;
}

void MessageWindow::ShowMessageNumber(int n) {
    // A language chosen since the window was made shows from its next message on.
    if (program_.state.langCode != loadedLanguage_) {
        messages_ = ReadLanguageTable(program_.state, "messages.", kTableLines, kTableBuffer);
        loadedLanguage_ = program_.state.langCode;
    }
    ShowMessageText(n >= 0 && n < kTableLines ? messages_[static_cast<size_t>(n)] : std::string());
}

void MessageWindow::ShowMessageText(const std::string& text) {
    messageMemo->Clear();
    messageMemo->Add(QString::fromStdString(text));
    messageMemo->moveCursor(QTextCursor::Start);  // a text too long to fit shows its beginning
    ShowModal();
}

bool MessageWindow::ShowMessageWithChoice(const std::string& text, const std::string& choice) {
    // The two buttons side by side, where OK alone stands in the middle.
    chosen_ = false;
    choiceButton->SetCaption(QString::fromStdString(choice));
    okButton->move(21, 114);
    choiceButton->show();
    ShowMessageText(text);
    choiceButton->hide();
    okButton->move(62, 114);
    return chosen_;
}

void MessageWindow::Dismiss() { Close(); }

}  // namespace shell
