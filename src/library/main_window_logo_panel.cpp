// The logo panel's commands: accepting the selected logo (it goes to the boot floppy as
// "a:\install.sys") and previewing it on the imitation boot screen.
#include "library/main_window.h"
#include "platform/files.h"

namespace library {

void Tthu::AkceptujClick() {
    if (state_.SelectedLogoFile.empty()) return;
    ShowMessage(kMsgBeforeAccept);
    // The copy goes by way of a temporary file on the floppy, so a failed copy leaves the old
    // install.sys as it was; a failure is told as such rather than as success.
    const bool copied = platform::CopyFileA(
        LibraryRoot() + state_.SelectedLogoFolder + "\\" + state_.SelectedLogoFile, "a:\\install.sys", false);
    ShowMessage(copied ? kMsgAccepted : kMsgAcceptFailed);
}

void Tthu::PodgladClick() {
    if (state_.SelectedLogoFile.empty() || !program_.links.preview) return;
    program_.links.preview->ShowPreview(previewPicture_);
}

}  // namespace library
