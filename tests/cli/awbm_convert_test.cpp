// SPDX-License-Identifier: GPL-3.0-or-later
// The converter on AWBM files of every size and palette, and writing the 256-colour layout,
// as a real process.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "fit/fit.h"
#include "logo/awbm256.h"
#include "logo/awbm_files.h"
#include "logo/epa1.h"
#include "support/converter_process.h"
#include "support/picture_file.h"

namespace {

using namespace awbmfiles;
using namespace testsupport;

// Runs info, convert and thumbnail as separate processes on AWBM files built in memory, and
// compares the results pixel by pixel with what the logo library decodes or the fit library
// computes from the same bytes. Decoded supplies the reference picture; it dereferences the
// decoder's result unchecked, so it is only for files that must decode. Each test writes its
// inputs through the fixture's folder and reads the converter's outputs back from there.
logo::RgbImage Decoded(const Bytes& file) { return *logo::DecodeAwbm(file.data(), file.size()); }

class AwbmConvert : public ::testing::Test {
protected:
    TempDir dir;
    // Writes to the same path when a name is used again, so a loop's next case takes the place of
    // the last one's input.
    std::string Put(const std::string& name, const Bytes& bytes) {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }
};

TEST_F(AwbmConvert, InfoGivesTheTrueSizeAndColours) {
    struct Case {
        Bytes file;
        const char* lines;
    };
    // The sizes follow from the layouts: 640 * 480 = 307200 pixels of one byte plus 780 bytes is
    // 307980, and 160 * 140 / 2 = 11200 bytes of 4-bit pixels plus 60 is 11260. A width of 40000
    // does not fit a signed 16-bit number and would come out as -25536.
    const Case cases[] = {
        {Indexed(640, 480), "Height : 480 pixels\nWidth : 640 pixels\nSize : 307980 bytes\nNumber of Colors : 256\n"},
        {Planar(160, 140, GreyPalette()),
         "Height : 140 pixels\nWidth : 160 pixels\nSize : 11260 bytes\nNumber of Colors : 16\n"},
        {Indexed(40000, 1), "Width : 40000 pixels\n"},
    };
    for (const Case& c : cases) {
        const ConverterResult r = RunConverter({"info", Put("in.lay", c.file)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.lines), std::string::npos) << r.out;
    }
}

TEST_F(AwbmConvert, PicturesKeepTheFilesSizeAndPalette) {
    for (const Bytes& file : {Indexed(640, 480), Planar(160, 140, GreyPalette()), Indexed(136, 126)}) {
        const logo::RgbImage expected = Decoded(file);
        SCOPED_TRACE(std::to_string(expected.width) + "x" + std::to_string(expected.height));
        const std::string in = Put("in.lay", file);
        for (const char* out : {"out.png", "out.bmp"}) {
            const ConverterResult r = RunConverter({"convert", in, dir.File(out)});
            ASSERT_EQ(r.status, 0) << r.err;
            const logo::RgbImage got = ReadRgbImage(dir.File(out));
            EXPECT_EQ(got.width, expected.width) << out;
            EXPECT_EQ(got.height, expected.height) << out;
            // Compared inside EXPECT_TRUE so that a failure does not print the pixel lists, up to
            // 307200 entries each.
            EXPECT_TRUE(got.pixels == expected.pixels) << out;
        }
        // The 256-colour layout holds such a picture as it is.
        ASSERT_EQ(RunConverter({"convert", "--to", "awbm256", in, dir.File("out.lay")}).status, 0);
        EXPECT_TRUE(Decoded(ReadBytes(dir.File("out.lay"))).pixels == expected.pixels);
    }
}

TEST_F(AwbmConvert, ThumbnailShowsTheWholePicture) {
    const Bytes file = Indexed(640, 480);
    const logo::RgbImage full = Decoded(file);
    ASSERT_EQ(RunConverter({"thumbnail", "-s", "128", Put("full.lay", file), dir.File("t.png")}).status, 0);
    const logo::RgbImage thumb = ReadRgbImage(dir.File("t.png"));
    ASSERT_EQ(thumb.width, 128);
    // 640x480 shrinks by 5 to 128x96, and each thumbnail pixel must equal the middle one of its
    // 5x5 block: pixel 127,95 is taken from 637,477. The size is asserted first, as the loop reads
    // the full picture at positions derived from it.
    ASSERT_EQ(thumb.height, 96);  // the picture's own shape within the logo's box
    for (int y = 0; y < thumb.height; ++y)
        for (int x = 0; x < thumb.width; ++x) ASSERT_EQ(thumb.At(x, y), full.At(x * 5 + 2, y * 5 + 2)) << x << "," << y;
}

TEST_F(AwbmConvert, LogoFormatsFitTheWholePicture) {
    const Bytes grey = Planar(160, 140, GreyPalette());
    const logo::RgbImage full = Decoded(grey);
    ASSERT_EQ(RunConverter({"convert", Put("grey.lay", grey), dir.File("out.lay")}).status, 0);
    const Bytes out = ReadBytes(dir.File("out.lay"));
    EXPECT_EQ(out.size(), logo::kEpa2FileSize);
    const logo::Epa2Decoded d = logo::DecodeEpa2(out.data(), out.size());
    ASSERT_TRUE(d.picture);
    // FitPicture with its default options is the reference, so the converter's defaults and the
    // library's must stay the same. The EPA 1.0 run below names its dithering on both sides.
    EXPECT_EQ(*d.picture, fit::FitPicture(full, {fit::Target::Epa2}).picture);
    ASSERT_EQ(RunConverter({"convert", "--dither", "none", dir.File("grey.lay"), dir.File("out.epa")}).status, 0);
    EXPECT_EQ(*logo::DecodeEpa1File(dir.File("out.epa")).picture,
              fit::FitPicture(full, {fit::Target::Epa1, fit::Dither::None}).picture);
    // --exact fits nothing: the grey palette's colours have no codes.
    EXPECT_EQ(RunConverter({"convert", "--exact", dir.File("grey.lay"), dir.File("exact.lay")}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("exact.lay")));

    // A standard-palette logo converts as it always did: a 4-bit BMP.
    ASSERT_EQ(
        RunConverter({"convert", Put("std.lay", Planar(136, 126, StandardPalette())), dir.File("std.bmp")}).status, 0);
    // 136 pixels at 4 bits make 68-byte rows, already a multiple of 4; 126 rows are 8568 bytes,
    // and the 54 bytes of headers and 16 palette entries of 4 bytes bring it to 8686.
    EXPECT_EQ(ReadBytes(dir.File("std.bmp")).size(), 8686u);
}

TEST_F(AwbmConvert, Awbm256RoundTripsAndQuantizesRichPictures) {
    // 256 colours at 6-bit levels, code colours among them: back exactly.
    QImage few(136, 126, QImage::Format_RGB32);
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 136; ++x) {
            // Blocks of 9x8 pixels number the colours: x / 9 and y / 8 both run from 0 to 15, so
            // each index from 0 to 255 occurs. Pixel 9,8 gives 1 + 16 = 17. The last column of
            // blocks is a single pixel wide.
            const int i = (x / 9 + y / 8 * 16) % 256;
            // From 16 up, the three levels stay within 0 to 63 and differ from index to index: i /
            // 4 is shared by four neighbours, which i % 64 tells apart. Index 255 gives 63, 57,
            // 63.
            const logo::Rgb c = i < 16 ? logo::kCodeColors[static_cast<std::size_t>(i)]
                                       : logo::AwbmLevelsToRgb(i % 64, (i * 7) % 64, i / 4);
            few.setPixel(x, y, qRgb(logo::Red(c), logo::Green(c), logo::Blue(c)));
        }
    ASSERT_TRUE(few.save(QString::fromStdString(dir.File("few.png"))));
    ASSERT_EQ(RunConverter({"convert", "--to", "awbm256", dir.File("few.png"), dir.File("few.lay")}).status, 0);
    const Bytes fewFile = ReadBytes(dir.File("few.lay"));
    EXPECT_EQ(fewFile.size(), 780u + 136 * 126);
    EXPECT_TRUE(Decoded(fewFile).pixels == ReadRgbImage(dir.File("few.png")).pixels);

