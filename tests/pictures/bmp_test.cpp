// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "logo/colors.h"
#include "pictures/bmp.h"
#include "pictures/picture_image.h"
#include "support/bmp_file.h"
#include "support/files.h"

using namespace testsupport;

namespace {

using logo::Picture;

constexpr logo::Rgb Code(int c) { return logo::kCodeColors[static_cast<std::size_t>(c)]; }

// A pattern in which all 16 codes occur: x / 3 alone runs through them in the first 48 columns.
// Each row is shifted by 7, so neighbouring rows differ and a wrong row order shows. At (3, 1),
// for example, the code is (1 + 7) % 16 = 8.
Picture SixteenColours() {
    Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) p.Set(x, y, Code((x / 3 + y * 7) % 16));
    return p;
}

// A BMP header of the given fields followed by a palette (the 16 code colours, then black)
// and `pixels`.
Bytes Bmp(std::int32_t w, std::int32_t h, int bpp, int compression, const Bytes& pixels) {
    // Up to 8 bits the palette is full, such as 16 entries for 4 bits and 256 for 8; above that
    // there is none.
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    return BmpFile(
        {.width = w, .height = h, .bitsPerPixel = bpp, .compression = compression, .colorsUsed = colours},
        [](int i) {
            // Reached only with 8 bits, where the palette is longer than the table of code
            // colours.
            if (i >= 16) return std::uint32_t{0};
            const logo::Rgb c = Code(i);
            // Red sits in the high part, so the value stored with its lowest byte first gives
            // blue, green, red, 0, the order of a BMP palette.
            return static_cast<std::uint32_t>(logo::Red(c) << 16 | logo::Green(c) << 8 | logo::Blue(c));
        },
        pixels);
}

}  // namespace

TEST(BmpHeader, FieldsAndLengths) {
    Bytes b = Bmp(100, -50, 4, 0, {});
    // Offset 2 holds the file size. All bits set must read back as -1, because the field is taken
    // as signed.
    Put32(b, 2, 0xFFFFFFFF);
    // `n` is the length claimed for the same bytes. Below 2 the signature cannot be seen; from 2
    // to 29 the header is too short; 30 is enough, since the bits per pixel occupy bytes 28 and
    // 29.
    for (std::size_t n = 0; n <= 31; ++n) {
        const pictures::BmpHeaderRead r = pictures::ReadBmpHeader(b.data(), n);
        const auto want = n < 2    ? pictures::BmpHeaderStatus::NotBmp
                          : n < 30 ? pictures::BmpHeaderStatus::TooShort
                                   : pictures::BmpHeaderStatus::Ok;
        EXPECT_EQ(r.status, want) << n;
    }
    const pictures::BmpHeaderRead r = pictures::ReadBmpHeader(b.data(), b.size());
    EXPECT_EQ(r.header.width, 100);
    EXPECT_EQ(r.header.height, -50);
    EXPECT_EQ(r.header.bitsPerPixel, 4);
    EXPECT_EQ(r.header.fileSize, -1);
    EXPECT_EQ(r.header.ColorCount(), 16);
    const Bytes notBmp = {'B', 'N', 0, 0};
    EXPECT_EQ(pictures::ReadBmpHeader(notBmp.data(), notBmp.size()).status, pictures::BmpHeaderStatus::NotBmp);
}

TEST(BmpHeader, OpenLimitsSizeBeforeColours) {
    struct Case {
        std::int32_t w, h;
        int bpp;
        pictures::BmpFit fit;
    };
    // The limits are 136 by 126 pixels and 4 bits, each still allowed. An image that breaks both,
    // 200 by 200 with 8 bits, must be reported as too large, which fixes the order of the checks.
    const Case cases[] = {
        {136, 126, 4, pictures::BmpFit::Fits},     {137, 126, 4, pictures::BmpFit::TooLarge},
        {136, 127, 1, pictures::BmpFit::TooLarge}, {136, 126, 8, pictures::BmpFit::TooManyBits},
        {200, 200, 8, pictures::BmpFit::TooLarge}, {100, -50, 1, pictures::BmpFit::Fits},
        {1, 1, 24, pictures::BmpFit::TooManyBits}, {0, 0, 0, pictures::BmpFit::Fits},
    };
    for (const Case& c : cases) {
        pictures::BmpHeader h;
        h.width = c.w;
        h.height = c.h;
        h.bitsPerPixel = static_cast<std::int16_t>(c.bpp);
        EXPECT_EQ(pictures::CheckBmpFit(h), c.fit) << c.w << "x" << c.h << "x" << c.bpp;
    }
}

