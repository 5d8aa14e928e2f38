// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/language_choice.h"

#include "desktop/file_operations.h"
#include "shell/lang_table.h"

namespace setup {

namespace {

// The tables of every window that a run can show.
const char* const kWindowTables[] = {"config.", "messages.", "qtr.", "editor.", "uninstall."};

}  // namespace

const std::vector<LanguageRow>& LanguageRows() {
    // The Russian caption is given as Windows-1251 bytes and shown as that code page shows
    // them.
    static const std::vector<LanguageRow> rows = {
        {"English (ENG)", "eng", "Next >>"},
        {"Polish (PL)", "pl", "Dalej >>"},
        {"Russian (RUS)", "rus", shell::Cp1251ToUtf8("\xC4\x61\xEB\x61\x61\x20\x3E\x3E")},
        {"Portuguese (Brazil)", "bra",
         "Avan\xC3\xA7"
         "ar >>"},
    };
    return rows;
}

bool TablesPresent(const std::string& langCode) {
    for (const char* prefix : kWindowTables) {
        if (!desktop::FileExists(shell::TablePath(prefix, langCode))) return false;
    }
    return true;
}

std::vector<std::string> OfferedLanguages() {
    const auto& rows = LanguageRows();
    std::vector<std::string> offered = {rows[0].listText, rows[1].listText};
    for (std::size_t i = 2; i < rows.size(); ++i) {
        if (TablesPresent(rows[i].langCode)) offered.push_back(rows[i].listText);
    }
    return offered;
}

std::optional<LanguageRow> FindLanguage(const std::string& listText) {
    for (const auto& row : LanguageRows()) {
        if (row.listText == listText) return row;
    }
    return std::nullopt;
}

}  // namespace setup
