// SPDX-License-Identifier: GPL-3.0-or-later
// The finish's registrations with the desktop: shortcuts, logo file types, settings,
// uninstall entry.
#pragma once

#include <vector>

#include "desktop/shortcuts.h"

namespace shell {
struct Program;
}

namespace setup {

// In order: the desktop and menu shortcuts (a failed one shows "error" in the message window),
// the file types ".EPA" and ".LAY" in HKEY_CLASSES_ROOT and as the desktop's MIME types with the
// menu entry as their handler, the settings `bios` and `lang`, the uninstall entry.
// The shortcuts carry the package menu entry's keys (shell::kDesktopEntryKeys). Run from a
// package that has its own menu entry and MIME types (<prefix>/share/applications/,
// <prefix>/share/mime/packages/), the finish writes neither, removes the user's copies of them
// that an earlier finish wrote, and the desktop shortcut takes the icon from the icon theme.
// A value that cannot be written raises desktop::RegistryError; the steps after it are not done.
void RegisterWithDesktop(shell::Program& program);

// The desktop's side of the logo file types (shell::kLogoFileTypes), written to
// $XDG_DATA_HOME/mime/packages/<shell::kMimePackage>.xml.
std::vector<desktop::MimeTypeInfo> LogoMimeTypes();

}  // namespace setup