TEST(BmpWrite, FourBitFileLayout) {
    Picture p = SixteenColours();
    const Bytes b = pictures::EncodeBmp4(p);
    ASSERT_EQ(b.size(), pictures::kBmp4FileSize);
    // 14 bytes of file header, 40 of image header and 16 * 4 of palette make 118; 126 rows of 68
    // bytes add 8568, giving 8686.
    ASSERT_EQ(b.size(), 8686u);
    const pictures::BmpHeaderRead r = pictures::ReadBmpHeader(b.data(), b.size());
    EXPECT_EQ(r.header.fileSize, 8686);
    EXPECT_EQ(r.header.width, 136);
    EXPECT_EQ(r.header.height, 126);
    EXPECT_EQ(r.header.bitsPerPixel, 4);
    EXPECT_EQ(b[10], 118);
    // Palette entry 9 is blue (blue, green, red, 0); the first row stored is the bottom one.
    EXPECT_EQ(Bytes(b.begin() + 54 + 36, b.begin() + 54 + 40), (Bytes{255, 0, 0, 0}));
    const int left = logo::ColorToCode(p.At(0, 125));
    const int next = logo::ColorToCode(p.At(1, 125));
    // The left pixel of a pair goes into the high four bits. Row 125 of the pattern begins with
    // code 125 * 7 % 16 = 11 for both pixels, so the byte is 11 * 16 + 11 = 187.
    EXPECT_EQ(b[118], left * 16 + next);
    // One row further on in the file is one row up in the picture. A row takes 136 / 2 = 68 bytes,
    // already a multiple of four, so there is no padding.
    EXPECT_EQ(b[118 + 68], logo::ColorToCode(p.At(0, 124)) * 16 + logo::ColorToCode(p.At(1, 124)));
}

