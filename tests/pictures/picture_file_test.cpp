// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "logo/colors.h"
#include "pictures/bmp.h"
#include "pictures/logo_loader.h"
#include "pictures/picture_file.h"
#include "pictures/picture_image.h"

namespace {

using pictures::PictureReadError;

// A 40×30 picture in eight code colours whose channels are 0 or 255 (so that every depth,
// down to 5 bits a channel, holds them exactly), with a white frame.
QImage Reference() {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Tiles of 6×5 pixels step through the seven codes inside the frame. At x = 20, y = 12
            // the index is (3 + 2) % 7 = 5, which picks code 13. The frame makes a shift or a lost
            // edge row visible, even where the tile beside it is black like the logo's background.
            const int code = (x == 0 || y == 0 || x == 39 || y == 29)
                                 ? 15
                                 : std::array{0, 9, 10, 11, 12, 13, 14}[(x / 6 + y / 5) % 7];
            image.setPixel(x, y, pictures::QRgbFromRgb(logo::CodeToColor(code)));
        }
    return image;
}

// What the reference becomes on the logo: centred on black.
logo::Picture ReferenceOnLogo() {
    // The offset is 48 both ways: (136 - 40) / 2 across and (126 - 30) / 2 down. A picture smaller
    // than the logo is placed as it is, not enlarged.
    logo::Picture picture;
    const QImage image = Reference();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) picture.Set(48 + x, 48 + y, pictures::RgbFromQRgb(image.pixel(x, y)));
    return picture;
}

