// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_image.h"

#include <algorithm>
#include <array>

namespace pictures {

// Each row is written through scanLine(), one QRgb per pixel. qRgb sets the top byte to 0xFF,
// which Format_RGB32 expects of its pixels.
QImage ToQImage(const logo::Picture& picture) {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < logo::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < logo::kWidth; ++x) line[x] = QRgbFromRgb(picture.At(x, y));
    }
    return image;
}

// A width or height of 0 gives a null QImage, and the loops then write nothing.
QImage ToQImage(const logo::RgbImage& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) line[x] = QRgbFromRgb(picture.At(x, y));
    }
    return image;
}

logo::Picture FromQImage(const QImage& image) {
    logo::Picture picture(logo::kBlack);
    if (image.isNull()) return picture;
    // Only the overlap is copied, so the rest keeps the black it was made with: a 200×100 image
    // fills 136×100 and leaves the lowest 26 rows black.
    const int width = std::min(image.width(), logo::kWidth);
    const int height = std::min(image.height(), logo::kHeight);
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB) {
        // Indexed images: the colour table gives each pixel's colour as stored (an index
        // beyond the table is black). One- and eight-bit images are read as one byte a pixel.
        const QImage bytes =
            image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
        const QList<QRgb> table = bytes.colorTable();
        // With 256 entries every byte value is a valid subscript, so the pixel loop needs no range
        // check. A two-colour table fills entries 0 and 1 and leaves 254 black.
        std::array<logo::Rgb, 256> colours;
        colours.fill(logo::kBlack);
        for (qsizetype i = 0; i < table.size() && i < 256; ++i)
            colours[static_cast<std::size_t>(i)] = RgbFromQRgb(table[i]);
        for (int y = 0; y < height; ++y) {
            const uchar* line = bytes.constScanLine(y);
            for (int x = 0; x < width; ++x) picture.Set(x, y, colours[line[x]]);
        }
        return picture;
    }
    // Unpremultiplied, so colours are not blended with their alpha.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    // ARGB32 and RGB32 both store one QRgb per pixel, so one loop serves both; RgbFromQRgb drops
    // the top byte.
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) picture.Set(x, y, RgbFromQRgb(line[x]));
    }
    return picture;
}

}  // namespace pictures