TEST(BmpWrite, RoundTripThroughSaveAndOpen) {
    TempDir dir;
    Picture own(logo::MakeRgb(250, 250, 250));  // at most 16 colours of its own
    own.Set(5, 5, logo::MakeRgb(1, 2, 3));
    // The last pixel of the bottom row, so the far corner is checked too. It brings the picture to
    // three colours, few enough for the palette to hold them exactly.
    own.Set(135, 125, Code(12));

    struct Case {
        const char* name;
        Picture in, out;
    };
    const Case cases[] = {
        {"sixteen code colours", SixteenColours(), SixteenColours()},
        {"white", Picture(logo::kWhite), Picture(logo::kWhite)},
        {"own colours", own, own},
    };
    for (const Case& c : cases) {
        // Every case uses the same path, so the second and third saves have to replace an existing
        // file.
        const std::string path = dir.File("logo.bmp");
        ASSERT_TRUE(pictures::SaveBmpLogo(c.in, path)) << c.name;
        const pictures::BmpOpenResult r = pictures::OpenBmpLogo(path);
        ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded) << c.name;
        EXPECT_EQ(r.header.bitsPerPixel, 4) << c.name;
        EXPECT_EQ(r.picture, c.out) << c.name;
    }
    // One entry after three saves: each replaced the file before it and left no other file behind.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(BmpWrite, MoreThanSixteenColoursGetTheSixteenThatShowThePictureBest) {
    // A photo-like ramp of many reds and greys: far nearer the picture than the 16 code colours.
    Picture many;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) many.Set(x, y, logo::MakeRgb(60 + x, 40 + y / 2, 30 + (x + y) / 4));
    // Makes sure the picture really has more than 16 colours, without which the comparison below
    // would say nothing.
    ASSERT_TRUE(pictures::BmpReducesColors(many));
    const std::vector<std::uint8_t> bytes = pictures::EncodeBmp4(many);
    const pictures::BmpOpenResult r = pictures::DecodeBmpLogo(bytes.data(), bytes.size());
    ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded);
    EXPECT_FALSE(pictures::BmpReducesColors(r.picture));
    // The average distance per pixel from `many`, as the sum of the differences in red, green and
    // blue. With `nearestCode` the picture passed in is ignored and each pixel is compared with
    // its closest code colour, which gives the yardstick.
    auto error = [&](const Picture& p, bool nearestCode) {
        double sum = 0;
        for (int y = 0; y < logo::kHeight; ++y)
            for (int x = 0; x < logo::kWidth; ++x) {
                const logo::Rgb a = many.At(x, y);
                logo::Rgb b = p.At(x, y);
                if (nearestCode) {  // the nearest of the 16 code colours
                    int best = 0;
                    auto d = [&](logo::Rgb c) {
                        return std::abs(logo::Red(a) - logo::Red(c)) + std::abs(logo::Green(a) - logo::Green(c)) +
                               std::abs(logo::Blue(a) - logo::Blue(c));
                    };
                    for (int k = 1; k < 16; ++k)
                        if (d(Code(k)) < d(Code(best))) best = k;
                    b = Code(best);
                }
                sum += std::abs(logo::Red(a) - logo::Red(b)) + std::abs(logo::Green(a) - logo::Green(b)) +
                       std::abs(logo::Blue(a) - logo::Blue(b));
            }
        return sum / (logo::kWidth * logo::kHeight);
    };
    // The chosen palette must leave less than 30 percent of the error that the fixed code colours
    // would.
    EXPECT_LT(error(r.picture, false), 0.3 * error(many, true));
    // Exactly 16 colours still fit, so nothing is reduced.
    EXPECT_FALSE(pictures::BmpReducesColors(SixteenColours()));
}

TEST(BmpOpen, SmallerImagesSitTopLeftOnBlack) {
    TempDir dir;
    // Qt writes a one-bit BMP for a mono image.
    QImage mono(100, 50, QImage::Format_Mono);
    // These are the colours of codes 1 and 14, which the expected picture below is made of.
    mono.setColorTable({qRgb(0, 0, 128), qRgb(255, 255, 0)});
    mono.fill(0);
    // A single pixel in the last corner gives away rows read upside down or bits taken in the
    // wrong order, as it would then turn up elsewhere.
    mono.setPixel(99, 49, 1);
    const std::string path = dir.File("mono.bmp");
    ASSERT_TRUE(mono.save(QString::fromStdString(path), "BMP"));
    const pictures::BmpOpenResult r = pictures::OpenBmpLogo(path);
    ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded);
    EXPECT_EQ(r.header.bitsPerPixel, 1);
    EXPECT_EQ(r.header.ColorCount(), 2);
    EXPECT_EQ(r.header.width, 100);
    EXPECT_EQ(r.header.height, 50);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            // Three areas: the one marked pixel, the rest of the 100 by 50 image, and black for
            // what the image does not cover.
            const logo::Rgb want = x == 99 && y == 49 ? Code(14) : x < 100 && y < 50 ? Code(1) : logo::kBlack;
            ASSERT_EQ(r.picture.At(x, y), want) << x << "," << y;
        }
}

TEST(BmpOpen, RunLengthFourBits) {
    TempDir dir;
    // 4×2, bottom row first: four pixels alternating 1 and 2; top row absolute 3 4 5 6.
    const Bytes rle = {4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 1};
    // Compression 2 is run length coding for 4 bits. In the data, 4 0x12 is a run of four pixels,
    // 0 0 ends the row, 0 4 announces four literal pixels held in the next two bytes, and 0 1 ends
    // the image.
    WriteBytes(dir.File("rle4.bmp"), Bmp(4, 2, 4, 2, rle));
    const pictures::BmpOpenResult r = pictures::OpenBmpLogo(dir.File("rle4.bmp"));
    ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded);
    const int top[] = {3, 4, 5, 6}, bottom[] = {1, 2, 1, 2};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(r.picture.At(x, 0), Code(top[x])) << x;
        EXPECT_EQ(r.picture.At(x, 1), Code(bottom[x])) << x;
    }
    EXPECT_EQ(r.picture.At(4, 0), logo::kBlack);
}

