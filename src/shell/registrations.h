// SPDX-License-Identifier: GPL-3.0-or-later
// What the program registers on this machine, in one table: the setup wizard's finish writes
// it and the uninstaller removes it again.
#pragma once

namespace shell {

// The settings (`lang`, `bios`, `epa`) under HKEY_LOCAL_MACHINE.
inline constexpr const char* kSettingsKey = "Software\\QTR";
// An older product's settings key; the uninstaller removes it too.
inline constexpr const char* kOldSettingsKey = "Software\\Morvane";
// The uninstall entry under HKEY_LOCAL_MACHINE.
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR";

// The desktop and start-menu shortcut: its file name in either folder (the desktop id, as the
// package's menu entry and the AppStream data name it) and its title.
inline constexpr const char* kShortcutFile = "io.github.quintrel.Quintrel.lnk";
inline constexpr const char* kShortcutTitle = "Quintrel";
// The desktop id: the package's menu entry is <kDesktopId>.desktop.
inline constexpr const char* kDesktopId = "io.github.quintrel.Quintrel";
// The name earlier versions gave the shortcuts; the uninstaller removes these too.
inline constexpr const char* kOldShortcutFile = "QTR.lnk";
// The program's window class (WM_CLASS), which the entries' StartupWMClass names.
inline constexpr const char* kWindowClass = "quintrel";

// The logo file types: in HKEY_CLASSES_ROOT (extension key and type key) and as the desktop's
// MIME types, in the MIME package named kMimePackage.
struct LogoFileType {
    const char* extension;
    const char* typeName;
    const char* mimeType;
    const char* mimeComment;
    const char* pattern;
    const char* magic;  // the first bytes, or empty when the name alone decides
    const char* alias;  // the name `file` (libmagic) gives the type
};

inline constexpr LogoFileType kLogoFileTypes[] = {
    {".EPA", "Epa logo file", "application/x-quintrel-epa", "BIOS logo file (EPA)", "*.epa", "",
     "image/x-award-bioslogo"},
    {".LAY", "Lay logo file", "application/x-quintrel-lay", "BIOS logo file (LAY)", "*.lay", "AWBM",
     "image/x-award-bioslogo2"},
};

inline constexpr const char* kMimePackage = "quintrel";

}  // namespace shell
