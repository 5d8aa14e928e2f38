// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide state, made once by the start-up and handed to every window.
#pragma once

#include <string>
#include <vector>

#include "logo/file_kind.h"

namespace shell {

// What biosKind and epaKind hold before anything has read the settings or the read-out.
inline constexpr const char* kUnknownBios = "nieznany";
inline constexpr const char* kUnknownEpa = "nieznane";
// The biosKind the wizard stores once it recognised an Award BIOS or was told to go on.
inline constexpr const char* kAwardBios = "Award";

// epaKind names the logo format by its number: "1" EPA 1.0, "2" EPA 2.0. The format of an
// epaKind text (None for any other text), and the text of a format (kUnknownEpa for any
// format but the two).
logo::LogoFormat EpaKindFormat(const std::string& epaKind);
std::string EpaKindText(logo::LogoFormat format);

// The read-out BIOS image in the program folder (the program's own path form): the copy of
// this computer's BIOS that logos are put into and whose board the boot screen follows.
inline constexpr const char* kReadOutImage = "dos\\bios.bin";
// The folder in the program folder that keeps a backup of every BIOS image taken in.
inline constexpr const char* kBackupFolder = "backups";

// The setting `flashrom`: the flashrom programmer the BIOS chip's commands use (empty: the
// default one).
std::string FlashromSetting();

struct ProgramState {
    std::string langCode;  // set from `lang`, or by the wizard's language page
    // Texts as the settings hold them (`bios`, `epa`), shown as they stand by the main window.
    std::string biosKind = kUnknownBios;
    std::string epaKind = kUnknownEpa;
    std::string selectedLogoFile;  // the logo the library's commands act on
    std::string selectedLogoFolder;
    std::vector<std::string> arguments;  // the command line after the program's name

    // Only the first argument counts; empty when there is none.
    std::string FirstArg() const { return arguments.empty() ? std::string() : arguments.front(); }
};

}  // namespace shell
