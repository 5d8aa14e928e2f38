// SPDX-License-Identifier: GPL-3.0-or-later
// Add logo: a logo file from anywhere, whatever its name, into the current folder.
#include "library/library_files.h"
#include "library/logo_import.h"
#include "library/main_window.h"
#include "shell/library_table.h"

namespace library {

void MainWindow::AddLogoFile() {
    // No folder selected (or none at all): the copy would land in the library root.
    if (CurrentFolder().empty()) return;
    // The logo's own kind is told by its content: any file may be chosen, and any picture is
    // fitted to this BIOS's format, as a dropped one is.
    openDialog.SetFilter(std::string(shell::EpaKindFormat(state_.epaKind) == logo::LogoFormat::Epa1
                                         ? "EPA file|*.epa"
                                         : "LAY file(*.epa,*.lay)|*.epa;*.lay") +
                         "|" + LibraryText(shell::kLineAllFiles) + "|*");
    if (openDialog.Execute(this)) {
        const std::string folder = CurrentFolder();
        const ImportResult r =
            ImportLogoFile(LibraryRoot(), folder, openDialog.FileName(), LibraryKind(), Sources::AnyPicture);
        FillLogoList(folder);
        if (r.outcome == Imported::Added) {
            lastAddedLogo_ = r.name;
        } else {
            ShowMessage(kMsgWrongKind);
        }
        if (r.Converted()) TellConverted(r);
    }
    SelectLogoEntry(lastAddedLogo_);
}

void MainWindow::SelectLogoEntry(const std::string& caption) {
    if (caption.empty()) return;
    for (int i = 0; i < logoList->count(); ++i) {
        if (logoList->item(i)->text().toStdString() == caption) {
            logoList->setCurrentItem(logoList->item(i));
            logoList->setFocus();
        }
    }
}

std::string MainWindow::FormatWord(logo::LogoFormat kind) const {
    return kind == logo::LogoFormat::Epa1   ? LibraryText(shell::kLineFormatEpa1)
           : kind == logo::LogoFormat::Epa2 ? LibraryText(shell::kLineFormatEpa2)
                                            : std::string();
}

void MainWindow::TellConverted(const ImportResult& r) {
    if (!program_.links.messages) return;
    program_.links.messages->ShowMessageText(
        shell::Fill(LibraryText(shell::kLineConverted), {FormatWord(r.from), FormatWord(r.kind), r.name}));
}

std::string MainWindow::LibraryText(int line) const { return shell::LibraryText(state_, line); }

}  // namespace library
