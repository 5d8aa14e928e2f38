// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the starter logo library that ships in dist/logoepa: default.bmp and two folders of
// logos in EPA 1.0 (*.epa) and EPA 2.0 (*.lay), written with the program's own encoders.
// Usage: make_starter_library OUTPUT_FOLDER
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "pictures/bmp.h"
#include "pictures/picture_image.h"

namespace {

QColor C(int code) {
    // Colours come from the program's own code table, so the pictures hold exactly the colours
    // that table defines.
    const logo::Rgb c = logo::CodeToColor(code);
    return QColor(logo::Red(c), logo::Green(c), logo::Blue(c));
}

QImage Blank(int code) {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it has to be filled before anything is drawn.
    image.fill(C(code));
    return image;
}

// Text with hard edges, so every pixel is either the text colour or what lay below.
void Text(QPainter& p, const QRect& box, const QString& text, int pixelSize, int code, bool bold = true) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(C(code));
    p.drawText(box, Qt::AlignCenter, text);
}

// Navy field, the name in yellow, a white line of text below: two colours in every cell.
QImage Emblem() {
    QImage image = Blank(1);
    QPainter p(&image);
    // The boxes start and end on multiples of 14, the cell height: the name takes rows 1 to 4, the
    // two lines below take rows 6 and 7. Yellow and white therefore never meet in one cell.
    Text(p, QRect(0, 14, 136, 56), "QTR", 46, 14);
    Text(p, QRect(0, 84, 136, 14), "QUINTREL", 11, 15);
    Text(p, QRect(0, 98, 136, 14), "boot logo", 11, 15, false);
    return image;
}

