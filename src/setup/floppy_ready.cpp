// SPDX-License-Identifier: GPL-3.0-or-later
// A floppy is ready only when what its boot needs is really on it (the toolset ships no DOS
// program), and the restart comes only after a screen that says how the floppy is booted.
#include "desktop/paths.h"
#include "flash/flashrom_table.h"
#include "look/flat_controls.h"
#include "setup/floppy_check.h"
#include "setup/wizard_table.h"
#include "setup/wizard_window.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"
#include "shell/window_links.h"

namespace setup {

std::string SetupWizard::ChipText(int n) {
    if (chipTexts_.empty()) {
        chipTexts_ = shell::ReadLanguageTable(program_.state, "flashrom.", flash::kFlashromTableLines,
                                              flash::kFlashromTableBuffer);
        chipTexts_.resize(flash::kFlashromTableLines);
    }
    return n >= 1 && n <= static_cast<int>(chipTexts_.size()) ? chipTexts_[static_cast<std::size_t>(n - 1)] : "";
}

std::string SetupWizard::DriveAText() { return shell::Fill(ChipText(flash::kLineDriveAIs), {desktop::DriveAFolder()}); }

// Names what the floppy lacks and where it goes; Next makes the floppy again, the second
// button leaves. False when nothing is missing.
bool SetupWizard::FloppyLacksWhatItNeeds(bool flash) {
    const std::vector<std::string> missing = MissingOnFloppy(flash, flashProgramList->SelectedIndex());
    if (missing.empty()) return false;
    std::string list;
    for (const std::string& m : missing) {
        if (!list.empty()) list += ", ";
        list += m == kNeedsDos          ? ChipText(flash::kLineNeedsDos)
                : m == kNeedsAwardFlash ? ChipText(flash::kLineNeedsAwardFlash)
                                        : m;
    }
    const std::string drive = desktop::DriveAFolder();
    const std::string tools = desktop::MapPath(desktop::ProgramFolder() + "dos\\tools");
    const std::string lacks = shell::Fill(ChipText(flash::kLineFloppyLacks), {drive, list});
    const std::string put = shell::Fill(ChipText(flash::kLinePutIntoTools), {tools});
    ShowLines({lacks, put});
    flashProgramList->hide();
    nextButton->SetCaption(QString::fromStdString(Line(kLineNext)));
    nextButton->show();
    backButton->SetCaption(QString::fromStdString(Line(kLineExit)));
    backButton->show();
    // The whole list seldom fits the wizard's memo: the message window shows all of it.
    if (program_.links.messages) program_.links.messages->ShowMessageText(lacks + "\n\n" + put);
    return true;
}

// Before the restart: how the floppy gets booted. The second Finish restarts.
bool SetupWizard::ShowBootScreenFirst() {
    if (bootScreenShown_) return false;
    bootScreenShown_ = true;
    ShowLines({shell::Fill(ChipText(flash::kLineBootFromFloppy), {desktop::DriveAFolder()}),
               ChipText(flash::kLineFinishRestartsNow)});
    return true;
}

}  // namespace setup
