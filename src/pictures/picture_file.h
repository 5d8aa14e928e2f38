// SPDX-License-Identifier: GPL-3.0-or-later
// Any picture file Qt's image readers take (PNG, JPEG, BMP of every depth, GIF's first frame,
// WebP and TIFF with the image-formats plugins), decoded and fitted to a logo format.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "fit/fit.h"
#include "logo/picture.h"
#include "pictures/picture_decoder.h"

namespace pictures {

struct DecodedPicture {
    QImage image;       // ARGB32, not premultiplied; null on failure
    QByteArray format;  // the reader's name for it: "png", "jpeg", ...
    QSize size;         // the picture's own size (the image may be decoded smaller)
    PictureReadError error = PictureReadError::None;
    QString reason;     // the reader's own words, when it gave any
    QString damage;     // what the reader said of corrupt or missing data
    QStringList notes;  // what the reader said that tells of no damage
};

// Decodes the first frame. A picture much larger than the logo is decoded at a reduced size
// where the format can do so cheaply (JPEG), still several times the logo's size so that the
// exact area averaging that follows decides the result.
DecodedPicture ReadPictureFile(const QString& path);
// The same as plain pixels: the decoder the logo loader takes.
RgbaPicture DecodePictureRgba(const std::string& path);

struct FittedPicture {
    std::optional<logo::Picture> picture;  // empty on failure
    PictureReadError error = PictureReadError::None;
    QString reason;
    bool exact = false;  // the picture was one the format holds: unchanged
};

FittedPicture FitPictureFile(const QString& path, const fit::FitOptions& options);
fit::FitResult FitImage(const QImage& argb32, const fit::FitOptions& options);

// A short English sentence for the command-line tool.
QString PictureReadErrorText(PictureReadError error);

}  // namespace pictures
