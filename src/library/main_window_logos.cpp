// The logo list, its thumbnails, the selected logo and the logo commands of the library.
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "library/float_panel.h"
#include "library/main_window.h"
#include "logo/file_io.h"
#include "logo/file_kind.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/logo_loader.h"
#include "platform/paths.h"
#include "platform/picture_image.h"

namespace library {

namespace {

QImage BlackThumbnail() {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

QImage Tthu::ReadThumbnail(logo::LogoFormat kind, const std::string& path, QImage* whole) {
    const platform::LoadedLogo loaded = platform::LoadLogoFile(platform::MapPath(path));
    // The reader tells the editor's property labels, as it does wherever it is called from.
    const bool read = platform::ReportEpaRead(loaded, kind, Sink());
    const QImage picture = read ? platform::ToQImage(*loaded.picture) : BlackThumbnail();
    // An AWBM picture of another size is shown whole: in the list and on the boot screen.
    if (whole) *whole = read && loaded.full ? platform::ToQImage(*loaded.full) : picture;
    return picture;
}

void Tthu::FillLogoList(const std::string& folder) {
    filling_ = true;
    listedFolder_ = folder;
    lista->clear();
    ImageList1.clear();
    wholePictures_.clear();
    lista->setSortingEnabled(false);
    const logo::LogoFormat wanted = shell::EpaKindFormat(state_.EpaKind);
    // An empty folder name would list the library root itself.
    if (wanted != logo::LogoFormat::None && !folder.empty()) {
        int index = 0;
        for (const char* pattern : {"*.epa", "*.lay"}) {
            platform::TSearchRec rec;
            if (platform::FindFirst(LibraryRoot() + folder + "\\" + pattern, platform::faAnyFile, rec) == 0) {
                do {
                    const std::string path = LibraryRoot() + folder + "\\" + rec.Name;
                    const logo::LogoFormat kind = logo::FileKind(platform::MapPath(path));
                    if (kind != wanted) continue;
                    auto* item = new CaptionItem(QString::fromStdString(rec.Name));
                    item->setData(Qt::UserRole, index);
                    QImage whole;
                    ImageList1.push_back(ReadThumbnail(kind, path, &whole));
                    wholePictures_.push_back(whole);
                    item->setIcon(QIcon(QPixmap::fromImage(whole)));
                    lista->addItem(item);
                    ++index;
                } while (platform::FindNext(rec) == 0);
            }
            platform::FindClose(rec);
        }
    }
    lista->setSortingEnabled(true);
    lista->sortItems(Qt::AscendingOrder);
    lista->clearSelection();
    lista->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    filling_ = false;
}

void Tthu::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (filling_) return;
    for (const QModelIndex& index : deselected.indexes()) listaSelectItem(lista->item(index.row()), false);
    for (const QModelIndex& index : selected.indexes()) listaSelectItem(lista->item(index.row()), true);
}

void Tthu::listaSelectItem(QListWidgetItem* item, bool selected) {
    if (!item) return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && static_cast<std::size_t>(index) < ImageList1.size()) {
        QImage box(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
        box.fill(Qt::black);
        QPainter p(&box);
        p.drawImage(0, 0, ImageList1[static_cast<std::size_t>(index)]);
        p.end();
        SetPreviewPicture(box);
        previewWhole_ = wholePictures_[static_cast<std::size_t>(index)];
    }
    if (selected) {
        // The folder the entry was listed from. The folder list can have moved on without the
        // logo list (a new folder, a drag that ended elsewhere); its selection would name a
        // same-named file in another folder for delete, accept and the editor's Save.
        state_.SelectedLogoFile = item->text().toStdString();
        state_.SelectedLogoFolder = listedFolder_;
    }
}

void Tthu::listaMouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::RightButton) return;
    if (lista->currentItem()) FloatPanel(GroupBox2, lista, pos.x(), pos.y(), 170 + kBiosButtonRoom, 158 + kBiosButtonRoom);
    Anuluj2->show();
    GroupBox2->resize(GroupBox2->width(), 158 + kBiosButtonRoom);
}

void Tthu::listaMouseUp() {
    platform::Application::RestoreDefaultCursor();
}

void Tthu::ZniszczClick() {
    if (state_.SelectedLogoFile.empty()) return;
    platform::DeleteFileA(LibraryRoot() + state_.SelectedLogoFolder + "\\" + state_.SelectedLogoFile);
    FillLogoList(CurrentFolder());
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    // Read without blocking: a fifo in its place gives nothing.
    logo::ReadRegularFile(platform::MapPath(LibraryRoot() + "default.bmp"), std::size_t{1} << 20, bytes, length);
    QImage picture = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    if (picture.isNull()) {
        // A missing or unreadable default.bmp leaves a black box.
        picture = QImage(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    SetPreviewPicture(picture);
    previewWhole_ = QImage();
}

void Tthu::Anuluj2Click() {
    GroupBox2->move(536, 50);
    Anuluj2->hide();
    GroupBox2->resize(GroupBox2->width(), kLogoPanelHeight);
}

}  // namespace library
