// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace look {

namespace {
// Shows messages and yes-or-no questions, each by the first way that applies: an installed
// function, standard error on the offscreen platform, or a real modal box. The installed functions
// live in function-local statics, made on first use, and the two setters hand back the one they
// replace so that a caller can restore it.
MessageBoxRecorder& Recorder() {
    static MessageBoxRecorder recorder;
    return recorder;
}
QuestionAnswerer& Answerer() {
    static QuestionAnswerer answerer;
    return answerer;
}
}  // namespace

QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer) {
    QuestionAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

bool AskYesNo(const std::string& text) {
    if (Answerer()) {
        // Called through a copy, so that the answerer may itself call SetQuestionAnswerer without
        // destroying the function that is running.
        QuestionAnswerer answerer = Answerer();
        return answerer(text);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "question (answered no): %s\n", text.c_str());
        return false;
    }
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    // Any result other than Yes counts as No, and Enter alone gives No through the default button.
    return box.exec() == QMessageBox::Yes;
}

MessageBoxRecorder SetMessageBoxRecorder(MessageBoxRecorder recorder) {
    MessageBoxRecorder previous = std::move(Recorder());
    Recorder() = std::move(recorder);
    return previous;
}

void ShowMessageBox(MessageBoxKind kind, const std::string& text) {
    if (Recorder()) {
        // A copy for the same reason as in AskYesNo.
        MessageBoxRecorder recorder = Recorder();
        recorder(kind, text);
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody could press OK on the offscreen platform: report instead of waiting forever.
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        return;
    }
    QMessageBox box(kind == MessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowMessage(const std::string& text) { ShowMessageBox(MessageBoxKind::Message, text); }

}  // namespace look
