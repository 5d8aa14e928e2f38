// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of the class library: the forms in the order they were made (the
// first is the main form), the run of the event loop, and the standard error display.
#pragma once

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "look/form.h"

namespace look {

class Application {
public:
    // Needs a QApplication (or GuiApplication) to exist already. Turns off Qt's quitting on
    // the last closed window: only the main form's close ends the run.
    Application();
    // Deletes the forms it owns, the last made first.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently made Application that still exists, or nullptr.
    static Application* Current();

    // Registers the form (the first one becomes the main form), takes ownership of it and
    // runs its FormCreate. An exception from FormCreate leaves the form registered and owned
    // and propagates to the caller.
    Form* CreateForm(Form* form);
    template <class T, class... Args>
    T* MakeForm(Args&&... args) {
        T* form = new T(std::forward<Args>(args)...);
        CreateForm(form);
        return form;
    }

    Form* MainForm() const;
    const std::vector<QPointer<Form>>& Forms() const { return forms_; }

    // Shows the main form and runs the event loop until Terminate (the main form's close).
    // Returns at once when Terminate came first.
    void Run();
    bool Running() const { return running_; }
    // Ends the run when control returns to the event loop; modal showings end as well.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Lets pending events run (QCoreApplication::processEvents).
    static void ProcessPendingEvents();

    // The application-wide mouse cursor back to the default arrow: drops every wait cursor
    // any window set (QGuiApplication::setOverrideCursor).
    static void RestoreDefaultCursor();

    // The standard error display: a plain message box with the exception's text (a full stop
    // is added when the text does not end in one, as the class library does). Goes to the
    // recorder of message_box.h when one is set.
    static void ShowException(const std::exception& error);

    // Modal showing of a form (see Form::ShowModal).
    static void ShowModal(Form* form) { form->ShowModal(); }
    static Form* CurrentModalForm() { return Form::CurrentModalForm(); }

private:
    std::vector<QPointer<Form>> forms_;
    bool running_ = false;
    bool terminated_ = false;
    Application* previous_ = nullptr;
};

// Wraps a handler so that an exception escaping it is shown with ShowException and the
// program goes on, as for the class library's event handlers.
std::function<void()> Guarded(std::function<void()> handler);
void RunGuarded(const std::function<void()>& handler);

// A QApplication whose event delivery shows escaping exceptions with ShowException and goes
// on. The program's main uses it; tests may use a plain QApplication.
class GuiApplication : public QApplication {
public:
    GuiApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace look
