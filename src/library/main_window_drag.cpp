// Copying a logo into another folder by dragging it onto the folder list.
#include "library/main_window.h"
#include "platform/files.h"

namespace library {

void Tthu::ListView1DragOver(QPoint pos) {
    if (QListWidgetItem* item = ListView1->itemAt(pos)) {
        ListView1->setCurrentItem(item);
        ListView1->setFocus();
    }
}

void Tthu::ListView1DragDrop() {
    const std::string target = CurrentFolder();
    // No folder selected: the target would be the library root.
    if (target.empty()) return;
    if (!state_.SelectedLogoFile.empty())
        platform::CopyFileA(LibraryRoot() + state_.SelectedLogoFolder + "\\" + state_.SelectedLogoFile,
                            LibraryRoot() + target + "\\" + state_.SelectedLogoFile, false);
    FillLogoList(target);
}

}  // namespace library
