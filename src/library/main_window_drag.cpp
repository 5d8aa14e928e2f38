// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a logo into another folder by dragging it onto the folder list.
#include "desktop/file_operations.h"
#include "library/library_files.h"
#include "library/main_window.h"

namespace library {

void MainWindow::SelectFolderAt(QPoint pos) {
    if (QListWidgetItem* item = folderList->itemAt(pos)) {
        folderList->setCurrentItem(item);
        folderList->setFocus();
    }
}

void MainWindow::CopyDraggedLogo() {
    const std::string target = CurrentFolder();
    // No folder selected: the target would be the library root.
    if (target.empty()) return;
    // Both ends must lie inside the library: a name or a link that leads out copies nothing.
    const std::string source = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    const std::string copy = LibraryLogoPath(LibraryRoot(), target, state_.selectedLogoFile);
    if (!source.empty() && !copy.empty()) desktop::CopyFile(source, copy, false);
    FillLogoList(target);
}

}  // namespace library
