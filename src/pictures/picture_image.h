// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge between a logo picture and a Qt image.
#pragma once

#include <QImage>

#include "logo/epa2.h"
#include "logo/picture.h"

namespace pictures {

// A 136×126 RGB32 image with the picture's colours.
QImage ToQImage(const logo::Picture& picture);
// An RGB32 image of the picture's own size.
QImage ToQImage(const logo::RgbImage& picture);

// The image at the top left of a black 136×126 picture; what lies beyond is cut off.
// Colours are taken exactly (alpha is ignored); a null image gives an all-black picture.
logo::Picture FromQImage(const QImage& image);

inline logo::Rgb RgbFromQRgb(QRgb c) { return logo::MakeRgb(qRed(c), qGreen(c), qBlue(c)); }
inline QRgb QRgbFromRgb(logo::Rgb c) { return qRgb(logo::Red(c), logo::Green(c), logo::Blue(c)); }

}  // namespace pictures
