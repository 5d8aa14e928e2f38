// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/library_table.h"

#include "shell/lang_table.h"
#include "shell/program_state.h"

namespace shell {

std::vector<std::string> LibraryTexts(const ProgramState& state) {
    return ReadLanguageTable(state, "library.", kLibraryTableLines, kLibraryTableBuffer);
}

std::string LibraryText(const ProgramState& state, int line) {
    const std::vector<std::string> texts = LibraryTexts(state);
    return line >= 1 && line <= static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(line - 1)]
                                                               : std::string();
}

}  // namespace shell