    // A smooth picture of 17136 colours: 256 of them, dithered, near the original.
    QImage rich(136, 126, QImage::Format_RGB32);
    // Red grows with each column and green with each row, so no two pixels share a colour. The
    // divisors are the largest x, y and x + y, which keeps the channels within 0 to 255.
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 136; ++x) rich.setPixel(x, y, qRgb(x * 255 / 135, y * 255 / 125, (x + y) * 255 / 260));
    ASSERT_TRUE(rich.save(QString::fromStdString(dir.File("rich.png"))));
    ASSERT_EQ(RunConverter({"convert", "--to=awbm256", dir.File("rich.png"), dir.File("rich.lay")}).status, 0);
    const logo::Epa2Decoded d = [&] {
        const Bytes b = ReadBytes(dir.File("rich.lay"));
        return logo::DecodeEpa2(b.data(), b.size());
    }();
    EXPECT_EQ(d.colors, 256);
    long long error = 0;
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 136; ++x) {
            const QRgb c = rich.pixel(x, y);
            const logo::Rgb g = d.picture->At(x, y);
            error += std::abs(qRed(c) - logo::Red(g)) + std::abs(qGreen(c) - logo::Green(g)) +
                     std::abs(qBlue(c) - logo::Blue(g));
        }
    // The division drops the fraction, so this passes while the summed error is below 8 * 51408 =
    // 411264.
    EXPECT_LT(error / (136 * 126 * 3), 8);  // mean difference a channel

    EXPECT_NE(RunConverter({"--help"}).out.find("awbm256"), std::string::npos);
}

}  // namespace
