// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS chip's commands: reading the BIOS of this computer with flashrom or opening an
// image file (either way it becomes the read-out image, with a backup kept and the BIOS's own
// logo put into the library), and, after "Accept into BIOS image", writing the new image to
// the chip or saving it anywhere for an external programmer.
#include <QAction>
#include <QDate>
#include <QGuiApplication>
#include <QMenu>
#include <filesystem>

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "desktop/registry.h"
#include "files/file_io.h"
#include "flash/bios_store.h"
#include "flash/flashrom.h"
#include "flash/flashrom_table.h"
#include "library/bios_image_acceptance.h"
#include "library/main_window.h"
#include "look/long_work.h"
#include "look/message_box.h"
#include "shell/lang_table.h"
#include "shell/registrations.h"

namespace library {

using namespace flash;

namespace {

std::string Mapped(const std::string& programPath) { return desktop::MapPath(programPath); }

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::uint64_t length = 0;
    return files::ReadRegularFile(path, 16u << 20, bytes, length) == files::ReadError::None && length == bytes.size() &&
           !bytes.empty();
}

// This computer's board as its firmware names it.
std::string ThisBoard() { return BoardName(desktop::FirmwareFolder()); }

std::string Today() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

// The flashrom programmer: $QUINTREL_FLASHROM_PROGRAMMER, else the setting "flashrom".
flash::Options ChipOptions() { return flash::OptionsFor(shell::FlashromSetting()); }

}  // namespace

void MainWindow::BuildBiosChipControls() {
    biosChipButton = new look::FlatButton(this, "Układ BIOS", 240, 26, 65, 18);
    biosChipButton->setObjectName("biosChipButton");
    biosChipButton->SetColorFocused(Qt::black);
    biosChipButton->SetColorDown(Qt::black);
    biosChipMenu = new QMenu(this);
    biosChipMenu->setObjectName("biosChipMenu");
    // In the window's colours, as its lists.
    biosChipMenu->setStyleSheet(
        "QMenu { background: black; color: red; border: 1px solid red; }"
        "QMenu::item:selected { background: #000080; color: white; }");
    const std::pair<const char*, void (MainWindow::*)()> commands[] = {
        {"readBiosAction", &MainWindow::ReadBiosFromComputer},
        {"openBiosImageAction", &MainWindow::OpenBiosImageFile},
        {"writeBiosAction", &MainWindow::WriteBiosToComputer},
        {"saveBiosImageAction", &MainWindow::SaveBiosImageAs},
    };
    for (const auto& entry : commands) {
        QAction* action = biosChipMenu->addAction(QString());
        action->setObjectName(entry.first);
        const auto command = entry.second;
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    }
    connect(biosChipButton, &look::FlatButton::clicked, this,
            [this] { biosChipMenu->popup(biosChipButton->mapToGlobal(QPoint(0, biosChipButton->height()))); });
}

void MainWindow::ApplyBiosChipLanguage() {
    chipTexts_ = shell::ReadLanguageTable(state_, "flashrom.", kFlashromTableLines, flash::kFlashromTableBuffer);
    chipTexts_.resize(kFlashromTableLines);
    biosChipButton->setText(QString::fromStdString(ChipLine(kLineBiosChip)));
    const QList<QAction*> actions = biosChipMenu->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setText(QString::fromStdString(ChipLine(kLineReadFromComputer + i)));
}

const std::string& MainWindow::ChipLine(int n) const {
    static const std::string none;
    return n >= 1 && n <= static_cast<int>(chipTexts_.size()) ? chipTexts_[static_cast<std::size_t>(n - 1)] : none;
}

void MainWindow::ShowChipText(const std::string& text) {
    if (program_.links.messages) program_.links.messages->ShowMessageText(text);
}

std::string MainWindow::FailureText(flash::Failure failure) const { return ChipLine(FailureLine(failure)); }

void MainWindow::ReadBiosFromComputer() {
    const flash::Outcome read = look::RunBusy([options = ChipOptions()] { return flash::ReadChip(options); });
    if (!read.Ok()) {
        std::string text = shell::Fill(ChipLine(kLineCannotRead), {FailureText(read.failure)});
        if (read.failure == flash::Failure::NoChip || read.failure == flash::Failure::NoBoard ||
            read.failure == flash::Failure::NoProgrammer || read.failure == flash::Failure::Failed)
            text += "\n\n" + ChipLine(kLineFlashromSaid) + "\n" + read.log;
        ShowChipText(text);
        return;
    }
    TakeBiosImage(read.image, ThisBoard());
}

void MainWindow::OpenBiosImageFile() {
    openBiosDialog.SetFilter("BIOS (*.bin;*.rom;*.awd)|*.bin;*.rom;*.awd|*.*|*");
    if (!openBiosDialog.Execute(this)) return;
    std::vector<std::uint8_t> image;
    const std::string path = openBiosDialog.FileName();
    if (!ReadWhole(path, image)) {
        ShowChipText(shell::Fill(ChipLine(kLineNotAnImage), {path}));
        return;
    }
    // An image from the maker's site or an external programmer: named after its file.
    const std::string stem = std::filesystem::path(path).stem().string();
    TakeBiosImage(image, stem);
}

