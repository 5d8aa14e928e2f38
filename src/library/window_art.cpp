// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/window_art.h"

#include <QFont>
#include <QPainter>

namespace library {

namespace {
const QColor kRed(0xFF, 0x00, 0x00);
}  // namespace

QPolygon MainWindowOutline(int w, int h) {
    return QPolygon({QPoint(0, 14), QPoint(35, 14), QPoint(48, 0), QPoint(222, 0), QPoint(236, 14), QPoint(304, 14),
                     QPoint(317, 0), QPoint(595, 0), QPoint(608, 14), QPoint(w, 14), QPoint(w, h), QPoint(0, h)});
}

QImage DrawMainBackground(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    // The outline one pixel inside the region, so every part of it is seen: the region leaves
    // out the pixels on its right and bottom edges and on the rising left side of each tab.
    p.setPen(kRed);
    const QPolygon outline({QPoint(0, 14), QPoint(36, 14), QPoint(49, 0), QPoint(221, 0), QPoint(235, 14),
                            QPoint(305, 14), QPoint(318, 0), QPoint(594, 0), QPoint(608, 14), QPoint(w - 1, 14),
                            QPoint(w - 1, h - 1), QPoint(0, h - 1)});
    p.drawPolygon(outline);

    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kRed);
    p.drawText(QRect(48, 1, 174, 20), Qt::AlignHCenter | Qt::AlignVCenter, "Quintrel");
    return image;
}

QImage DrawMinimiseGlyph() {
    QImage image(20, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(QRect(5, 10, 10, 2), kRed);
    return image;
}

QImage DrawCloseGlyph() {
    QImage image(20, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QPen(kRed, 2));
    p.drawLine(6, 4, 14, 12);
    p.drawLine(14, 4, 6, 12);
    return image;
}

}  // namespace library
