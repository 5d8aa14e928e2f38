// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: reads the settings and the first argument, makes the windows of the run mode in
// order (the first made is the main window), runs the application and returns 0.
#pragma once

#include <functional>
#include <vector>

#include "look/application.h"
#include "look/form.h"
#include "shell/run_mode.h"
#include "shell/window_links.h"

namespace shell {

// Makes one window, not yet created (CreateForm runs its FormCreate), with the entry points
// it offers the other windows.
using WindowFactory = std::function<MadeWindow(Program&)>;

// One factory per window kind; an empty one is a window not built yet: it is skipped.
struct WindowFactories {
    WindowFactory wizard, messages, about, main, editor, drawing, preview, uninstaller;

    const WindowFactory& For(WindowKind kind) const;
};

// Factories for the windows of the shell itself: messages (MessageWindow) and about (AboutWindow).
WindowFactories ShellWindowFactories();

// Makes the windows of the plan, in order, through app.CreateForm, and joins each to the
// others with JoinWindow as soon as it is created: a window's start-up sees the entry points
// of the windows made before it.
std::vector<look::Form*> MakeWindows(look::Application& app, Program& program, const StartPlan& plan,
                                     const WindowFactories& factories);

// The program's entry (a QApplication must exist): argv[1] is the first argument. An
// exception escaping the start-up or the event loop is shown with Application::ShowException.
// Always returns 0.
int RunProgram(int argc, char** argv, const WindowFactories& factories);

}  // namespace shell
