// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/flash_tools.h"

namespace setup {

// Holds the table of flash tools, built once on first use, and turns a list position into a help
// file path; the entry order is what gives a position its meaning.
const std::vector<FlashTool>& FlashTools() {
    static const std::vector<FlashTool> tools = {
        {"Uniflash", "\\dos\\help1.bat"},       {"Awardflash8.08", "\\dos\\help2.bat"},
        {"Awardflash8.00", "\\dos\\help3.bat"}, {"Awardflash7.61", "\\dos\\help4.bat"},
        {"Awardflash7.53", "\\dos\\help5.bat"},
    };
    return tools;
}

std::string FlashToolHelpPath(const std::string& programFolder, int index) {
    const auto& tools = FlashTools();
    // Rejects -1 as well as positions past the end, before the cast to an unsigned index.
    if (index < 0 || index >= static_cast<int>(tools.size())) return {};
    return programFolder + tools[static_cast<std::size_t>(index)].helpFile;
}

}  // namespace setup
