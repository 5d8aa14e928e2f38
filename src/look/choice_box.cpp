// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/choice_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace look {

namespace {
// Puts a question to the user and gives back the index of the chosen button. AskChoice tries an
// installed answerer first, then the offscreen fallback, and only then opens a message box. The
// answerer lives in one function-local static, which SetChoiceAnswerer swaps, handing back the old
// one so that a caller can restore it.
ChoiceAnswerer& Answerer() {
    static ChoiceAnswerer answerer;
    return answerer;
}
}  // namespace

ChoiceAnswerer SetChoiceAnswerer(ChoiceAnswerer answerer) {
    ChoiceAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

int AskChoice(QWidget* parent, const std::string& text, const std::vector<std::string>& buttons, int cancel) {
    if (Answerer()) {
        // The call runs on a copy, so an answerer that calls SetChoiceAnswerer does not replace
        // the function being executed.
        ChoiceAnswerer answerer = Answerer();
        return answerer(text, buttons);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "question (answered %d): %s\n", cancel, text.c_str());
        return cancel;
    }
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> made;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto role = static_cast<int>(i) == cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        made.push_back(box.addButton(QString::fromStdString(buttons[i]), role));
    }
    if (!made.empty()) box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    // A cancel outside the list, such as -1, marks no escape button and is still what the last
    // return gives.
    if (cancel >= 0 && cancel < static_cast<int>(made.size()))
        box.setEscapeButton(made[static_cast<std::size_t>(cancel)]);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return static_cast<int>(i);
    return cancel;
}

}  // namespace look
