// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a window through the application and joins it to the program's links, as the
// start-up does.
#pragma once

#include "look/application.h"
#include "shell/window_links.h"

namespace testsupport {

template <class Window>
Window* MakeJoined(look::Application& app, shell::Program& program) {
    Window* window = app.MakeForm<Window>(program);
    shell::JoinWindow(program.links, shell::Made(window));
    return window;
}

}  // namespace testsupport
