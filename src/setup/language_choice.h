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

// All four recognised rows; the list offers only the first two.
const std::vector<LanguageRow>& LanguageRows();
// The first two rows' texts, as the language list offers them.
std::vector<std::string> OfferedLanguages();
// The row whose list text equals `listText`; none for any other text.
std::optional<LanguageRow> FindLanguage(const std::string& listText);

}  // namespace setup
