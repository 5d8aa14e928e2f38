// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop knows the program's windows: their class (WM_CLASS, which the desktop
// entries' StartupWMClass names), the desktop id (Wayland's app id) and the program icon
// (_NET_WM_ICON), so that the launcher, the task bar and the menu agree.
#pragma once

#include <QIcon>
#include <string>

namespace shell {

// The program icon from the installed files folder `folder`: quintrel.png and, beside it, the
// scalable quintrel.svg where the toolkit reads SVG; the icon theme's "quintrel" where the
// folder has neither.
QIcon ProgramWindowIcon(const std::string& folder);

// Names the running application after the program and gives every window the program icon.
void NameTheProgram();

}  // namespace shell
