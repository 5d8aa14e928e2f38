// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/library_lists.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "library/main_window.h"
#include "look/thumbnail_list.h"
#include "shell/outside_pictures.h"

namespace library {

// Gives the library window its logo list and its folder list, thin controls that turn mouse and
// drag events into calls on the owning MainWindow. A logo dragged out of the logo list travels
// under kLogoDragMime, a type that same list refuses, so it takes dropped files from elsewhere but
// not its own logos. The folder list does not read the drag's data: it has the owner select the
// folder under the pointer, then copy the logo. Captions sort by the user's locale.
bool CaptionItem::operator<(const QListWidgetItem& other) const {
    return QString::localeAwareCompare(text(), other.text()) < 0;
}

LogoList::LogoList(MainWindow& owner, QWidget* parent) : QListWidget(parent), owner_(owner) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setAcceptDrops(true);  // after the drag mode, which would turn drops off
    look::MakeThumbnailList(this);
}

void LogoList::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the pressed entry is already the current one when the owner is
    // told of the press.
    QListWidget::mousePressEvent(event);
    owner_.LogoListPressed(event->button(), event->position().toPoint());
}

void LogoList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    owner_.LogoListReleased();
}

void LogoList::mouseMoveEvent(QMouseEvent* event) {
    // Only the left button drags a logo; a right press floats the logo panel and nothing more.
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton)) {
        // A right button alone ends here. With left and right both down the left bit is set, so
        // the move goes on to the base class, as does a move with no button down.
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

// The payload is the caption of the first item in UTF-8. Without items the data is empty but the
// format is still set, so the drag is still known as a logo of this list.
QMimeData* LogoList::mimeData(const QList<QListWidgetItem*>& items) const {
    auto* data = new QMimeData;
    data->setData(kLogoDragMime, items.isEmpty() ? QByteArray() : items.front()->text().toUtf8());
    return data;
}

Qt::DropActions LogoList::supportedDropActions() const { return Qt::CopyAction; }

// Stands in for the base class's drag, which removes the dragged rows after a move; here copy is
// the one action offered, so the logo stays in the list.
void LogoList::startDrag(Qt::DropActions) {
    QListWidgetItem* item = currentItem();
    if (!item) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData({item}));
    drag->setPixmap(item->icon().pixmap(iconSize() / 2));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void LogoList::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasFormat(kLogoDragMime) && !shell::DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LogoList::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasFormat(kLogoDragMime) && !shell::DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LogoList::dropEvent(QDropEvent* event) {
    // A logo of this list counts as no files, so it meets the same refusal as a drop that carries
    // none.
    const std::vector<std::string> files = event->mimeData()->hasFormat(kLogoDragMime)
                                               ? std::vector<std::string>()
                                               : shell::DroppedFiles(event->mimeData());
    if (files.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    owner_.AddDroppedPictures(files);
}

FolderList::FolderList(MainWindow& owner, QWidget* parent) : QListWidget(parent), owner_(owner) {
    setViewMode(QListView::ListMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setIconSize(QSize(0, 0));
}

void FolderList::mousePressEvent(QMouseEvent* event) {
    // A right press on an entry still reaches the base class and selects it. The release is
    // reported to the owner in both cases.
    if (event->button() == Qt::RightButton && !itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void FolderList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    owner_.FolderListReleased(event->button(), event->position().toPoint());
}

void FolderList::dragEnterEvent(QDragEnterEvent* event) {
    // Any source is accepted, anywhere on the list.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FolderList::dragMoveEvent(QDragMoveEvent* event) {
    // CopyDraggedLogo is given no position, so the selection has to follow the pointer during the
    // drag to name the folder for the drop.
    owner_.SelectFolderAt(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FolderList::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    owner_.CopyDraggedLogo();
}

}  // namespace library
