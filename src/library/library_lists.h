// SPDX-License-Identifier: GPL-3.0-or-later
// The two list controls of the library: the folder list and the logo list.
#pragma once

#include <QListWidget>
#include <QListWidgetItem>

namespace library {

class MainWindow;

// An entry that sorts by caption with a locale-aware comparison.
class CaptionItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override;
};

// The MIME type of a logo being dragged out of the logo list.
inline constexpr const char* kLogoDragMime = "application/x-quintrel-logo";

// An icon view of the logos of one folder; entries can be dragged to the folder list.
class LogoList : public QListWidget {
    Q_OBJECT
public:
    LogoList(MainWindow& owner, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    // Picture files from a file manager (not a logo dragged from this list).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MainWindow& owner_;
};

// The library folders; the one drop target of a dragged logo.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    FolderList(MainWindow& owner, QWidget* parent);

protected:
    // A right press on empty space keeps the selection: it only floats the folder panel.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MainWindow& owner_;
};

}  // namespace library