TEST(BmpOpen, RefusalsAndUnreadableFiles) {
    TempDir dir;
    Bytes cutHeader = Bmp(10, 10, 4, 0, {});
    // One byte short of the 30 that the header needs, so the bits per pixel are cut in half.
    cutHeader.resize(29);
    Bytes noPixels = Bmp(10, 10, 4, 0, {});
    // Offset 10 says where the pixels start; the file itself has only the 118 bytes of headers and
    // palette.
    Put32(noPixels, 10, 5000);  // pixel data beyond the end
    struct Case {
        const char* name;
        Bytes bytes;
        pictures::BmpOpenStatus status;
    };
    // Size and colours are judged from the header before the pixels: the 200 by 200 case has no
    // pixel data at all and is still called too large, not unreadable. Signature and header length
    // come earlier still.
    const Case cases[] = {
        {"137 wide", Bmp(137, 126, 4, 0, Bytes(70 * 126, 0)), pictures::BmpOpenStatus::TooLarge},
        {"8 bits", Bmp(136, 126, 8, 0, Bytes(136 * 126, 0)), pictures::BmpOpenStatus::TooManyBits},
        {"8-bit run length", Bmp(4, 2, 8, 1, {4, 3, 0, 0, 4, 5, 0, 1}), pictures::BmpOpenStatus::TooManyBits},
        {"200x200 8 bits", Bmp(200, 200, 8, 0, {}), pictures::BmpOpenStatus::TooLarge},
        {"header cut off", cutHeader, pictures::BmpOpenStatus::Unreadable},
        {"BM alone", Bytes{'B', 'M'}, pictures::BmpOpenStatus::Unreadable},
        {"pixels missing", noPixels, pictures::BmpOpenStatus::Unreadable},
        {"negative width", Bmp(-4, 2, 4, 0, Bytes(8, 0)), pictures::BmpOpenStatus::Unreadable},
    };
    for (const Case& c : cases) {
        WriteBytes(dir.File("f.bmp"), c.bytes);
        EXPECT_EQ(pictures::OpenBmpLogo(dir.File("f.bmp")).status, c.status) << c.name;
    }
    // A file that does not exist gives the same status as a damaged one.
    EXPECT_EQ(pictures::OpenBmpLogo(dir.File("missing.bmp")).status, pictures::BmpOpenStatus::Unreadable);
}

TEST(BmpOpen, TopDownFiles) {
    // Rows stored from the top; a header that claims a huge top-down image loads nothing.
    Bytes rows(4 * 3, 0);
    // Two 4-bit pixels fill one byte, and each row is padded to four bytes, so the three rows take
    // 12. The high half, 9, is the left pixel and the low half, 12, the right one.
    rows[0] = 0x9C;  // row 0: blue, red
    TempDir dir;
    WriteBytes(dir.File("down.bmp"), Bmp(2, -3, 4, 0, rows));
    pictures::BmpOpenResult r = pictures::OpenBmpLogo(dir.File("down.bmp"));
    ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded);
    // The header keeps the negative height as read; only the picture is turned the right way.
    EXPECT_EQ(r.header.height, -3);
    EXPECT_EQ(r.picture.At(0, 0), Code(9));
    EXPECT_EQ(r.picture.At(1, 0), Code(12));
    EXPECT_EQ(r.picture.At(0, 1), Code(0));

    // More rows claimed than the file holds, or compressed, which a top-down file cannot be.
    for (const Bytes& bad : {Bmp(136, -100000, 4, 0, Bytes(68, 0x11)), Bmp(136, -2000, 1, 0, Bytes(20 * 1999, 0)),
                             Bmp(2, -3, 4, 2, Bytes{2, 0x9C, 0, 0, 2, 0x9C, 0, 0, 2, 0x9C, 0, 1})}) {
        // The second file has 1999 of its 2000 rows, so even a single missing row is enough for a
        // refusal.
        r = pictures::DecodeBmpLogo(bad.data(), bad.size());
        EXPECT_EQ(r.status, pictures::BmpOpenStatus::Unreadable) << r.header.height;
    }
    // A row of 136 one-bit pixels needs 17 bytes, padded to 20. With all 2000 rows present the
    // file loads, although it is far taller than 126: the limit on height does not stop a top-down
    // image.
    const Bytes tall = Bmp(136, -2000, 1, 0, Bytes(20 * 2000, 0));
    EXPECT_EQ(pictures::DecodeBmpLogo(tall.data(), tall.size()).status, pictures::BmpOpenStatus::Loaded);
}

