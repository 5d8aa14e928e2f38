// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the windows, chosen after the setup: stored as the setup stores it (the
// settings value `lang`), taken by this window at once and by every other window the next
// time it opens.
#include "desktop/file_operations.h"
#include "desktop/registry.h"
#include "library/main_window.h"
#include "shell/lang_table.h"
#include "shell/library_table.h"
#include "shell/registrations.h"

namespace library {

namespace {

struct Language {
    const char* code;
    int nameLine;  // its name, in its own words, in the library table
};

constexpr Language kLanguages[] = {
    {"eng", shell::kLineEnglish},
    {"pl", shell::kLinePolish},
    {"rus", shell::kLineRussian},
    {"bra", shell::kLinePortuguese},
};

}  // namespace

std::vector<std::string> MainWindow::OfferedLanguageCodes() const {
    std::vector<std::string> codes;
    // Polish is the windows' own; any other language needs this window's table.
    for (const Language& l : kLanguages)
        if (std::string(l.code) == "pl" || desktop::FileExists(shell::TablePath("qtr.", l.code)))
            codes.push_back(l.code);
    return codes;
}

void MainWindow::FillLanguageList() {
    languageCodes_ = OfferedLanguageCodes();
    const std::vector<std::string> texts = shell::LibraryTexts(state_);
    QStringList names;
    int current = -1;
    for (const std::string& code : languageCodes_) {
        std::string name;
        for (const Language& l : kLanguages)
            if (code == l.code) name = texts[static_cast<std::size_t>(l.nameLine - 1)];
        names << QString::fromStdString(name.empty() ? code : name);
        if (code == state_.langCode) current = static_cast<int>(names.size()) - 1;
    }
    languageList->SetItems(names);
    languageList->SetSelectedIndex(current);
    languageList->setToolTip(QString::fromStdString(texts[shell::kLineLanguage - 1]));
}

void MainWindow::ChooseLanguage() {
    const int index = languageList->SelectedIndex();
    if (index < 0 || index >= static_cast<int>(languageCodes_.size())) return;
    const std::string code = languageCodes_[static_cast<std::size_t>(index)];
    if (code == state_.langCode) return;
    desktop::Registry machine(desktop::RegistryRoot::LocalMachine);
    // Only after the setup: the key is there, and the value goes beside `bios` and `epa`.
    if (!machine.OpenKey(shell::kSettingsKey, false)) return;
    machine.WriteString("lang", code);
    machine.CloseKey();
    state_.langCode = code;
    ApplyLanguage();
    if (program_.links.messages) program_.links.messages->ShowMessageText(LibraryText(shell::kLineLanguageNextOpening));
}

}  // namespace library
