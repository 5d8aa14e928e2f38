// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "pictures/bmp.h"
#include "pictures/logo_loader.h"
#include "support/files.h"

using namespace testsupport;

namespace {

using pictures::LogoLoadError;
using Format = logo::LogoFormat;

// Odd columns keep the black the picture starts with; even ones take a colour that changes every
// 14 rows. The index runs from 9 to 15 and then wraps: row 50 gives 9 + 3 = 12, while row 100
// gives 100 / 14 = 7, 7 % 7 = 0 and so 9 again. Swapped rows, columns or colour codes in a reader
// therefore show up as a different picture.
logo::Picture Stripes() {
    logo::Picture p(logo::kBlack);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; x += 2)
            p.Set(x, y, logo::kCodeColors[static_cast<std::size_t>(9 + (y / 14) % 7)]);
    return p;
}

// A single-colour PNG made in memory. The buffer writes straight into `data`, so it has to be open
// for writing before the image is saved.
Bytes Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return Bytes(data.begin(), data.end());
}

}  // namespace

TEST(LogoLoader, EveryFormatGivesItsPictureAndProperties) {
    TempDir dir;
    const logo::Picture picture = Stripes();
    const struct {
        const char* name;
        Bytes bytes;
        Format format;
        const char* size;
        const char* colors;
    } cases[] = {
        {"a.epa", logo::EncodeEpa1(picture).bytes, Format::Epa1, "Size : 2367 bytes", "Number of Colors : 16"},
        {"a.lay", logo::EncodeEpa2(picture), Format::Epa2, "Size : 8628 bytes", "Number of Colors : 16"},
        {"a.bmp", pictures::EncodeBmp4(picture), Format::Bmp, "Size : 8686 bytes", "Number of Colors : 16"},
    };
    // Each case goes through a real file, so the loader sees just what a user's file would give
    // it. All three encoders get the same picture, which lets one comparison serve every format.
    for (const auto& c : cases) {
        WriteBytes(dir.File(c.name), c.bytes);
        const pictures::LoadedLogo loaded = pictures::LoadLogoFile(dir.File(c.name));
        // An assertion, because the next line dereferences the picture.
        ASSERT_TRUE(loaded.picture) << c.name << ": " << loaded.text;
        EXPECT_EQ(*loaded.picture, picture) << c.name;
        EXPECT_EQ(loaded.format, c.format) << c.name;
        EXPECT_EQ(loaded.error, LogoLoadError::None);
        EXPECT_EQ(loaded.properties.height, "Height : 126 pixels");
        EXPECT_EQ(loaded.properties.width, "Width : 136 pixels");
        EXPECT_EQ(loaded.properties.size, c.size) << c.name;
        EXPECT_EQ(loaded.properties.colors, c.colors) << c.name;
    }
}

TEST(LogoLoader, EveryRefusalSaysWhyShortAndInFull) {
    TempDir dir;
    // As long as the EPA 1.0 file of the test above, so its length alone cannot be what gets it
    // refused.
    Bytes shortEpa1(2367, 0);
    shortEpa1[0] = 17;
    shortEpa1[1] = 9;  // the right length, a trailer of zeros
    Bytes tallBmp = pictures::EncodeBmp4(Stripes());
    // Byte 22 is the low byte of the BMP header's height, so 126 becomes 127. No pixel row is
    // added: the refusal has to come from the header.
    tallBmp[22] = 127;
    Bytes deepBmp = pictures::EncodeBmp4(Stripes());
    // Byte 28 is the low byte of the bits per pixel, here raised from 4 to 8.
    deepBmp[28] = 8;
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here. A
    // loader that opened it without care would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(dir.File("fifo.lay").c_str(), 0600), 0);
    // The two links name each other, and a link may be made before its target exists. The relative
    // names resolve inside the temporary folder.
    std::filesystem::create_symlink("loop2", dir.File("loop1"));
    std::filesystem::create_symlink("loop1", dir.File("loop2"));
    WriteBytes(dir.File("bad.epa"), shortEpa1);
    WriteBytes(dir.File("tall.bmp"), tallBmp);
    WriteBytes(dir.File("deep.bmp"), deepBmp);
    // The "BM" signature is enough to be taken for a BMP, so this is an unreadable BMP and not an
    // unknown kind.
    WriteBytes(dir.File("cut.bmp"), Bytes{'B', 'M', 1, 2});
    WriteBytes(dir.File("text.txt"), Bytes{'h', 'i', '!'});
    // One pixel wider than a logo. The file is used twice: as an unknown kind while PNG is not
    // asked for, and as too large once it is.
    WriteBytes(dir.File("wide.png"), Png(137, 10));
    const struct {
        std::string path;
        LogoLoadError error;
        const char* reason;
        const char* text;
    } cases[] = {
        {dir.File("missing.lay"), LogoLoadError::Unreadable, "no such file", "no such file"},
        {dir.File("fifo.lay"), LogoLoadError::Unreadable, "not a regular file", "not a regular file"},
        {dir.File("loop1"), LogoLoadError::Unreadable, "loop", "loop"},
        {dir.Path().string(), LogoLoadError::Unreadable, "is a folder", "is a folder"},
        {dir.File("bad.epa"), LogoLoadError::Epa1Refused, "bad trailer", "not a readable EPA 1.0 file: the trailer"},
        {dir.File("tall.bmp"), LogoLoadError::BmpTooLarge, "too large", "136x127 pixels"},
        {dir.File("deep.bmp"), LogoLoadError::BmpTooManyBits, "too many bits", "8 bits per pixel"},
        {dir.File("cut.bmp"), LogoLoadError::BmpUnreadable, "bad BMP", "not a readable BMP file"},
        {dir.File("text.txt"), LogoLoadError::UnknownKind, "unknown kind", "not a BMP, EPA 1.0 or EPA 2.0 file"},
        {dir.File("wide.png"), LogoLoadError::UnknownKind, "unknown kind", "not a BMP"},
    };
    // Both messages are matched by a part of their words, since the full text may hold more, such
    // as sizes. The path is printed with each failure to tell the cases apart.
    for (const auto& c : cases) {
        const pictures::LoadedLogo loaded = pictures::LoadLogoFile(c.path);
        EXPECT_FALSE(loaded.picture) << c.path;
        EXPECT_EQ(loaded.error, c.error) << c.path;
        EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << c.path << ": " << loaded.reason;
        EXPECT_NE(loaded.text.find(c.text), std::string::npos) << c.path << ": " << loaded.text;
    }
    // The converter's PNG: read when asked for, with its own refusal.
    const pictures::LoadedLogo wide = pictures::LoadLogoFile(dir.File("wide.png"), {.png = true});
    EXPECT_EQ(wide.error, LogoLoadError::PngTooLarge);
    EXPECT_EQ(wide.text, "the PNG is 137x10 pixels; a logo is at most 136x126");
    WriteBytes(dir.File("small.png"), Png(10, 5));
    const pictures::LoadedLogo small = pictures::LoadLogoFile(dir.File("small.png"), {.png = true});
    ASSERT_TRUE(small.picture) << small.text;
    EXPECT_TRUE(small.png);
    // The properties give the file's own height, not the 126 rows of a logo.
    EXPECT_EQ(small.properties.height, "Height : 5 pixels");
}