TEST(BmpOpen, EveryLengthOfAFile) {
    // Nothing loads before the pixel rows begin (118); what the reader makes of a file cut
    // inside them is its own affair, as long as it stays within the data.
    const Bytes whole = pictures::EncodeBmp4(SixteenColours());
    // Goes three bytes past the real length, as extra bytes after the pixels must not change the
    // result.
    for (std::size_t n = 0; n <= whole.size() + 3; ++n) {
        Bytes b(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(n, whole.size())));
        // For lengths beyond the file this adds zeros; in each case the data given to the reader
        // is exactly n bytes long.
        b.resize(n, 0);
        const pictures::BmpOpenResult r = pictures::DecodeBmpLogo(b.data(), b.size());
        // At 118 the headers and the palette are complete but there is no pixel byte yet.
        if (n <= 118) {
            EXPECT_NE(r.status, pictures::BmpOpenStatus::Loaded) << n;
        } else if (n >= whole.size()) {
            ASSERT_EQ(r.status, pictures::BmpOpenStatus::Loaded) << n;
            EXPECT_EQ(r.picture, SixteenColours()) << n;
        }
    }
}

TEST(BmpWrite, FailureKeepsWhatWasThere) {
    TempDir dir;
    // A directory has the name of the target, so the file cannot be put there; in the second
    // attempt the folder to write into does not exist.
    std::filesystem::create_directory(dir.File("taken.bmp"));
    EXPECT_FALSE(pictures::SaveBmpLogo(SixteenColours(), dir.File("taken.bmp")));
    EXPECT_FALSE(pictures::SaveBmpLogo(SixteenColours(), dir.File("none/logo.bmp")));
    // Only the directory is left, so a failed save must also clear away anything it wrote on the
    // way.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(PictureImage, BothWaysExactly) {
    Picture p = SixteenColours();
    // A colour outside the 16 codes, to show that the conversion keeps full colours and does not
    // go through the code table.
    p.Set(3, 4, logo::MakeRgb(1, 2, 3));
    const QImage image = pictures::ToQImage(p);
    EXPECT_EQ(image.size(), QSize(136, 126));
    EXPECT_EQ(image.pixel(3, 4), qRgb(1, 2, 3));
    EXPECT_EQ(pictures::FromQImage(image), p);

    QImage big(200, 130, QImage::Format_ARGB32);
    big.fill(qRgba(10, 20, 30, 0));  // alpha does not darken the colour
    // An image larger than 136 by 126 is cut to that size. With alpha 0, a conversion that
    // multiplied the colours by it would give black here.
    const Picture cut = pictures::FromQImage(big);
    EXPECT_EQ(cut, Picture(logo::MakeRgb(10, 20, 30)));

    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 255, 0), qRgb(7, 8, 9)});
    indexed.fill(1);
    const Picture small = pictures::FromQImage(indexed);
    EXPECT_EQ(small.At(1, 1), logo::MakeRgb(7, 8, 9));
    // Column 2 is the first one outside the 2 by 2 image, so it must be black.
    EXPECT_EQ(small.At(2, 1), logo::kBlack);
    // A null image has no pixels to copy and gives a black picture, not an error.
    EXPECT_EQ(pictures::FromQImage(QImage()), Picture(logo::kBlack));
}
