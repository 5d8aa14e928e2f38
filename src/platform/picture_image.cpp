/*
 * Converts between the fixed-size logo picture and QImage. Going out, each pixel is copied into a
 * 32-bit image of the logo's size. Coming in, nothing is scaled: the top left part that fits is
 * taken and uncovered pixels stay black, with palette images read through their colour table and
 * others as 32-bit rows.
 */
#include "platform/picture_image.h"

#include <algorithm>

namespace platform {

QImage ToQImage(const logo::Picture& picture) {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < logo::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < logo::kWidth; ++x) line[x] = QRgbFromRgb(picture.At(x, y));
    }
    return image;
}

logo::Picture FromQImage(const QImage& image) {
    logo::Picture picture(logo::kBlack);
    if (image.isNull()) return picture;
    // A larger image loses its right columns and bottom rows; a smaller one leaves black there.
    const int width = std::min(image.width(), logo::kWidth);
    const int height = std::min(image.height(), logo::kHeight);
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB) {
        // Indexed images: the colour table gives each pixel's colour as stored.
        const QList<QRgb> table = image.colorTable();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int index = image.pixelIndex(x, y);
                // An index beyond the colour table, which can be shorter than the pixels imply,
                // gives black.
                const QRgb c = index >= 0 && index < table.size() ? table[index] : qRgb(0, 0, 0);
                picture.Set(x, y, RgbFromQRgb(c));
            }
        return picture;
    }
    // Unpremultiplied, so colours are not blended with their alpha.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // The cast needs four bytes per pixel, which both formats let through above have.
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) picture.Set(x, y, RgbFromQRgb(line[x]));
    }
    return picture;
}

}  // namespace platform
