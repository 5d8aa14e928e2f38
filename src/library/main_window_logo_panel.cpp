// SPDX-License-Identifier: GPL-3.0-or-later
// The logo panel's commands: accepting the selected logo (it goes to the boot floppy as
// "a:\install.sys", or into the read-out BIOS image written there as "a:\NEWBIOS.BIN") and
// previewing it on the imitation boot screen.
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "library/bios_image_acceptance.h"
#include "library/library_files.h"
#include "library/main_window.h"

namespace library {

void MainWindow::AcceptLogo() {
    if (state_.selectedLogoFile.empty()) return;
    ShowMessage(kMsgBeforeAccept);
    // The copy goes by way of a temporary file on the floppy, so a failed copy leaves the old
    // install.sys as it was; a failure is told as such rather than as success.
    // Only a logo inside the library goes; any other path is a logo file that is not there.
    const std::string logo = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    const bool copied = !logo.empty() && desktop::CopyFile(logo, "a:\\install.sys", false);
    ShowMessage(copied ? kMsgAccepted : kMsgAcceptFailed);
}

void MainWindow::AcceptLogoIntoBios() {
    if (state_.selectedLogoFile.empty()) return;
    const std::string readOut = desktop::ProgramFolder() + kReadOutImage;
    if (!desktop::FileExists(readOut)) {
        ShowMessage(kMsgNoReadOutImage);
        return;
    }
    // Only a logo inside the library goes, as with Accept.
    const std::string logo = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    ShowMessage(kMsgBeforeAccept);
    const BiosAcceptanceResult r = PutLogoIntoBiosImage(logo, readOut, kFlashImage);
    switch (r.outcome) {
        case BiosAcceptance::Written:
            ShowMessage(kMsgBiosImageWritten);
            break;
        case BiosAcceptance::NoReadOutImage:
            ShowMessage(kMsgNoReadOutImage);
            break;
        case BiosAcceptance::WrongFormat:
            ShowMessage(kMsgWrongKind);
            break;
        case BiosAcceptance::NotWritten:
            ShowMessage(kMsgBiosImageNotWritten);
            break;
        case BiosAcceptance::Refused:
            ShowMessage(kMsgBiosImageRefused);
            if (program_.links.messages) program_.links.messages->ShowMessageText(r.detail);
            break;
    }
}

void MainWindow::PreviewLogo() {
    if (state_.selectedLogoFile.empty() || !program_.links.preview) return;
    program_.links.preview->ShowPreview(BootScreenPicture());
}

}  // namespace library