// A yellow sun over a navy sea with white waves; the horizon lies on a cell boundary.
QImage Sunrise() {
    QImage image = Blank(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(C(14));
    p.drawEllipse(QPoint(68, 84), 34, 34);
    p.setPen(QPen(C(14), 2));
    for (int i = 0; i < 9; ++i) {
        // The rays stand at 10, 30, up to 170 degrees. For i = 4 the angle is 90 degrees and the
        // ray runs straight up, from y = 42 to y = 24.
        const double a = M_PI * (i + 0.5) / 9.0;
        p.drawLine(QPointF(68 - 42 * std::cos(a), 84 - 42 * std::sin(a)),
                   QPointF(68 - 60 * std::cos(a), 84 - 60 * std::sin(a)));
    }
    // Painted after the sun to cover its lower half. The horizon at 84 is 6 * 14, so sun and sea
    // share no cell; otherwise yellow, navy and black could meet in one.
    p.fillRect(QRect(0, 84, 136, 42), C(1));
    p.setPen(QPen(C(15), 1));
    for (int row = 0; row < 3; ++row) {
        // The waves run through the middle of each cell row, at y = 91, 105 and 119, each row
        // starting 8 pixels further right.
        const int y = 84 + row * 14 + 7;
        for (int x = row * 8; x < 136; x += 24) p.drawLine(x, y, x + 12, y);
    }
    return image;
}

// A red diamond on navy, outlined in the same red.
QImage Diamond() {
    QImage image = Blank(1);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(C(12));
    p.drawPolygon(QPolygon({QPoint(68, 6), QPoint(124, 63), QPoint(68, 120), QPoint(12, 63)}));
    // A smaller navy diamond on top leaves a red band, 24 pixels wide at the corners: 30 - 6 at
    // the top, 36 - 12 at the left.
    p.setBrush(C(1));
    p.drawPolygon(QPolygon({QPoint(68, 30), QPoint(100, 63), QPoint(68, 96), QPoint(36, 63)}));
    return image;
}

// Cells in four dark shades, each with a bright dot of its own colour family.
QImage Checker() {
    QImage image = Blank(0);
    QPainter p(&image);
    const int backs[4] = {1, 2, 4, 5};
    const int fores[4] = {9, 10, 12, 13};
    for (int row = 0; row < logo::kCellRows; ++row) {
        for (int col = 0; col < logo::kCellColumns; ++col) {
            // Shades repeat along the diagonals. Row 2, column 3 gives 5 % 4 = 1, so code 2 with a
            // dot of code 10; a dot's code is its background's plus 8.
            const int k = (row + col) % 4;
            const QRect cell(col * 8, row * 14, 8, 14);
            p.fillRect(cell, C(backs[k]));
            // Centres the dot in the 8 by 14 cell, with 2 pixels free at the sides and 5 above and
            // below.
            p.fillRect(QRect(cell.x() + 2, cell.y() + 5, 4, 4), C(fores[k]));
        }
    }
    return image;
}

// Free colour (EPA 2.0): bands of navy, blue and teal behind the name; every text is light
// on the dark bands, so it reads on each of them.
QImage EmblemColour() {
    QImage image = Blank(0);
    QPainter p(&image);
    const int bands[7] = {1, 9, 3, 1, 3, 9, 1};
    for (int i = 0; i < 7; ++i) p.fillRect(QRect(0, 18 * i, 136, 18), C(bands[i]));
    Text(p, QRect(0, 10, 136, 70), "QTR", 50, 14);
    Text(p, QRect(0, 84, 136, 16), "QUINTREL", 12, 15);
    Text(p, QRect(0, 100, 136, 16), "boot logo", 11, 14, false);
    return image;
}

QImage SunsetColour() {
    QImage image = Blank(0);
    QPainter p(&image);
    const int sky[5] = {5, 4, 12, 6, 14};
    for (int i = 0; i < 5; ++i) p.fillRect(QRect(0, 16 * i, 136, 16), C(sky[i]));
    p.setPen(Qt::NoPen);
    p.setBrush(C(15));
    p.drawEllipse(QPoint(68, 80), 26, 26);
    // The sky ends at 5 * 16 = 80 and the sea takes the remaining 46 rows. It is painted after the
    // sun so that only the upper half remains.
    p.fillRect(QRect(0, 80, 136, 46), C(1));
    p.setPen(QPen(C(11), 1));
    // y / 6 alternates between even and odd, so every second row of waves starts at 10 instead of
    // 0: y = 86 gives 0, y = 92 gives 10.
    for (int y = 86; y < 126; y += 6)
        for (int x = (y / 6) % 2 * 10; x < 136; x += 20) p.drawLine(x, y, x + 9, y);
    p.setPen(QPen(C(14), 1));
    // The reflection widens downwards: from 59 to 77 at y = 84, from 46 to 90 at y = 124.
    for (int y = 84; y < 126; y += 4) p.drawLine(60 - (y - 80) / 3, y, 76 + (y - 80) / 3, y);
    return image;
}

QImage Rings() {
    QImage image = Blank(0);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    const int rings[8] = {4, 12, 6, 14, 2, 10, 3, 11};
    for (int i = 0; i < 8; ++i) {
        p.setBrush(C(rings[i]));
        // Radii shrink from 60 to 11, so the largest disc has to be painted first; each later one
        // covers the middle of the one before and leaves a ring.
        const int r = 60 - i * 7;
        p.drawEllipse(QPoint(68, 63), r, r);
    }
    p.setBrush(C(15));
    p.drawEllipse(QPoint(68, 63), 6, 6);
    return image;
}

QImage Mosaic() {
    QImage image = Blank(0);
    QPainter p(&image);
    // A fixed seed gives the same mosaic on every run.
    unsigned seed = 7;
    for (int y = 0; y < logo::kHeight; y += 9) {
        for (int x = 0; x < logo::kWidth; x += 8) {
            seed = seed * 1103515245u + 12345u;
            // Uses the upper bits, as the low bits of such a generator repeat after a short cycle.
            // The result lies between 1 and 15, so no tile takes the background's code 0.
            const int code = 1 + static_cast<int>((seed >> 16) % 15);
            p.fillRect(QRect(x + 1, y + 1, 6, 7), C(code));
        }
    }
    return image;
}

// default.bmp: what the preview box shows after a logo was deleted.
QImage Default() {
    QImage image = Blank(0);
    QPainter p(&image);
    p.setPen(C(8));
    // A one-pixel outline reaches one pixel beyond the given width and height, so 135 and 125 put
    // it on the last column and row of a 136 by 126 picture.
    p.drawRect(0, 0, 135, 125);
    Text(p, QRect(0, 40, 136, 20), "Quintrel", 14, 12);
    Text(p, QRect(0, 64, 136, 20), "no logo", 11, 7, false);
    return image;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here as false, because writing to such a stream does nothing but
    // keep it failed.
    return static_cast<bool>(out);
}

bool Epa1(const std::string& path, const QImage& image) {
    const logo::Epa1Encoded encoded = logo::EncodeEpa1(pictures::FromQImage(image));
    if (encoded.bytes.empty()) {
        std::fprintf(stderr, "%s: cell %d,%d refused (%s)\n", path.c_str(), encoded.column, encoded.row,
                     logo::Epa1RefusalText(encoded.refusal));
        return false;
    }
    return WriteBytes(path, encoded.bytes);
}

bool Epa2(const std::string& path, const QImage& image) {
    return WriteBytes(path, logo::EncodeEpa2(pictures::FromQImage(image)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_starter_library OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string root = argv[1];
    std::filesystem::create_directories(root + "/Classic");
    std::filesystem::create_directories(root + "/Geometric");
    bool ok = WriteBytes(root + "/default.bmp", pictures::EncodeBmp4(pictures::FromQImage(Default())));
    ok &= Epa1(root + "/Classic/quintrel.epa", Emblem());
    ok &= Epa1(root + "/Classic/sunrise.epa", Sunrise());
    ok &= Epa2(root + "/Classic/quintrel.lay", EmblemColour());
    ok &= Epa2(root + "/Classic/sunset.lay", SunsetColour());
    ok &= Epa1(root + "/Geometric/diamond.epa", Diamond());
    ok &= Epa1(root + "/Geometric/checker.epa", Checker());
    ok &= Epa2(root + "/Geometric/rings.lay", Rings());
    ok &= Epa2(root + "/Geometric/mosaic.lay", Mosaic());
    return ok ? 0 : 1;
}
