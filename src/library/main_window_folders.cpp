// SPDX-License-Identifier: GPL-3.0-or-later
// The folder list and the commands of the folder panel.
#include <QApplication>

#include "desktop/file_operations.h"
#include "library/float_panel.h"
#include "library/folder_name.h"
#include "library/library_files.h"
#include "library/main_window.h"

namespace library {

void MainWindow::FillFolderList() {
    folderList->clear();
    folderList->setSortingEnabled(false);
    for (const std::string& name : LibraryFolders(LibraryRoot()))
        folderList->addItem(new CaptionItem(QString::fromStdString(name)));
    folderList->setSortingEnabled(true);
    folderList->sortItems(Qt::AscendingOrder);
    if (folderList->count() > 0) folderList->setCurrentRow(0);
}

std::string MainWindow::CurrentFolder() {
    for (int i = 0; i < folderList->count(); ++i) {
        if (folderList->item(i)->isSelected()) return folderList->item(i)->text().toStdString();
    }
    return {};
}

void MainWindow::SelectFolderEntry(const std::string& caption) {
    for (int i = 0; i < folderList->count(); ++i) {
        if (folderList->item(i)->text().toStdString() == caption) {
            folderList->setCurrentRow(i);
            folderList->setFocus();
            return;
        }
    }
}

void MainWindow::AddFolder() {
    const std::string name = newFolderEdit->text().toStdString();
    // One plain name only: anything else would make a folder outside the library or none.
    if (!IsPlainFolderName(name)) {
        ShowMessage(kMsgBadFolderName);
        return;
    }
    const std::string path = LibraryRoot() + name;
    QApplication::processEvents();
    desktop::CreateFolder(path);
    FillFolderList();
    // The folder list stays on the folder whose logos are shown, so that what is highlighted
    // is what the folder commands act on.
    if (!listedFolder_.empty()) SelectFolderEntry(listedFolder_);
    if (CurrentFolder() != listedFolder_) FillLogoList(CurrentFolder());
}

void MainWindow::DeleteFolder() {
    if (folderList->count() < 2) {
        ShowMessage(kMsgLastFolder);
        return;
    }
    // The folder whose logos are shown is the one that goes; with none shown the path would
    // be the library root itself, which is never removed.
    const std::string folder = listedFolder_;
    if (folder.empty()) return;
    QApplication::processEvents();
    std::vector<TrashedEntry> trashed;
    RemoveLibraryFolder(LibraryRoot(), folder, LibraryKind(), AskForGood(), &trashed);
    QApplication::processEvents();
    FillFolderList();
    if (folderList->count() > 0) {
        folderList->setCurrentRow(0);
        folderList->setFocus();
        FillLogoList(folderList->item(0)->text().toStdString());
    } else {
        FillLogoList(std::string());
    }
    TellFolderDeleted(folder, trashed);
}

void MainWindow::FolderListReleased(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        FloatPanel(folderPanel, folderList, pos.x(), pos.y(), 150, 132);
        hideFolderPanelButton->show();
        folderPanel->resize(folderPanel->width(), 132);
    }
    FillLogoList(CurrentFolder());
}

void MainWindow::HideFolderPanel() {
    folderPanel->move(kFolderPanelHome);
    hideFolderPanelButton->hide();
    folderPanel->resize(folderPanel->width(), kFolderPanelHeight);
    folderList->setEnabled(true);
}

void MainWindow::FloatPanel(QWidget* panel, QWidget* list, int x, int y, int reach, int lift) {
    const QPoint target = FloatTarget(list->pos(), QPoint(x, y), reach, lift, height());
    // No repaint between the steps: the panel is seen only where it stops.
    for (const QPoint& step : FloatSteps(panel->pos(), target)) panel->move(step);
    panel->raise();
}

}  // namespace library
