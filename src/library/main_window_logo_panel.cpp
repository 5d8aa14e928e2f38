// The logo panel's commands: accepting the selected logo (it goes to the boot floppy as
// "a:\install.sys") and previewing it on the imitation boot screen.
#include "library/library_files.h"
#include "library/main_window.h"
#include "platform/files.h"

namespace library {

void Tthu::AkceptujClick() {
    if (state_.SelectedLogoFile.empty()) return;
    ShowMessage(kMsgBeforeAccept);
    // The copy goes by way of a temporary file on the floppy, so a failed copy leaves the old
    // install.sys as it was; a failure is told as such rather than as success.
    // Only a logo inside the library goes; any other path is a logo file that is not there.
    const std::string logo = LibraryLogoPath(LibraryRoot(), state_.SelectedLogoFolder, state_.SelectedLogoFile);
    const bool copied = !logo.empty() && platform::CopyFileA(logo, "a:\\install.sys", false);
    ShowMessage(copied ? kMsgAccepted : kMsgAcceptFailed);
}

void Tthu::PodgladClick() {
    if (state_.SelectedLogoFile.empty() || !program_.links.preview) return;
    program_.links.preview->ShowPreview(previewWhole_.isNull() ? previewPicture_ : previewWhole_);
}

}  // namespace library
