#include "shell/message_window.h"

#include <QTextCursor>

#include "look/application.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"

namespace shell {

std::string MessageText(const ProgramState& state, int n) {
    if (n < 0 || n >= MessageWindow::TableLines) return {};
    return ReadLanguageTable(state, "messages.", MessageWindow::TableLines, MessageWindow::TableBuffer)[static_cast<std::size_t>(n)];
}

MessageWindow::MessageWindow(Program& program) : program_(program), messages_(TableLines) {
    setObjectName("kom");
    SetCaption("kom");
    SetWindowSize(200, 148);
    SetMoveMode(look::MoveMode::None);

    FlatMemo1 = new look::FlatTextBox(this);
    FlatMemo1->setObjectName("FlatMemo1");
    look::SetBounds(FlatMemo1, 7, 22, 185, 89);

    FlatButton1 = new look::FlatButton(this, "OK", 62, 114, 75, 25);
    FlatButton1->setObjectName("FlatButton1");
    FlatButton1->OnClick([this] { FlatButton1Click(); });
}

void MessageWindow::FormCreate() {
    Centre();
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {width(), 14}, {width(), height()},
               {0, height()}});
    messages_ = ReadLanguageTable(program_.state, "messages.", TableLines, TableBuffer);
}

void MessageWindow::ShowMessageNumber(int n) {
    ShowMessageText(n >= 0 && n < TableLines ? messages_[static_cast<size_t>(n)] : std::string());
}

void MessageWindow::ShowMessageText(const std::string& text) {
    FlatMemo1->Clear();
    FlatMemo1->Add(QString::fromStdString(text));
    FlatMemo1->moveCursor(QTextCursor::Start);  // a text too long to fit shows its beginning
    ShowModal();
}

void MessageWindow::FlatButton1Click() { Close(); }

}  // namespace shell
