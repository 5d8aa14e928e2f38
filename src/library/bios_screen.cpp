// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/bios_screen.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace library {

namespace {

const QColor kText(0xC0, 0xC0, 0xC0);
const QColor kBright(0xFF, 0xFF, 0xFF);

// A small emblem in the top-left corner: a ringed disc with a lightning bolt.
void DrawEmblem(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x55, 0xAA, 0xFF), 2));
    p.setBrush(QColor(0x00, 0x00, 0xAA));
    p.drawEllipse(QRect(4, 4, 28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0x55));
    const QPolygon bolt(
        {QPoint(21, 7), QPoint(11, 19), QPoint(17, 19), QPoint(13, 29), QPoint(25, 15), QPoint(19, 15), QPoint(23, 7)});
    p.drawPolygon(bolt);
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

QImage DrawBiosScreen() {
    QImage image(kBiosScreenWidth, kBiosScreenHeight, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter p(&image);
    DrawEmblem(p);

    QFont font("DejaVu Sans Mono");
    // If the named font is missing, Qt looks for another fixed-width one, which the padded columns
    // of the text need in order to line up.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    p.setFont(font);
    const int line = 13;

    // `row` is the baseline in pixels, not a line number.
    auto text = [&](int x, int row, const QString& s, const QColor& colour = kText) {
        p.setPen(colour);
        p.drawText(x, row, s);
    };

    text(38, 14, "Modular BIOS v6.00PG", kBright);
    text(38, 27, "Boot firmware, PC/AT compatible");

    int y = 58;
    text(4, y, "Main Processor : x86 Processor 800MHz");
    y += line;
    text(4, y, "Memory Testing :  131072K OK");
    // Two steps leave one line blank: the text goes from 71 to 97.
    y += 2 * line;
    text(4, y, "Plug and Play BIOS Extension  v1.0A", kBright);
    y += line;
    text(4, y, "Initialize Plug and Play Cards...");
    y += line;
    text(4, y, "PNP Init Completed");
    y += 2 * line;
    text(4, y, "Detecting IDE Primary Master  ... Hard Disk");
    y += line;
    text(4, y, "Detecting IDE Primary Slave   ... None");
    y += line;
    text(4, y, "Detecting IDE Secondary Master... CD-ROM");
    y += line;
    text(4, y, "Detecting IDE Secondary Slave ... None");
    y += 2 * line;
    text(4, y, "Floppy disk A: 1.44M, 3.5 in.");

    // The last two lines are placed from the bottom edge, at 300 and 316, well clear of the block
    // above, which ends at 214.
    text(4, kBiosScreenHeight - 24, "Press DEL to enter SETUP", kBright);
    text(4, kBiosScreenHeight - 8, "03/15/2001-i815-W83627-6A69RQ0C-00");
    return image;
}

}  // namespace library