// Returns nothing because ASSERT_TRUE needs a void function. A failed open ends only this helper,
// and the calling test goes on. The file is closed on return, so the bytes are on disk before a
// reader opens the path.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The format is named outright because a buffer has no file extension to tell it. A quality of -1
// leaves the choice to the format's writer. A failed write is recorded, but whatever bytes there
// are still go back to the caller.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// Writes the low `bytes` bytes of `v`, lowest first: 54 in four bytes becomes 36 00 00 00 in hex.
// The array must already reach `at + bytes`.
void PutLe(QByteArray& b, int at, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit BMP (5-5-5) of the reference, which Qt cannot write.
QByteArray Bmp16() {
    const QImage image = Reference();
    // BMP rows are padded to a multiple of four bytes. At 40 pixels the 80 bytes need no padding;
    // 41 pixels would need 82 and take 84.
    const int rowBytes = (image.width() * 2 + 3) & ~3;
    // 14 bytes of file header and 40 of info header come before the pixels. The zero fill also
    // sets the fields not written below, among them the compression, where 0 means plain pixels
    // and so 5-5-5 at 16 bits.
    QByteArray b(54 + rowBytes * image.height(), '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, static_cast<quint32>(b.size()), 4);
    PutLe(b, 10, 54, 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, static_cast<quint32>(image.width()), 4);
    PutLe(b, 22, static_cast<quint32>(image.height()), 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, 16, 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A positive height in the header means that rows are stored bottom up, so file row 0
            // is the image's last row.
            const QRgb c = image.pixel(x, image.height() - 1 - y);
            // Dropping three bits turns 255 into 31 and leaves 0 as it is. Pure red becomes 31 <<
            // 10 = 0x7C00, and white 0x7FFF.
            const quint32 v = static_cast<quint32>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
            PutLe(b, 54 + y * rowBytes + x * 2, v, 2);
        }
    return b;
}

// An animated GIF of two 1×1 frames: blue, then red.
QByteArray AnimatedGif() {
    const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  1,    0, 1,    0, 0x80, 0, 0,              // screen 1×1, two colours
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                                            // red, blue
        0x21, 0xF9, 4,    0,    10,   0,    0,    0,                                   // 0.1 s a frame
        0x2C, 0,    0,    0,    0,    1,    0,    1, 0,    0, 2,    2, 0x4C, 0x01, 0,  // frame 1: colour 1
        0x21, 0xF9, 4,    0,    10,   0,    0,    0, 0x2C, 0, 0,    0, 0,    1,    0,
        1,    0,    0,    2,    2,    0x44, 0x01, 0,  // frame 2: colour 0
        0x3B};
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit with the reflected polynomial.
quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        // Without the cast a byte above 127 could be negative and would flip the upper 24 bits
        // too.
        crc ^= static_cast<unsigned char>(ch);
        // `0u - (crc & 1)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A small PNG whose header claims `width`×`height` (a decompression bomb's promise).
QByteArray PngClaiming(quint32 width, quint32 height) {
    QByteArray png = Encoded(QImage(8, 8, QImage::Format_RGB32), "png");
    auto put = [&](int at, quint32 v) {
        // PNG stores its numbers highest byte first: 60000 goes in as 00 00 EA 60 in hex.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width);
    put(20, height);
    // Has to come after both sizes are written, as it covers them. The type starts at 12, after
    // the 8-byte signature and the 4-byte length; 4 bytes of type and 13 of data end at 29, where
    // the checksum sits. With the old checksum a reader could refuse the file as damaged before it
    // looked at the size.
    put(29, Crc32(png.mid(12, 17)));  // the IHDR chunk's type and data
    return png;
}

// For files that must be readable. On a failure the error is recorded and a white picture
// returned, so the caller's comparison has something to work on instead of an empty optional.
logo::Picture FitFile(const QString& path, fit::Target target = fit::Target::Epa2) {
    const pictures::FittedPicture fitted = pictures::FitPictureFile(path, {target, fit::Dither::Search});
    EXPECT_EQ(fitted.error, PictureReadError::None) << path.toStdString() << ": " << fitted.reason.toStdString();
    return fitted.picture.value_or(logo::Picture(logo::kWhite));
}

TEST(PictureFile, LosslessFormatsOfEveryDepthGiveThePictureExactly) {
    QTemporaryDir dir;
    const QImage image = Reference();
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    struct Case {
        const char* name;
        // A function and not the bytes themselves, so that nothing is encoded for a format whose
        // plugin turns out to be missing.
        std::function<QByteArray()> bytes;
        const char* needs;  // a format Qt must write, or nullptr
        bool exact = true;  // false: Qt widens 5-bit channels to 248, so the nearest colours are compared
    };
    const Case cases[] = {
        {"png", [&] { return Encoded(image, "png"); }, nullptr},
        {"png16", [&] { return Encoded(image.convertToFormat(QImage::Format_RGBA64), "png"); }, nullptr},
        {"png-alpha", [&] { return Encoded(image.convertToFormat(QImage::Format_ARGB32), "png"); }, nullptr},
        {"bmp8", [&] { return Encoded(image.convertToFormat(QImage::Format_Indexed8), "bmp"); }, nullptr},
        {"bmp16", Bmp16, nullptr, false},
        {"bmp24", [&] { return Encoded(image, "bmp"); }, nullptr},
        {"tiff", [&] { return Encoded(image, "tiff"); }, "tiff"},
        {"webp", [&] { return Encoded(image, "webp", 100); }, "webp"},
    };
    for (const Case& c : cases) {
        // A missing plugin counts as a failure, not as a skip, but the remaining formats are still
        // tested.
        if (c.needs && !writable.contains(c.needs)) {
            ADD_FAILURE() << c.name << ": Qt has no " << c.needs << " plugin (install qt6-image-formats-plugins)";
            continue;
        }
        // The name's extension says nothing: the content decides.
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".picture");
        Write(path, c.bytes());
        // With 248 in place of 255 no pixel matches a bright colour exactly. Dithering could
        // spread that difference over neighbouring pixels, so it is turned off and each pixel goes
        // to its nearest colour.
        const pictures::FittedPicture fitted =
            pictures::FitPictureFile(path, {fit::Target::Epa2, c.exact ? fit::Dither::Search : fit::Dither::None});
        EXPECT_EQ(fitted.exact, c.exact) << c.name;
        EXPECT_EQ(fitted.picture.value_or(logo::Picture(logo::kWhite)), ReferenceOnLogo()) << c.name;
    }
    // A 1-bit BMP in black and white is already EPA 1.0.
    const QString mono = dir.filePath("mono.bmp");
    // Thresholding keeps each pixel's own side of mid-grey, which the loop below can work out
    // again. Full green has a grey of 255 * 16 / 32 = 127 and so turns black; full yellow has 215
    // and turns white.
    Write(mono, Encoded(image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "bmp"));
    const logo::Picture epa1 = FitFile(mono, fit::Target::Epa1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(epa1.At(48 + x, 48 + y), qGray(image.pixel(x, y)) >= 128 ? logo::kWhite : logo::kBlack);
}

// Of the placed area, the share of pixels that have `colour`.
double Share(const logo::Picture& picture, logo::Rgb colour, int left, int top, int width, int height) {
    // Only exact matches count, so a pixel dithered to another colour lowers the share. The area
    // must not be empty, as its size is the divisor.
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) n += picture.At(x, y) == colour;
    return static_cast<double>(n) / (width * height);
}

TEST(PictureFile, LargeJpegIsDecodedScaledAndFitted) {
    QTemporaryDir dir;
    QImage image(2400, 1800, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    const QString path = dir.filePath("photo.jpg");
    Write(path, Encoded(image, "jpeg", 90));
    const logo::Picture picture = FitFile(path);
    // 2400×1800 shrinks to the full width of 136 and a height of 1800 * 136 / 2400 = 102. That
    // leaves (126 - 102) / 2 = 12 black rows above and as many below, from row 114. JPEG is lossy,
    // so the red may miss a few pixels, but the bands must be wholly black.
    EXPECT_GT(Share(picture, logo::MakeRgb(255, 0, 0), 0, 12, 136, 102), 0.99);
    EXPECT_EQ(Share(picture, logo::kBlack, 0, 0, 136, 12), 1.0);
    EXPECT_EQ(Share(picture, logo::kBlack, 0, 114, 136, 12), 1.0);
}

TEST(PictureFile, AnimatedGifGivesItsFirstFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("anim.gif");
    Write(path, AnimatedGif());
    logo::Picture expected;
    // A single pixel is centred with whole-number division: 135 / 2 = 67 and 125 / 2 = 62. Blue is
    // the first frame's colour; a reader that took the last frame would give red.
    expected.Set(67, 62, logo::MakeRgb(0, 0, 255));
    EXPECT_EQ(FitFile(path), expected);
}

TEST(PictureFile, CmykJpegIsReadInItsColours) {
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick's convert is missing: no CMYK JPEG to read";
    QTemporaryDir dir;
    // Exactly the size of a logo, so neither scaling nor a black border affects the share measured
    // below.
    QImage image(136, 126, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 0));
    Write(dir.filePath("rgb.png"), Encoded(image, "png"));
    QProcess process;
    process.start(convert,
                  {dir.filePath("rgb.png"), "-colorspace", "CMYK", "-quality", "95", dir.filePath("cmyk.jpg")});
    // The exit code means something only once the program has ended, so the wait is checked first.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    EXPECT_GT(Share(FitFile(dir.filePath("cmyk.jpg")), logo::MakeRgb(255, 255, 0), 0, 0, 136, 126), 0.95);
}

TEST(PictureFile, BadFilesAreRefusedWithTheirReason) {
    QTemporaryDir dir;
    const QByteArray png = Encoded(Reference(), "png");
    // Large enough that half of the file still holds the headers and some pixels. The reader then
    // gets going and meets the end halfway.
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(qRgb(30, 90, 200));
    const QByteArray jpeg = Encoded(photo, "jpeg", 90);
    const QByteArray bmp = Encoded(photo, "bmp");
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureReadError error;
    };
    // Both oversized PNGs really hold 8×8 pixels, so it is the claimed size that gets them
    // refused. The GIF's 30 bytes end three bytes into the first frame's descriptor, before any
    // pixel data.
    const Case cases[] = {
        {"text.png", "just some words\n", PictureReadError::Unreadable},
        {"empty.png", "", PictureReadError::Unreadable},
        {"cut.png", png.left(png.size() / 2), PictureReadError::Damaged},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), PictureReadError::Cut},
        {"cut.bmp", bmp.left(bmp.size() / 2), PictureReadError::Cut},
        {"cut.gif", AnimatedGif().left(30), PictureReadError::Cut},
        {"bomb.png", PngClaiming(60000, 60000), PictureReadError::TooLarge},
        {"wide.png", PngClaiming(400000, 300), PictureReadError::TooLarge},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        Write(path, c.bytes);
        const pictures::FittedPicture fitted = pictures::FitPictureFile(path, {});
        EXPECT_FALSE(fitted.picture) << c.name;
        EXPECT_EQ(fitted.error, c.error) << c.name << ": " << fitted.reason.toStdString();
    }
    // A path with nothing behind it and a folder give the same error as a file of no known format.
    EXPECT_EQ(pictures::FitPictureFile(dir.filePath("missing.png"), {}).error, PictureReadError::Unreadable);
    EXPECT_EQ(pictures::FitPictureFile(dir.path(), {}).error, PictureReadError::Unreadable);
}

TEST(PictureFile, ReadersLeaveTheProgramsAllocationLimitAsTheyFoundIt) {
    QTemporaryDir dir;
    const std::vector<std::uint8_t> bmp = pictures::EncodeBmp4(ReferenceOnLogo());
    Write(dir.filePath("logo.bmp"),
          QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())));
    Write(dir.filePath("logo.png"), Encoded(Reference(), "png"));
    // The limit belongs to the whole process, not to one reader. A changed value left behind would
    // apply to every later image read in the program, so it is noted before the first read and
    // compared after both readers have had each file.
    const int before = QImageReader::allocationLimit();
    for (const char* name : {"logo.bmp", "logo.png"}) {
        EXPECT_TRUE(pictures::FitPictureFile(dir.filePath(name), {}).picture) << name;
        EXPECT_TRUE(pictures::LoadLogoFile(dir.filePath(name).toStdString(), {.png = true}).picture) << name;
        EXPECT_EQ(QImageReader::allocationLimit(), before) << name;
    }
}

}  // namespace
