// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/application.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <string>

#include "look/message_box.h"

namespace look {

namespace {
// Keeps a Qt program's forms, runs its main loop and turns exceptions from handlers and event
// delivery into error boxes. The first non-null form is the main one, which Run shows before
// entering the loop. Applications nest through this pointer: each remembers its predecessor and
// restores it when destroyed.
Application* current = nullptr;
}

Application::Application() : previous_(current) {
    current = this;
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    // Newest first, so the main form goes after those created later; its application_ is cleared
    // first, so a form's destructor finds no application.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if (Form* form = it->data()) {
            form->application_ = nullptr;
            delete form;
        }
    }
    if (current == this) current = previous_;
}

Application* Application::Current() { return current; }

Form* Application::CreateForm(Form* form) {
    // Registered and linked before Create runs, so code in there can already reach the
    // application.
    forms_.emplace_back(form);
    form->application_ = this;
    form->Create();
    return form;
}

Form* Application::MainForm() const {
    for (const auto& form : forms_)
        if (form) return form.data();
    return nullptr;
}

void Application::Run() {
    if (terminated_) return;
    if (Form* main = MainForm()) main->show();
    // Showing the form may run code that calls Terminate, which exits no loop while running_ is
    // false; without this second check the loop would start anyway.
    if (terminated_) return;
    struct Flag {
        bool& value;
        explicit Flag(bool& v) : value(v) { value = true; }
        ~Flag() { value = false; }
    } running(running_);
    QCoreApplication::exec();
}

void Application::Terminate() {
    terminated_ = true;
    if (running_) {
        // Ends the main loop and every loop nested in it.
        QCoreApplication::exit(0);
        return;
    }
    // Outside Run (start-up, tests) only the modal showings have loops to end.
    for (const auto& form : forms_)
        if (form && form->IsModal()) form->hide();
}

void Application::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// Qt stacks override cursors, so a single restore would only uncover the one beneath.
void Application::RestoreDefaultCursor() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void Application::ShowException(const std::exception& error) {
    std::string text = error.what();
    // The cast keeps bytes above 127 from comparing as negative, so a text ending in a non-ASCII
    // letter also gets its full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    ShowMessageBox(MessageBoxKind::Error, text);
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        if (handler) handler();
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        ShowMessageBox(MessageBoxKind::Error, "Unknown error.");
    }
}

std::function<void()> Guarded(std::function<void()> handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        ShowMessageBox(MessageBoxKind::Error, "Unknown error.");
    }
    return false;
}

}  // namespace look
