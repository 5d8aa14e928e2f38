// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pictures/allocation_limit.h"
#include "pictures/reader_messages.h"

namespace pictures {

namespace {

// Qt refuses to allocate more than this for one decoded image (decompression bombs).
constexpr int kAllocationLimitMb = 512;
// A picture decoded at a reduced size keeps at least this many pixels for each logo pixel
// along either axis.
constexpr int kScaledDecodeFactor = 4;

// A JPEG's last marker is the end of image (FF D9); a cut file lacks it. Some writers leave
// padding after it, so the last bytes are searched.
bool JpegIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    const qint64 tail = std::min<qint64>(size, 256);
    if (!file.seek(size - tail)) return false;
    const QByteArray bytes = file.read(tail);
    return bytes.contains(QByteArray("\xFF\xD9", 2));
}

// A GIF's first picture is whole when its blocks, up to the end of its image data, are all in
// the file; Qt's reader gives what it has of a cut one without a word.
bool GifIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = file.readAll();
    const qint64 size = b.size();
    auto at = [&](qint64 i) { return static_cast<unsigned char>(b[static_cast<qsizetype>(i)]); };
    // The blocks of data that follow: sizes until a 0; false when the file ends first.
    auto skipSubBlocks = [&](qint64& i) {
        while (i < size) {
            const int n = at(i);
            i += 1 + n;
            if (n == 0) return i <= size;
        }
        return false;
    };
    qint64 i = 13;
    if (size < i) return false;
    if (at(10) & 0x80) i += 3 * (qint64{2} << (at(10) & 7));  // the global colour table
    while (i < size) {
        const int kind = at(i);
        if (kind == 0x21) {  // an extension: its label, then its blocks
            i += 2;
            if (!skipSubBlocks(i)) return false;
        } else if (kind == 0x2C) {  // the first image: its descriptor, colour table and data
            if (i + 10 > size) return false;
            const int flags = at(i + 9);
            i += 10;
            if (flags & 0x80) i += 3 * (qint64{2} << (flags & 7));
            i += 1;  // the LZW code size
            return skipSubBlocks(i);
        } else {
            return false;  // the trailer, or anything else, before any image
        }
    }
    return false;
}

quint32 Le(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Qt's BMP reader gives what it has of an uncompressed bitmap that ends early; the rows the
// header promises must all be in the file.
bool BmpIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray h = file.read(34);
    if (h.size() < 30) return false;
    const quint32 infoSize = Le(h, 14, 4);
    if (infoSize < 40 || h.size() < 34) return true;  // the old OS/2 header: left to the reader
    const quint32 compression = Le(h, 30, 4);
    if (compression != 0 && compression != 3 && compression != 6) return true;  // run-length or embedded
    const qint64 width = static_cast<qint32>(Le(h, 18, 4));
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(Le(h, 22, 4))));
    const qint64 bits = Le(h, 28, 2);
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return width <= 0 || file.size() >= static_cast<qint64>(Le(h, 10, 4)) + rowBytes * height;
}

}  // namespace

namespace {

DecodedPicture ReadWithReader(const QString& path);

}  // namespace

DecodedPicture ReadPictureFile(const QString& path) {
    DecodedPicture out;
    {
        // A reader's warning of corrupt or missing data is a refusal: the picture it gives is
        // not the whole one.
        const ReaderMessages messages;
        out = ReadWithReader(path);
        out.notes = messages.Notes();
        out.damage = messages.Damage();
        if (!out.damage.isEmpty()) {
            if (out.error == PictureReadError::None) {
                out.image = QImage();
                out.error = PictureReadError::Corrupt;
            }
            out.reason = PictureReadErrorText(out.error) + " (" + out.damage + ")";
        }
    }
    return out;
}

namespace {

DecodedPicture ReadWithReader(const QString& path) {
    DecodedPicture out;
    if (!QFileInfo(path).isFile()) {
        out.error = PictureReadError::Unreadable;
        return out;
    }
    const ScopedAllocationLimit limit(kAllocationLimitMb);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        out.error = PictureReadError::Unreadable;
        out.reason = reader.errorString();
        return out;
    }
    const QByteArray format = reader.format();
    out.format = format;
    const QSize size = reader.size();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels) {
        out.error = PictureReadError::TooLarge;
        return out;
    }
    if ((format == "jpeg" && !JpegIsWhole(path)) || (format == "bmp" && !BmpIsWhole(path)) ||
        (format == "gif" && !GifIsWhole(path))) {
        out.error = PictureReadError::Cut;
        return out;
    }
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const fit::Placement placed = fit::PlaceOnLogo(size.width(), size.height());
        const QSize wanted =
            size.scaled(placed.width * kScaledDecodeFactor, placed.height * kScaledDecodeFactor, Qt::KeepAspectRatio);
        if (placed.scaled && wanted.width() < size.width() && wanted.height() < size.height())
            reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        out.reason = reader.errorString();
        out.error =
            reader.error() == QImageReader::InvalidDataError ? PictureReadError::Damaged : PictureReadError::Unreadable;
        if (size.isValid() && static_cast<qint64>(size.width()) * size.height() * 4 > qint64(kAllocationLimitMb) << 20)
            out.error = PictureReadError::TooLarge;
        return out;
    }
    out.size = size.isValid() ? size : image.size();
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) out.size.transpose();
    out.image = image.convertToFormat(QImage::Format_ARGB32);
    if (out.image.isNull()) out.error = PictureReadError::TooLarge;  // no memory for the conversion
    return out;
}

}  // namespace

fit::FitResult FitImage(const QImage& argb32, const fit::FitOptions& options) {
    const fit::ImageView view{argb32.width(), argb32.height(),
                              reinterpret_cast<const std::uint32_t*>(argb32.constBits()),
                              static_cast<std::size_t>(argb32.bytesPerLine() / 4)};
    return fit::FitPicture(view, options);
}

FittedPicture FitPictureFile(const QString& path, const fit::FitOptions& options) {
    FittedPicture out;
    const DecodedPicture decoded = ReadPictureFile(path);
    out.error = decoded.error;
    out.reason = decoded.reason;
    if (decoded.error != PictureReadError::None) return out;
    const fit::FitResult fitted = FitImage(decoded.image, options);
    out.picture = fitted.picture;
    out.exact = fitted.exact;
    return out;
}

RgbaPicture DecodePictureRgba(const std::string& path) {
    const DecodedPicture decoded = ReadPictureFile(QFile::decodeName(path.c_str()));
    RgbaPicture out;
    out.error = decoded.error;
    out.format = decoded.format.toStdString();
    // The reader's words only where they are the refusal itself.
    if (!decoded.damage.isEmpty()) out.reason = decoded.reason.toStdString();
    for (const QString& note : decoded.notes) out.notes.push_back(note.toStdString());
    if (decoded.error != PictureReadError::None) return out;
    const QImage& image = decoded.image;
    out.width = image.width();
    out.height = image.height();
    out.fullWidth = decoded.size.width();
    out.fullHeight = decoded.size.height();
    out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.argb.data() + static_cast<std::size_t>(y) * out.width, image.constScanLine(y),
                    static_cast<std::size_t>(out.width) * 4);
    return out;
}

QString PictureReadErrorText(PictureReadError error) { return QString::fromStdString(PictureReadErrorMessage(error)); }

}  // namespace pictures