void MainWindow::TakeBiosImage(const std::vector<std::uint8_t>& image, const std::string& board) {
    const std::string logoFolder = listedFolder_.empty() ? std::string() : Mapped(LibraryRoot() + listedFolder_);
    const flash::StoredImage stored =
        flash::StoreBiosImage(image,
                              {Mapped(desktop::ProgramFolder() + kReadOutImage),
                               Mapped(desktop::ProgramFolder() + kBackupFolder), logoFolder},
                              board, Today());
    if (!stored.ok) {
        ShowChipText(shell::Fill(ChipLine(stored.notAnImage ? kLineNotAnImage : kLineCannotSave), {stored.error}));
        return;
    }
    // A new image made from the read-out image before belongs to that one: never written onto this.
    desktop::DeleteFile(desktop::ProgramFolder() + kNewImage);
    if (!stored.epaKind.empty()) {
        state_.epaKind = stored.epaKind;
        desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
        if (reg.KeyExists(shell::kSettingsKey) && reg.OpenKey(shell::kSettingsKey, false)) {
            try {
                reg.WriteString("epa", stored.epaKind);
            } catch (const desktop::RegistryError&) {
                // The format shows in this window all the same; the next start reads it again.
            }
            reg.CloseKey();
        }
        logoFormatLabel->SetCaption(QString::fromStdString(FormatWord(shell::EpaKindFormat(state_.epaKind))));
    }
    FillLogoList(listedFolder_);
    std::string text = shell::Fill(ChipLine(kLineTakenIn), {stored.backupPath});
    if (!stored.logoPath.empty()) text += "\n" + shell::Fill(ChipLine(kLineOwnLogo), {stored.logoPath});
    ShowChipText(text);
}

void MainWindow::WriteBiosToComputer() {
    std::vector<std::uint8_t> image, expected;
    if (!ReadWhole(Mapped(desktop::ProgramFolder() + kNewImage), image) ||
        !ReadWhole(Mapped(desktop::ProgramFolder() + kReadOutImage), expected)) {
        ShowChipText(ChipLine(kLineNoNewImage));
        return;
    }
    const flash::Options options = ChipOptions();
    const auto failed = [&](const flash::Outcome& o) {
        std::string text = shell::Fill(ChipLine(kLineNotWritten), {FailureText(o.failure)});
        const bool chipTouched = o.failure == flash::Failure::NotWritten || o.failure == flash::Failure::Damaged ||
                                 o.failure == flash::Failure::Failed;
        if (!o.log.empty() && o.failure != flash::Failure::Changed && o.failure != flash::Failure::WrongSize)
            text += "\n\n" + ChipLine(kLineFlashromSaid) + "\n" + o.log;
        return std::pair{text, chipTouched};
    };
    const flash::Outcome check = look::RunBusy([&] { return flash::CheckChip(options, expected, image); });
    if (!check.Ok()) {
        ShowChipText(failed(check).first);
        return;
    }
    const std::string board = ThisBoard();
    const std::string backup =
        flash::KeepBackup(expected, Mapped(desktop::ProgramFolder() + kBackupFolder), board, Today());
    const std::string question = ChipLine(kLineWriteQuestion) + "\n\n" +
                                 shell::Fill(ChipLine(kLineBoard), {board.empty() ? "?" : board}) + "\n" +
                                 shell::Fill(ChipLine(kLineChip), {check.chip.empty() ? "?" : check.chip}) + "\n" +
                                 shell::Fill(ChipLine(kLineBackup), {backup}) + "\n\n" + ChipLine(kLineRisk);
    if (backup.empty() || !look::AskYesNo(question)) {
        ShowChipText(ChipLine(kLineNothingWritten));
        return;
    }
    const flash::Outcome wrote = look::RunBusy([&] { return flash::WriteChip(options, expected, image); });
    if (wrote.Ok()) {
        // The chip holds the new image, read back: it is the read-out image from now on, so the
        // next logo is put into what the chip holds. (Should this fail, the next write is
        // refused as a chip changed since it was read, and reading it again mends that.)
        files::ReplaceFile(Mapped(desktop::ProgramFolder() + kReadOutImage), image);
        ShowChipText(ChipLine(kLineWritten));
        return;
    }
    auto [text, touched] = failed(wrote);
    if (touched)
        text += "\n\n" + ChipLine(kLineWayBack) + "\n" + flash::RestoreCommand(options, backup) + "\n" +
                ChipLine(kLineBootBlock);
    ShowChipText(text);
}

void MainWindow::SaveBiosImageAs() {
    std::vector<std::uint8_t> image;
    if (!ReadWhole(Mapped(desktop::ProgramFolder() + kNewImage), image)) {
        ShowChipText(ChipLine(kLineNoNewImage));
        return;
    }
    saveBiosDialog.SetFilter("BIOS (*.bin)|*.bin|*.*|*");
    if (!saveBiosDialog.Execute(this)) return;
    const std::string path = saveBiosDialog.FileName();
    const files::WriteError e = files::ReplaceFile(path, image);
    ShowChipText(e == files::WriteError::None ? shell::Fill(ChipLine(kLineSaved), {path})
                                              : shell::Fill(ChipLine(kLineCannotSave), {files::WriteErrorText(e)}));
}

// The flash floppy's batch file flashes NEWBIOS.BIN when it is there, before install.sys: the
// logo just accepted would not be used. Renamed aside, never deleted, when the user says so.
void MainWindow::OfferToSetNewbiosAside() {
    if (!desktop::FileExists(kFlashImage)) return;
    std::string aside = "NEWBIOS.OLD";
    for (int n = 1; n < 100 && desktop::FileExists(std::string("a:\\") + aside); ++n)
        aside = "NEWBIOS." + std::string(n < 10 ? "O0" : "O") + std::to_string(n);
    if (!look::AskYesNo(shell::Fill(ChipLine(kLineNewbiosWins), {aside}))) return;
    if (desktop::MoveFile(kFlashImage, std::string("a:\\") + aside))
        ShowChipText(shell::Fill(ChipLine(kLineNewbiosSetAside), {aside}));
}

}  // namespace library
