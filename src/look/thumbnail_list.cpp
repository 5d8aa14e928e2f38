// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/thumbnail_list.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace look {

namespace {

// Gives list views and scroll areas a black and red look. Scroll bars are restyled by a style
// sheet, list entries by a delegate that paints each one completely instead of calling the base
// class. The delegate still takes its texts, icons and rectangles from Qt's style option, so
// entries stay where the view's style lays them out.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// The 14px margins at both ends make room for the arrow buttons, which are placed in the margin.
// An arrow is a box of no size whose borders meet in a triangle: the two side borders are black
// like the ground, and the third is red.
const char* const kScrollBarStyle =
    "QScrollBar { background: black; border: 1px solid #800000; }"
    "QScrollBar:vertical { width: 14px; margin: 14px 0 14px 0; }"
    "QScrollBar:horizontal { height: 14px; margin: 0 14px 0 14px; }"
    "QScrollBar::handle { background: #800000; border: 1px solid red; }"
    "QScrollBar::handle:vertical { min-height: 20px; }"
    "QScrollBar::handle:horizontal { min-width: 20px; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: black; }"
    "QScrollBar::add-line, QScrollBar::sub-line { background: black; border: 1px solid #800000;"
    " subcontrol-origin: margin; }"
    "QScrollBar::add-line:vertical { height: 14px; subcontrol-position: bottom; }"
    "QScrollBar::sub-line:vertical { height: 14px; subcontrol-position: top; }"
    "QScrollBar::add-line:horizontal { width: 14px; subcontrol-position: right; }"
    "QScrollBar::sub-line:horizontal { width: 14px; subcontrol-position: left; }"
    "QScrollBar::up-arrow { width: 0; height: 0; border-left: 4px solid black;"
    " border-right: 4px solid black; border-bottom: 5px solid red; }"
    "QScrollBar::down-arrow { width: 0; height: 0; border-left: 4px solid black;"
    " border-right: 4px solid black; border-top: 5px solid red; }"
    "QScrollBar::left-arrow { width: 0; height: 0; border-top: 4px solid black;"
    " border-bottom: 4px solid black; border-right: 5px solid red; }"
    "QScrollBar::right-arrow { width: 0; height: 0; border-top: 4px solid black;"
    " border-bottom: 4px solid black; border-left: 5px solid red; }";

// The picture at its own colours in every state; the selection is a red frame round it and
// the caption in white on navy.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        // Fills in the text, icon, font and sizes for this index; the rectangles below depend on
        // them.
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect picture = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        const QRect caption = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const bool selected = opt.state & QStyle::State_Selected;

        painter->save();
        painter->fillRect(opt.rect, kBlack);
        // Normal mode whatever the entry's state, since the Selected mode could tint the picture.
        const QPixmap pixmap = opt.icon.pixmap(opt.decorationSize, QIcon::Normal, QIcon::Off);
        // The size in logical pixels: on a high-density screen the pixmap holds more device
        // pixels, and centring by those would misplace it.
        const QSize shown = pixmap.deviceIndependentSize().toSize();
        const QPoint at(picture.x() + (picture.width() - shown.width()) / 2,
                        picture.y() + (picture.height() - shown.height()) / 2);
        painter->drawPixmap(at, pixmap);
        if (selected) {
            painter->setPen(QPen(kRed, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(QRect(at, shown)).adjusted(-1, -1, 1, 1));
        }
        const QString text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, caption.width());
        if (selected) {
            // Measured from the elided text, so the navy ground fits what is drawn, with 2 pixels
            // to spare on either side.
            QRect back = opt.fontMetrics.boundingRect(caption, Qt::AlignHCenter | Qt::AlignTop, text);
            painter->fillRect(back.adjusted(-2, 0, 2, 0), kNavy);
        }
        painter->setFont(opt.font);
        painter->setPen(selected ? QColor(255, 255, 255) : kRed);
        painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

}  // namespace

void MakeFlatScrollBars(QAbstractScrollArea* area) {
    area->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
    area->horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
}

void MakeThumbnailList(QListView* list) {
    MakeFlatScrollBars(list);
    // The view does not take ownership of a delegate; as the list's child it is deleted with the
    // list.
    list->setItemDelegate(new ThumbnailDelegate(list));
}

}  // namespace look
