// The folder list and the commands of the folder panel.
#include <QApplication>

#include "library/float_panel.h"
#include "library/folder_name.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "desktop/file_operations.h"

namespace library {

void MainWindow::FillFolderList() {
    ListView1->clear();
    ListView1->setSortingEnabled(false);
    for (const std::string& name : LibraryFolders(LibraryRoot()))
        ListView1->addItem(new CaptionItem(QString::fromStdString(name)));
    ListView1->setSortingEnabled(true);
    ListView1->sortItems(Qt::AscendingOrder);
    if (ListView1->count() > 0) ListView1->setCurrentRow(0);
}

std::string MainWindow::CurrentFolder() {
    for (int i = 0; i < ListView1->count(); ++i) {
        if (ListView1->item(i)->isSelected()) return ListView1->item(i)->text().toStdString();
    }
    return {};
}

void MainWindow::SelectFolderEntry(const std::string& caption) {
    for (int i = 0; i < ListView1->count(); ++i) {
        if (ListView1->item(i)->text().toStdString() == caption) {
            ListView1->setCurrentRow(i);
            ListView1->setFocus();
            return;
        }
    }
}

void MainWindow::DodajClick() {
    const std::string name = FlatEdit1->text().toStdString();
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

void MainWindow::UsunClick() {
    if (ListView1->count() < 2) {
        ShowMessage(kMsgLastFolder);
        return;
    }
    // The folder whose logos are shown is the one that goes; with none shown the path would
    // be the library root itself, which is never removed.
    const std::string folder = listedFolder_;
    if (folder.empty()) return;
    QApplication::processEvents();
    RemoveLibraryFolder(LibraryRoot(), folder, LibraryKind(), AskForGood());
    QApplication::processEvents();
    FillFolderList();
    if (ListView1->count() > 0) {
        ListView1->setCurrentRow(0);
        ListView1->setFocus();
        FillLogoList(ListView1->item(0)->text().toStdString());
    } else {
        FillLogoList(std::string());
    }
}

void MainWindow::ListView1MouseUp(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        FloatPanel(GroupBox1, ListView1, pos.x(), pos.y(), 150, 132);
        Anuluj->show();
        GroupBox1->resize(GroupBox1->width(), 132);
    }
    FillLogoList(CurrentFolder());
}

void MainWindow::AnulujClick() {
    GroupBox1->move(536, 187);
    Anuluj->hide();
    GroupBox1->resize(GroupBox1->width(), 105);
    ListView1->setEnabled(true);
}

void MainWindow::FloatPanel(QWidget* panel, QWidget* list, int X, int Y, int reach, int lift) {
    const QPoint target = FloatTarget(list->pos(), QPoint(X, Y), reach, lift, height());
    // No repaint between the steps: the panel is seen only where it stops.
    for (const QPoint& step : FloatSteps(panel->pos(), target)) panel->move(step);
    panel->raise();
}

}  // namespace library
