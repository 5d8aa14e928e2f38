// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file a command wrote (PNG, BMP), read back whole through Qt's readers.
#pragma once

#include <QImage>
#include <string>

#include "logo/epa2.h"

namespace testsupport {

inline logo::RgbImage ReadRgbImage(const std::string& path) {
    const QImage q = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    logo::RgbImage image;
    image.width = q.width();
    image.height = q.height();
    for (int y = 0; y < q.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < q.width(); ++x)
            image.pixels.push_back(logo::MakeRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return image;
}

}  // namespace testsupport
