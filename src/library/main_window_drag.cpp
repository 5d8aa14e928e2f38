// Copying a logo into another folder by dragging it onto the folder list.
#include "library/library_files.h"
#include "library/main_window.h"
#include "desktop/file_operations.h"

namespace library {

void MainWindow::ListView1DragOver(QPoint pos) {
    if (QListWidgetItem* item = ListView1->itemAt(pos)) {
        ListView1->setCurrentItem(item);
        ListView1->setFocus();
    }
}

void MainWindow::ListView1DragDrop() {
    const std::string target = CurrentFolder();
    // No folder selected: the target would be the library root.
    if (target.empty()) return;
    // Both ends must lie inside the library: a name or a link that leads out copies nothing.
    const std::string source = LibraryLogoPath(LibraryRoot(), state_.SelectedLogoFolder, state_.SelectedLogoFile);
    const std::string copy = LibraryLogoPath(LibraryRoot(), target, state_.SelectedLogoFile);
    if (!source.empty() && !copy.empty()) desktop::CopyFile(source, copy, false);
    FillLogoList(target);
}

}  // namespace library
