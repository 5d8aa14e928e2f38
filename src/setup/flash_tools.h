// SPDX-License-Identifier: GPL-3.0-or-later
// The flash programs the flash floppy can use, in the order of the wizard's list, and the
// toolset batch file that becomes the floppy's AUTOEXEC.BAT for each.
#pragma once

#include <string>
#include <vector>

namespace setup {

struct FlashTool {
    const char* listEntry;  // as the flash-tool list shows it
    const char* helpFile;   // below the program folder
};

const std::vector<FlashTool>& FlashTools();

// The help file's path for the list position (program folder without trailing separator +
// "\dos\helpN.bat"); empty for a position outside the table.
std::string FlashToolHelpPath(const std::string& programFolder, int index);

}  // namespace setup
