// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the wizard's language choice: the list text, the language code it selects and
// the caption that Next takes from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace setup {

struct LanguageRow {
    std::string listText;
    std::string langCode;
    std::string nextCaption;
};

// All four recognised rows.
const std::vector<LanguageRow>& LanguageRows();
// The texts the language list offers: English and Polish (the windows' own texts are Polish),
// then every other row whose language has the tables of all windows in the program folder.
std::vector<std::string> OfferedLanguages();
// Every window's table of the language is in the program folder.
bool TablesPresent(const std::string& langCode);
// The row whose list text equals `listText`; none for any other text.
std::optional<LanguageRow> FindLanguage(const std::string& listText);

}  // namespace setup
