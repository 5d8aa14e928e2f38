// SPDX-License-Identifier: GPL-3.0-or-later
// The file work behind the wizard's floppy steps: the toolset's paths, starting boot.bat,
// completing the flash floppy and reading back what the read-out boot left on the floppy.
// No result of a delete, rename, copy or start is looked at.
#pragma once

#include <memory>
#include <string>

namespace desktop {
class WatchedProgram;
}

namespace setup {

// The program folder without a trailing separator, and the toolset's paths below it.
std::string ProgramFolderPath();
std::string ToolsetPath(const std::string& below);  // ProgramFolderPath() + below
std::string MarkerPath();                           // ...\dos\pot.txt

// Makes the toolset's folder the current directory.
void EnterToolsetFolder();
// Starts "<program folder>\dos\boot.bat" (quoted), hidden, detached, and watched, so that an
// end without the marker file can be told.
std::unique_ptr<desktop::WatchedProgram> RunBootScript();
// Why boot.bat made no floppy: the last lines of the log it writes beside itself, or what
// kept it from starting.
std::string BootFailureReason(const desktop::WatchedProgram& script);

// The flash floppy after boot.bat: a:\autoexec.bat goes, the help file of the flash tool at
// `toolIndex` becomes a:\AUTOEXEC.BAT, and dos\bios.bin becomes a:\bios.bin.
void CompleteFlashFloppy(int toolIndex);

// Read-back.
bool ReadOutPresent();         // a:\TEST.EPA and a:\bios.bin exist
std::string ReadOutEpaKind();  // "1", "2" or shell::kUnknownEpa, from its file kind
// False only when a:\bios.bin holds logo modules of a:\TEST.EPA's kind and none of them is
// TEST.EPA byte for byte (an image without readable modules or logos cannot tell).
bool ReadOutLogoIsInImage();
void SwapAutoexecFiles();  // AUTOEXEC.BAT -> AUTOEXEC.BAT2, AUTOEXEC1.BAT -> AUTOEXEC.BAT
void TakeBiosImage();      // a:\bios.bin -> dos\bios.bin
// Writes `epa` into the existing settings key (never creates it); throws the registry's
// error when it cannot.
void StoreEpaKind(const std::string& epaKind);

}  // namespace setup
