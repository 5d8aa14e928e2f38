// SPDX-License-Identifier: GPL-3.0-or-later
// Special folders, shortcuts and the desktop's file types.
// A shortcut here is a freedesktop desktop entry: a link path ending in ".lnk" is written as the
// same name ending in ".desktop". The writer reports its outcome as a status number (negative
// for a failure), each with its own text in the status box.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// Special-folder numbers.
inline constexpr int kDesktopFolder = 0;  // the user's desktop folder
inline constexpr int kMenuFolder = 11;    // where the desktop's menu entries live

// The folder of the given number for the current user, without a trailing separator, or an
// empty text for an unknown number or when the user's home cannot be found.
//   0:  `xdg-user-dir DESKTOP`, else ~/Desktop
//   11: $XDG_DATA_HOME/applications (~/.local/share/applications)
std::string SpecialFolderPath(int folder);

// $XDG_DATA_HOME, or ~/.local/share; empty without a home.
std::string DataHome();

using ShortcutStatus = std::int32_t;
inline constexpr ShortcutStatus kShortcutOk = 0;
inline constexpr ShortcutStatus kShortcutOtherSuccess = 1;
inline constexpr ShortcutStatus kShortcutNotImplemented = static_cast<ShortcutStatus>(0x80004001u);
inline constexpr ShortcutStatus kShortcutFailed = static_cast<ShortcutStatus>(0x80004005u);
inline constexpr ShortcutStatus kShortcutUnexpected = static_cast<ShortcutStatus>(0x8000FFFFu);
inline constexpr ShortcutStatus kShortcutNoAggregation = static_cast<ShortcutStatus>(0x80040110u);
inline constexpr ShortcutStatus kShortcutClassNotRegistered = static_cast<ShortcutStatus>(0x80040154u);
inline constexpr ShortcutStatus kShortcutOutOfMemory = static_cast<ShortcutStatus>(0x8007000Eu);
inline constexpr ShortcutStatus kShortcutInvalidArgument = static_cast<ShortcutStatus>(0x80070057u);
inline constexpr bool Succeeded(ShortcutStatus status) { return status >= 0; }

// The status box text of a shortcut status; empty for kShortcutOk.
std::string ShortcutStatusText(ShortcutStatus status);

// Shows the status box for any status other than kShortcutOk; true when the status is a success.
bool ReportShortcutStatus(ShortcutStatus status);

// Writes the desktop entry for `linkFile` (Type=Application, Name = description,
// Exec = target and arguments, Path = the target's folder with a trailing separator, Icon),
// creating its folder when missing. kShortcutOk when saved; kShortcutInvalidArgument for an
// empty target or a link path without a folder; kShortcutFailed when it cannot be written.
ShortcutStatus SaveShortcut(const std::string& description, const std::string& linkFile, const std::string& target,
                            const std::string& arguments);

// SaveShortcut, then ReportShortcutStatus; true when the shortcut was saved.
bool MakeShortcut(const std::string& description, const std::string& linkFile, const std::string& target,
                  const std::string& arguments);

// One argument of a desktop entry's Exec line, quoted where the entry format asks for it
// (before the value escapes that every string value of an entry gets).
std::string DesktopExecArgument(const std::string& argument);

// Makes an existing desktop entry the handler of the given MIME types: sets its MimeType
// and lets its Exec take the opened file (%f). False when the entry cannot be read or written.
bool DeclareFileTypes(const std::string& linkFile, const std::vector<std::string>& mimeTypes);

// Sets keys of an existing desktop entry's main group: a key it has gets the new value in its
// place, a missing one is added at the group's end. False when the entry cannot be read or
// written, or is not a desktop entry.
bool SetEntryKeys(const std::string& linkFile, const std::vector<std::pair<std::string, std::string>>& keys);

// A MIME type of a shared-mime-info package: a glob without regard to case ("*.epa"), and
// optionally the bytes a file of that type begins with and another name of the type.
struct MimeTypeInfo {
    std::string type;
    std::string comment;
    std::string glob;
    std::string magic;
    std::string alias;
};

// $XDG_DATA_HOME/mime/packages/<name>.xml
std::string MimePackagePath(const std::string& name);

// The package's XML text.
std::string MimePackageText(const std::vector<MimeTypeInfo>& types);

// Writes the package; false when it cannot be written. RefreshDesktopDatabases makes it count.
bool WriteMimePackage(const std::string& name, const std::vector<MimeTypeInfo>& types);

// Deletes the package; false when there was none.
bool RemoveMimePackage(const std::string& name);

// Runs `update-mime-database $XDG_DATA_HOME/mime` where it is installed, and refreshes the
// menu entries' mimeinfo.cache (with `update-desktop-database`, or the same by itself where
// that is not installed); outcomes are not looked at.
void RefreshDesktopDatabases();

}  // namespace desktop
