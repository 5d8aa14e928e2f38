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

std::string Fill(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace shell
