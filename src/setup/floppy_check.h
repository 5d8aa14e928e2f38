// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a floppy holds what its boot needs: the toolset copies the DOS programs of dos/tools/
// onto it, but ships none, so a floppy is ready only once they are really there.
#pragma once

#include <string>
#include <vector>

namespace setup {

// What the read-out floppy (flash false) or the flash floppy for the flash tool at
// `toolIndex` lacks on drive A:, one entry each: "CBROM.EXE", the flash program's file name,
// kNeedsAwardFlash (the read-out floppy takes any Award flash program) or kNeedsDos (COMMAND.COM
// and a DOS kernel). Names compare without regard to case, as FAT's do. Empty when ready.
inline constexpr const char* kNeedsAwardFlash = "award-flash";
inline constexpr const char* kNeedsDos = "dos";
std::vector<std::string> MissingOnFloppy(bool flash, int toolIndex);

// The file name of the flash program of the tool at `index` ("UNIFLASH.EXE", "AWDFL808.EXE"...).
std::string FlashProgramFile(int index);

}  // namespace setup
