#include "setup/language_choice.h"

#include "shell/lang_table.h"

namespace setup {

const std::vector<LanguageRow>& LanguageRows() {
    // The Russian caption is given as Windows-1251 bytes and shown as that code page shows
    // them.
    static const std::vector<LanguageRow> rows = {
        {"English (ENG)", "eng", "Next >>"},
        {"Polish (PL)", "pl", "Dalej >>"},
        {"Russian (RUS)", "rus", shell::Cp1251ToUtf8("\xC4\x61\xEB\x61\x61\x20\x3E\x3E")},
        {"Portuguese (Brazil)", "bra", "Avan\xC3\xA7" "ar >>"},
    };
    return rows;
}

std::vector<std::string> OfferedLanguages() {
    const auto& rows = LanguageRows();
    return {rows[0].listText, rows[1].listText};
}

std::optional<LanguageRow> FindLanguage(const std::string& listText) {
    for (const auto& row : LanguageRows()) {
        if (row.listText == listText) return row;
    }
    return std::nullopt;
}

}  // namespace setup
