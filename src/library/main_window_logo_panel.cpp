// SPDX-License-Identifier: GPL-3.0-or-later
// The logo panel's commands: accepting the selected logo (it goes to the boot floppy as
// "a:\install.sys", or into the read-out BIOS image written there as "a:\NEWBIOS.BIN") and
// previewing it on the imitation boot screen.
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "flash/flashrom_table.h"
#include "library/bios_image_acceptance.h"
#include "library/bios_room_fit.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "look/message_box.h"
#include "pictures/picture_image.h"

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
    if (copied) OfferToSetNewbiosAside();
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
    const bool kept = KeepNewImage(PutLogoIntoBiosImage(logo, readOut, desktop::ProgramFolder() + kNewImage));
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
            if (r.doesNotFit) {
                OfferFitForBiosRoom(logo, readOut, r);
                break;
            }
            ShowMessage(kMsgBiosImageRefused);
            if (program_.links.messages) program_.links.messages->ShowMessageText(r.detail);
            break;
    }
    TellNewImageKept(kept, r);
}

bool MainWindow::KeepNewImage(const BiosAcceptanceResult& made) {
    // One that cannot be made leaves no older new image behind to be written by mistake.
    if (made.outcome == BiosAcceptance::Written) return true;
    desktop::DeleteFile(desktop::ProgramFolder() + kNewImage);
    return false;
}

void MainWindow::TellNewImageKept(bool kept, const BiosAcceptanceResult& floppy) {
    // Without a floppy the image is still there for flashrom: the floppy's failure is not the end.
    const bool made = floppy.outcome == BiosAcceptance::Written || floppy.outcome == BiosAcceptance::NotWritten;
    if (kept && made) ShowChipText(ChipLine(flash::kLineNewImageReady));
}

void MainWindow::OfferFitForBiosRoom(const std::string& logo, const std::string& readOut,
                                     const BiosAcceptanceResult& refused) {
    const std::string tooLarge = BiosText(state_, kLineLogoTooLarge,
                                          {std::to_string(refused.packedBytes), std::to_string(refused.roomBytes),
                                           std::to_string(refused.packedBytes - refused.roomBytes)});
    if (!look::AskYesNo(tooLarge + "\n\n" + BiosText(state_, kLineOfferFit))) return;
    const RoomFitOffer offer = FitLogoForBiosRoom(logo, refused.method, refused.roomBytes);
    if (!offer.fits) {
        if (program_.links.messages) program_.links.messages->ShowMessageText(BiosText(state_, kLineFitFails));
        return;
    }
    // Nothing is written before the user has seen the fitted logo.
    if (program_.links.preview) program_.links.preview->ShowPreview(pictures::ToQImage(offer.picture));
    if (!look::AskYesNo(BiosText(state_, kLineWriteFitted, {std::to_string(offer.packedBytes)}))) return;
    const bool kept =
        KeepNewImage(PutLogoBytesIntoBiosImage(offer.file, readOut, desktop::ProgramFolder() + kNewImage));
    const BiosAcceptanceResult r = PutLogoBytesIntoBiosImage(offer.file, readOut, kFlashImage);
    ShowMessage(r.outcome == BiosAcceptance::Written      ? kMsgBiosImageWritten
                : r.outcome == BiosAcceptance::NotWritten ? kMsgBiosImageNotWritten
                                                          : kMsgBiosImageRefused);
    TellNewImageKept(kept, r);
}

void MainWindow::PreviewLogo() {
    if (state_.selectedLogoFile.empty() || !program_.links.preview) return;
    program_.links.preview->ShowPreview(BootScreenPicture());
}

}  // namespace library
