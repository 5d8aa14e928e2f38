// SPDX-License-Identifier: GPL-3.0-or-later
// The logo list, its thumbnails, the selected logo and the logo commands of the library.
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "files/file_io.h"
#include "library/float_panel.h"
#include "library/library_files.h"
#include "library/main_window.h"
#include "logo/file_kind.h"
#include "logo/properties.h"
#include "look/application.h"
#include "look/message_box.h"
#include "pictures/logo_loader.h"
#include "pictures/picture_image.h"
#include "shell/message_window.h"
#include "shell/safety_table.h"

namespace library {

namespace {

QImage BlackThumbnail() {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

logo::LogoFormat MainWindow::LibraryKind() const { return shell::EpaKindFormat(state_.epaKind); }

ForGoodQuestion MainWindow::AskForGood() const {
    return [this](const std::string& path, const desktop::TrashOutcome& why) {
        if (why.fault == desktop::TrashFault::NoTrash) return look::AskYesNo(shell::MessageText(state_, kMsgNoTrash));
        // A trash that is only broken, or a full disk: said as it is.
        bool ask = true;
        const std::string text = shell::TrashFaultText(state_.langCode, path, why, ask);
        if (ask) return look::AskYesNo(text);
        look::ShowMessage(text);
        return false;
    };
}

void MessagesOnlySink::ShowMessageNumber(int n) { owner_.Sink().ShowMessageNumber(n); }
void MessagesOnlySink::ShowMessageText(const std::string& text) { owner_.Sink().ShowMessageText(text); }
std::string MessagesOnlySink::EditorLine(int line) { return owner_.Sink().EditorLine(line); }

QImage MainWindow::ReadThumbnail(logo::LogoFormat kind, const std::string& path, QImage* whole) {
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(desktop::MapPath(path));
    // A refused logo says so; the properties of every listed logo would leave the editor's
    // labels showing whichever was read last.
    const bool read = pictures::ReportEpaRead(loaded, kind, listingSink_);
    const QImage picture = read ? pictures::ToQImage(*loaded.picture) : BlackThumbnail();
    // An AWBM picture of another size is shown whole: in the list and on the boot screen.
    if (whole) *whole = read && loaded.full ? pictures::ToQImage(*loaded.full) : picture;
    return picture;
}

void MainWindow::FillLogoList(const std::string& folder) {
    filling_ = true;
    listedFolder_ = folder;
    logoList->clear();
    thumbnails_.clear();
    logoList->setSortingEnabled(false);
    // An empty folder name would list the library root itself.
    if (!folder.empty()) {
        int index = 0;
        const logo::LogoFormat kind = LibraryKind();
        for (const std::string& name : LibraryLogos(LibraryRoot(), folder, kind)) {
            auto* item = new CaptionItem(QString::fromStdString(name));
            item->setData(Qt::UserRole, index);
            QImage whole;
            thumbnails_.push_back(ReadThumbnail(kind, LibraryRoot() + folder + "\\" + name, &whole));
            item->setIcon(QIcon(QPixmap::fromImage(whole)));
            logoList->addItem(item);
            ++index;
        }
    }
    logoList->setSortingEnabled(true);
    logoList->sortItems(Qt::AscendingOrder);
    logoList->clearSelection();
    logoList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    filling_ = false;
    // The preview box keeps showing the selected logo, as it now is on disk (the editor's
    // Save, a logo added under its name): the boot-screen preview and Edit take it from there.
    if (folder == state_.selectedLogoFolder && !folder.empty()) {
        for (int i = 0; i < logoList->count(); ++i) {
            if (logoList->item(i)->text().toStdString() == state_.selectedLogoFile) ShowThumbnailOf(logoList->item(i));
        }
    }
}

void MainWindow::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (filling_) return;
    for (const QModelIndex& index : deselected.indexes()) LogoSelectionChanged(logoList->item(index.row()), false);
    for (const QModelIndex& index : selected.indexes()) LogoSelectionChanged(logoList->item(index.row()), true);
}

void MainWindow::ShowThumbnailOf(const QListWidgetItem* item) {
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= thumbnails_.size()) return;
    QImage box(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter p(&box);
    p.drawImage(0, 0, thumbnails_[static_cast<std::size_t>(index)]);
    p.end();
    SetPreviewPicture(box);
}

void MainWindow::LogoSelectionChanged(QListWidgetItem* item, bool selected) {
    if (!item) return;
    ShowThumbnailOf(item);
    if (selected) {
        // The folder the entry was listed from. The folder list can have moved on without the
        // logo list (a new folder, a drag that ended elsewhere); its selection would name a
        // same-named file in another folder for delete, accept and the editor's Save.
        state_.selectedLogoFile = item->text().toStdString();
        state_.selectedLogoFolder = listedFolder_;
    }
}

void MainWindow::ShowSelectedLogoProperties() {
    if (state_.selectedLogoFile.empty()) return;
    const std::string path = LibraryLogoPath(LibraryRoot(), state_.selectedLogoFolder, state_.selectedLogoFile);
    if (path.empty()) return;
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(desktop::MapPath(path));
    const logo::LogoFormat kind = LibraryKind();
    // A logo deleted (or changed to another kind) since: the labels stay as the editor set them.
    if (!loaded.picture || loaded.format != kind) return;
    logo::FormatSink& sink = Sink();
    sink.SetProperty(logo::Property::Type, kind == logo::LogoFormat::Epa1 ? logo::kTypeEpa1Text : logo::kTypeEpa2Text);
    sink.SetProperty(logo::Property::Height, loaded.properties.height);
    sink.SetProperty(logo::Property::Width, loaded.properties.width);
    sink.SetProperty(logo::Property::Size, loaded.properties.size);
    sink.SetProperty(logo::Property::Colors, loaded.properties.colors);
}

void MainWindow::LogoListPressed(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::RightButton) return;
    if (logoList->currentItem())
        FloatPanel(logoPanel, logoList, pos.x(), pos.y(), 170 + kBiosButtonRoom, 158 + kBiosButtonRoom);
    hideLogoPanelButton->show();
    logoPanel->resize(logoPanel->width(), 158 + kBiosButtonRoom);
}

void MainWindow::LogoListReleased() { look::Application::RestoreDefaultCursor(); }

void MainWindow::HideLogoPanel() {
    logoPanel->move(kLogoPanelHome);
    hideLogoPanelButton->hide();
    logoPanel->resize(logoPanel->width(), kLogoPanelHeight);
}

}  // namespace library
