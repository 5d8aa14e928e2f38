// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's desktop entries say beyond their name, command and icon, so that the
// desktop's menu and its search find Quintrel. The package's menu entry
// (packaging/io.github.quintrel.Quintrel.desktop) carries the same keys and values.
#pragma once

#include "shell/registrations.h"

namespace shell {

struct DesktopEntryKey {
    const char* key;
    const char* value;
};

inline constexpr DesktopEntryKey kDesktopEntryKeys[] = {
    {"GenericName", "BIOS Logo Editor"},
    {"Comment", "Make and edit the boot logo of an Award BIOS"},
    {"Categories", "Graphics;2DGraphics;RasterGraphics;"},
    {"Keywords", "BIOS;Award;EPA;LAY;AWBM;logo;boot;"},
    {"StartupWMClass", kWindowClass},
};

// The program's icon in the desktop's icon theme, where the package installs it.
inline constexpr const char* kThemeIcon = "quintrel";

}  // namespace shell
