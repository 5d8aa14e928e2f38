// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's third way on its BIOS screen: the BIOS read with flashrom, so that no read-out
// floppy and no restart is needed. The image is taken in as the read-back takes the floppy's
// (dos\bios.bin, a backup in backups\, the BIOS's own logo into the library) and Finish
// registers Quintrel without restarting the machine.
#include <QDate>
#include <QGuiApplication>
#include <algorithm>
#include <filesystem>

#include "desktop/paths.h"
#include "desktop/registry.h"
#include "flash/bios_store.h"
#include "flash/flashrom.h"
#include "flash/flashrom_table.h"
#include "look/flat_controls.h"
#include "look/long_work.h"
#include "setup/floppy_work.h"
#include "setup/registration.h"
#include "setup/wizard_table.h"
#include "setup/wizard_window.h"
#include "shell/lang_table.h"
#include "shell/program_state.h"
#include "shell/window_links.h"

namespace setup {

namespace {

// On the BIOS screen the memo makes room for the button below it.
constexpr int kMemoTall = 110, kMemoAboveButton = 86;

// The library's first folder (by name), where the BIOS's own logo goes.
std::string FirstLibraryFolder() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::error_code ec;
    for (const fs::directory_entry& e :
         fs::directory_iterator(desktop::MapPath(desktop::ProgramFolder() + "logoepa"), ec))
        if (e.is_directory(ec)) folders.push_back(e.path().string());
    std::sort(folders.begin(), folders.end());
    return folders.empty() ? "" : folders.front();
}

}  // namespace

void SetupWizard::BuildFlashromButton() {
    flashromButton = new look::FlatButton(this, "flashrom", 5, 112, 191, 22);
    flashromButton->setObjectName("flashromButton");
    flashromButton->SetColorFocused(Qt::black);
    flashromButton->SetColorDown(Qt::black);
    flashromButton->SetColorHighLight(Qt::black);
    flashromButton->hide();
    flashromButton->OnClick([this] { ReadBiosWithFlashrom(); });
}

void SetupWizard::ShowFlashromButton(bool shown) {
    if (shown) {
        chipTexts_.clear();  // the language may have changed since
        flashromButton->SetCaption(QString::fromStdString(ChipText(flash::kLineWizardRead)));
    }
    flashromButton->setVisible(shown);
    messageMemo->resize(messageMemo->width(), shown ? kMemoAboveButton : kMemoTall);
}

void SetupWizard::ReadBiosWithFlashrom() {
    const flash::Outcome read =
        look::RunBusy([options = flash::OptionsFor(shell::FlashromSetting())] { return flash::ReadChip(options); });
    if (!read.Ok()) {
        ShowLines({shell::Fill(ChipText(flash::kLineWizardCannotRead), {ChipText(flash::FailureLine(read.failure))})});
        return;
    }
    const std::string logoFolder = FirstLibraryFolder();
    const std::string backups = desktop::MapPath(desktop::ProgramFolder() + shell::kBackupFolder);
    const std::string board = flash::BoardName(desktop::FirmwareFolder());
    const flash::StoredImage stored = flash::StoreBiosImage(
        read.image, {desktop::MapPath(desktop::ProgramFolder() + shell::kReadOutImage), backups, logoFolder}, board,
        QDate::currentDate().toString(Qt::ISODate).toStdString());
    if (!stored.ok || stored.epaKind.empty()) {
        const std::string why = stored.ok ? "no logo module" : stored.error;
        ShowLines({shell::Fill(ChipText(flash::kLineWizardCannotRead), {why})});
        return;
    }
    program_.state.epaKind = stored.epaKind;
    readWithFlashrom_ = true;
    floppyReady_ = true;  // Next leaves, as after the read-out floppy
    ShowFlashromButton(false);
    ShowLines(
        {shell::Fill(ChipText(flash::kLineWizardWasRead), {stored.backupPath}), ChipText(flash::kLineWizardFinish)});
    nextButton->SetCaption(QString::fromStdString(Line(kLineExit)));
    backButton->SetCaption(QString::fromStdString(Line(kLineFinish)));
    backButton->show();
}

bool SetupWizard::FinishAfterFlashrom() {
    if (!readWithFlashrom_) return false;
    RegisterWithDesktop(program_);
    StoreEpaKind(program_.state.epaKind);
    Close();
    return true;
}

}  // namespace setup
