// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "logo/colors.h"
#include "logo/epa2.h"
#include "logo/recording_sink.h"
#include "support/files.h"

using namespace testsupport;

namespace {

using logo::Picture;

// Checks the writer and reader of 16-colour AWBM logos byte by byte, then the same work through
// real files. File and Tag build input by hand, independently of EncodeEpa2, so a mistake shared
// by writer and reader cannot hide in a round trip. The reader tests vary size, palette tag and
// length, and compare the picture, the read position and the property texts. The file tests use a
// RecordingSink, whose list of calls shows which properties and messages were sent and in what
// order.
constexpr logo::Rgb Code(int c) { return logo::kCodeColors[static_cast<std::size_t>(c)]; }

// Gives a picture that uses all sixteen codes: in row 0 the code is 5x mod 16, which passes
// through each value once in 16 pixels. The later rows shift and stretch that sequence, so a
// swapped row or plane shows up in a comparison.
Picture Pattern() {
    Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) p.Set(x, y, Code((x * 5 + y * 3 + x * y) % 16));
    return p;
}

// A file of w×h pixels, every pixel of code `code`, followed by `tail`.
Bytes File(int w, int h, int code, const Bytes& tail) {
    // Width and height follow the mark as 16-bit numbers, low byte first: 136 is 88 00 and 126 is
    // 7E 00.
    Bytes b = {'A',
               'W',
               'B',
               'M',
               static_cast<std::uint8_t>(w & 0xFF),
               static_cast<std::uint8_t>((w >> 8) & 0xFF),
               static_cast<std::uint8_t>(h & 0xFF),
               static_cast<std::uint8_t>((h >> 8) & 0xFF)};
    // Each plane row is rounded up to whole bytes: 100 pixels take 13 bytes, 13 pixels take 2.
    const int bytes = (w + 7) / 8;
    // The order is row, then plane, then byte, so the four planes of one row lie together. Code 9
    // has bits 0 and 3 set and fills planes 0 and 3.
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < bytes; ++i) {
                std::uint8_t v = 0;
                // The leftmost pixel is the highest bit. Bits past the width stay 0: at width 100
                // the last byte holds pixels 96 to 99 and becomes F0 in a set plane.
                for (int n = 0; n < 8; ++n)
                    if (i * 8 + n < w && ((code >> k) & 1)) v |= static_cast<std::uint8_t>(0x80 >> n);
                b.push_back(v);
            }
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// Joins a tag, without its closing zero, to the first paletteBytes bytes of the standard palette.
// The palette has 48 bytes, so a larger count would run past its end; a smaller one makes a cut
// palette.
Bytes Tag(const char* tag, std::size_t paletteBytes) {
    Bytes b(tag, tag + std::strlen(tag));
    b.insert(b.end(), logo::kEpa2Palette.begin(),
             logo::kEpa2Palette.begin() + static_cast<std::ptrdiff_t>(paletteBytes));
    return b;
}

}  // namespace

TEST(Epa2Writer, WholeFileLayout) {
    const Bytes b = logo::EncodeEpa2(Pattern());
    // 8 header bytes, 4*17*126 = 8568 bytes of rows, 4 of tag and 48 of palette make 8628.
    ASSERT_EQ(b.size(), 8628u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{'A', 'W', 'B', 'M', 0x88, 0x00, 0x7E, 0x00}));
    EXPECT_EQ(Bytes(b.begin() + 8576, b.begin() + 8580), (Bytes{'R', 'G', 'B', ' '}));
    EXPECT_TRUE(std::equal(logo::kEpa2Palette.begin(), logo::kEpa2Palette.end(), b.begin() + 8580));
    // Code 1 navy is 20 00 00 (blue, green, red); code 7 silver 30 30 30.
    EXPECT_EQ(Bytes(b.begin() + 8583, b.begin() + 8586), (Bytes{0x20, 0x00, 0x00}));
    // Entry 7 begins at 8580 + 3*7 = 8601.
    EXPECT_EQ(Bytes(b.begin() + 8601, b.begin() + 8604), (Bytes{0x30, 0x30, 0x30}));

    const logo::Epa2Decoded d = logo::DecodeEpa2(b.data(), b.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(*d.picture, Pattern());
    // The tag is reported by its length: 4 for the form with the blank, 3 for the one without.
    EXPECT_EQ(d.paletteTag, 4);
    EXPECT_EQ(d.properties.size, "Size : 8628 bytes");
}

TEST(Epa2Writer, PlaneBytes) {
    struct Case {
        logo::Rgb fill;
        std::uint8_t planes[4];
    };
    // The last colour is not one of the sixteen, and the writer stores it as code 0, black,
    // instead of failing.
    const Case cases[] = {
        {logo::kWhite, {0xFF, 0xFF, 0xFF, 0xFF}},
        {logo::kBlack, {0, 0, 0, 0}},
        {Code(1), {0xFF, 0, 0, 0}},
        {Code(9), {0xFF, 0, 0, 0xFF}},
        {logo::MakeRgb(1, 2, 3), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Bytes b = logo::EncodeEpa2(Picture(c.fill));
        // A plane row has 17 bytes and the planes repeat every 68: byte 51 belongs to plane 3 of
        // row 0, byte 68 to plane 0 of row 1.
        for (std::size_t k = 0; k < 8568; ++k)
            ASSERT_EQ(b[8 + k], c.planes[(k / 17) % 4]) << std::hex << c.fill << " " << k;
    }
}

TEST(Epa2Writer, PixelBitsWithinARow) {
    Picture p;
    p.Set(0, 0, Code(1));    // plane 0, byte 0, bit 7
    p.Set(9, 0, Code(2));    // plane 1, byte 1, bit 6
    p.Set(135, 1, Code(8));  // plane 3 of row 1, byte 16, bit 0
    const Bytes b = logo::EncodeEpa2(p);
    EXPECT_EQ(b[8 + 0], 0x80);
    EXPECT_EQ(b[8 + 17 + 1], 0x40);
    // One row takes 4*17 = 68 bytes, so this is byte 8 + 68 + 51 + 16 = 143.
    EXPECT_EQ(b[8 + 68 + 3 * 17 + 16], 0x01);
    int set = 0;
    // Codes 1, 2 and 8 have one bit each, so three set bits in all prove that nothing else was
    // touched.
    for (std::size_t k = 8; k < 8 + 8568; ++k) set += __builtin_popcount(b[k]);
    EXPECT_EQ(set, 3);
}

TEST(Epa2Reader, SmallPictureFillsTheTopLeft) {
    const Bytes file = File(100, 50, 14, Tag("RGB ", 48));
    const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            ASSERT_EQ(d.picture->At(x, y), x < 100 && y < 50 ? Code(14) : logo::kBlack) << x << "," << y;
    EXPECT_EQ(d.properties.width, "Width : 100 pixels");
    EXPECT_EQ(d.properties.height, "Height : 50 pixels");
    EXPECT_EQ(d.properties.colors, "Number of Colors : 16");
    // 100 pixels need 13 bytes a plane, so the rows take 2600 bytes and the whole comes to 2660.
    EXPECT_EQ(d.properties.size, "Size : " + std::to_string(8 + 4 * 13 * 50 + 52) + " bytes");
}

TEST(Epa2Reader, ColoursComeFromTheFilesPalette) {
    Bytes palette = Tag("RGB ", 48);
    // Past the 4 tag bytes, entry 1 begins at offset 3 with blue and ends at offset 5 with red.
    // Clearing blue and setting red to 63 turns navy into full red, the standard code 12.
    palette[4 + 3] = 0x00;
    palette[4 + 5] = 0x3F;  // code 1 red in the file's palette
    for (const char* tag : {"RGB ", "RGB"}) {
        Bytes tail = palette;
        // Dropping the blank leaves the three-byte tag with the same 48 palette bytes behind it.
        if (std::strlen(tag) == 3) tail.erase(tail.begin() + 3);
        const Bytes file = File(136, 126, 1, tail);
        const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
        ASSERT_TRUE(d.picture) << tag;
        EXPECT_EQ(*d.picture, Picture(Code(12))) << tag;
        EXPECT_TRUE(d.fitsLogo) << tag;  // red is a code colour
    }
    // Without a whole palette the standard colours hold.
    const Bytes cut = File(136, 126, 1, Tag("RGB ", 20));
    EXPECT_EQ(*logo::DecodeEpa2(cut.data(), cut.size()).picture, Picture(Code(1)));
}

// The reader must tell a four-byte tag from a three-byte one whose palette follows at once. A
// blank in fourth place is not enough: with exactly 51 bytes after the rows the three-byte form
// holds, since the four-byte form needs 52. With 52 bytes and no blank it is the three-byte form
// as well, and the last byte is left over.
TEST(Epa2Reader, PaletteTagFormsAndTheSizeText) {
    const std::size_t rows = 8 + 4 * 17 * 126;
    Bytes blankFirstEntry = Tag("RGB", 48);
    blankFirstEntry[3] = ' ';  // a three-byte file whose palette begins with 0x20
    Bytes threeWithExtra = Tag("RGB", 48);
    threeWithExtra.push_back(0x99);
    struct Case {
        const char* name;
        Bytes tail;
        // Where reading ended, or -1 when the file ran out before the tag or palette was complete.
        long long position;
        // Length of the recognised tag, 0 for none; it is given even when the palette after it is
        // cut.
        int tag;
    };
    // Three bytes that are no tag end the reading right after them, hence rows + 3 with the tag 0,
    // even when 48 more bytes follow.
    const Case cases[] = {
        {"four-byte tag", Tag("RGB ", 48), static_cast<long long>(rows + 52), 4},
        {"four-byte tag and more",
         [] {
             Bytes t = Tag("RGB ", 48);
             // The 18 bytes after the palette do not count: the position stays at rows + 52.
             t.resize(70, 1);
             return t;
         }(),
         static_cast<long long>(rows + 52), 4},
        {"three-byte tag", Tag("RGB", 48), static_cast<long long>(rows + 51), 3},
        {"three-byte tag, palette begins with a blank", blankFirstEntry, static_cast<long long>(rows + 51), 3},
        {"three-byte tag and one byte more", threeWithExtra, static_cast<long long>(rows + 51), 3},
        {"other three bytes", Tag("XYZ", 48), static_cast<long long>(rows + 3), 0},
        {"other three bytes only", Tag("RGX", 0), static_cast<long long>(rows + 3), 0},
        {"four-byte tag, palette cut", Tag("RGB ", 46), -1, 4},
        {"three-byte tag, palette cut", Tag("RGB", 47), -1, 3},
        {"tag alone", Tag("RGB", 0), -1, 3},
        {"tag cut", Tag("RG", 0), -1, 0},
        {"ends after the rows", Bytes{}, -1, 0},
    };
    for (const Case& c : cases) {
        const Bytes file = File(136, 126, 5, c.tail);
        const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
        ASSERT_TRUE(d.picture) << c.name;
        // Code 5 has its standard colour in each of these palettes, and also when the standard
        // palette stands in for a cut one, so the picture is the same for all cases.
        EXPECT_EQ(*d.picture, Picture(Code(5))) << c.name;
        EXPECT_EQ(d.readPosition, c.position) << c.name;
        EXPECT_EQ(d.paletteTag, c.tag) << c.name;
        // The size text gives the read position and not the length of the file, so a cut file
        // reads "Size : -1 bytes".
        EXPECT_EQ(d.properties.size, "Size : " + std::to_string(c.position) + " bytes") << c.name;
    }
}

TEST(Epa2Reader, FileEndingInsideThePixelRows) {
    Bytes file = File(16, 4, 15, {});
    // 16 pixels take 2 bytes a plane and 8 a row, so the file ends at byte 20.
    file.resize(8 + 4 * 2 + 4);  // row 0 whole, row 1 planes 0 and 1 only
    const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->At(15, 0), logo::kWhite);
    // Planes that are missing count as 0: code 15 with planes 0 and 1 alone is 1 + 2 = 3.
    EXPECT_EQ(d.picture->At(0, 1), Code(3));
    EXPECT_EQ(d.picture->At(0, 2), logo::kBlack);
    EXPECT_EQ(d.readPosition, -1);
    EXPECT_EQ(d.properties.size, "Size : -1 bytes");
}

TEST(Epa2Reader, SizesOutsideTheLogo) {
    struct Case {
        const char* name;
        int w, h;
        // The part of the logo that gets the file's pixels: the file's size, held to 136 by 126.
        std::size_t shownW, shownH;
        const char* width;
        const char* height;
    };
    // The sizes are unsigned 16-bit numbers, yet rounding up needs more room: 65535 + 7 would wrap
    // to 6 in 16 bits, where the row really takes 8192 bytes a plane. Width 13 checks that the
    // three padding pixels of the second byte stay black.
    const Case cases[] = {
        {"wider and higher", 200, 130, 136, 126, "Width : 200 pixels", "Height : 130 pixels"},
        {"width not a multiple of 8", 13, 3, 13, 3, "Width : 13 pixels", "Height : 3 pixels"},
        {"above 32767: unsigned", 0xFFF8, 3, 136, 3, "Width : 65528 pixels", "Height : 3 pixels"},
        {"widest and one row", 0xFFFF, 1, 136, 1, "Width : 65535 pixels", "Height : 1 pixels"},
    };
    for (const Case& c : cases) {
        const Bytes file = File(c.w, c.h, 10, Tag("RGB ", 48));
        Bytes bytes = file;
        bytes[4] = static_cast<std::uint8_t>(c.w & 0xFF);
        bytes[5] = static_cast<std::uint8_t>((c.w >> 8) & 0xFF);
        bytes[6] = static_cast<std::uint8_t>(c.h & 0xFF);
        bytes[7] = static_cast<std::uint8_t>((c.h >> 8) & 0xFF);
        const logo::Epa2Decoded d = logo::DecodeEpa2(bytes.data(), bytes.size());
        ASSERT_TRUE(d.picture) << c.name;
        for (int y = 0; y < logo::kHeight; ++y)
            for (int x = 0; x < logo::kWidth; ++x)
                ASSERT_EQ(d.picture->At(x, y),
                          static_cast<std::size_t>(x) < c.shownW && static_cast<std::size_t>(y) < c.shownH
                              ? Code(10)
                              : logo::kBlack)
                    << c.name << " " << x << "," << y;
        EXPECT_EQ(d.properties.width, c.width) << c.name;
        EXPECT_EQ(d.properties.height, c.height) << c.name;
    }
}

// A width or height of 0 holds no picture: refused with the one reason, never a black logo.
TEST(Epa2Reader, NoWidthOrNoHeightIsRefused) {
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 63}, std::pair{200, 0}, std::pair{136, 0}}) {
        // Begins with a whole 8x1 file and changes just the header, so the size is the one reason
        // left to refuse it.
        Bytes bytes = File(8, 1, 10, Tag("RGB ", 48));
        bytes[4] = static_cast<std::uint8_t>(w & 0xFF);
        bytes[5] = static_cast<std::uint8_t>(w >> 8);
        bytes[6] = static_cast<std::uint8_t>(h & 0xFF);
        bytes[7] = static_cast<std::uint8_t>(h >> 8);
        const logo::Epa2Decoded d = logo::DecodeEpa2(bytes.data(), bytes.size());
        EXPECT_FALSE(d.picture) << w << "x" << h;
        EXPECT_EQ(d.error, logo::Epa2ReadError::EmptyPicture) << w << "x" << h;
        EXPECT_FALSE(logo::DecodeAwbm(bytes.data(), bytes.size())) << w << "x" << h;
    }
    EXPECT_STREQ(logo::Epa2ReadErrorText(logo::Epa2ReadError::EmptyPicture), logo::kAwbmEmptyText);
}

TEST(Epa2Reader, HugeSizesInAShortFile) {
    // The header claims 32767x32767, about 537 million bytes of rows, but two bytes of them are
    // there. The reader has to go by the bytes present and still give a picture.
    Bytes b = {'A', 'W', 'B', 'M', 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0xFF};
    const logo::Epa2Decoded d = logo::DecodeEpa2(b.data(), b.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->At(15, 0), Code(1));  // two bytes of plane 0 are there
    EXPECT_EQ(d.picture->At(16, 0), logo::kBlack);
    EXPECT_EQ(d.readPosition, -1);
    EXPECT_EQ(d.properties.width, "Width : 32767 pixels");
    // With the high bytes at FF both sizes become 65535; taken as signed they would be -1.
    b[5] = b[7] = 0xFF;
    EXPECT_EQ(logo::DecodeEpa2(b.data(), b.size()).properties.height, "Height : 65535 pixels");
}

TEST(Epa2Reader, MagicAndEveryShortLength) {
    // Covers lengths 0, 1 and 3, too short for the mark, and a wrong fourth letter. For the empty
    // vector data() may be null.
    for (const Bytes& b : {Bytes{}, Bytes{'A'}, Bytes{'A', 'W', 'B'}, Bytes{'A', 'W', 'B', 'X', 1, 0, 1, 0}})
        EXPECT_FALSE(logo::DecodeEpa2(b.data(), b.size()).picture) << b.size();
    const Bytes whole = File(8, 1, 15, Tag("RGB ", 48));
    // Without the height's low byte (8 by 1 here) a size reads as 0: no picture.
    for (std::size_t n = 4; n < 7; ++n)
        EXPECT_EQ(logo::DecodeEpa2(whole.data(), n).error, logo::Epa2ReadError::EmptyPicture) << n;
    // From 7 bytes on the height's low byte is there and its missing high byte counts as 0, so the
    // height is 1. The whole file has 8 + 4 + 52 = 64 bytes; at 63 there are 51 after the rows.
    for (std::size_t n = 7; n < whole.size(); ++n) {
        const logo::Epa2Decoded d = logo::DecodeEpa2(whole.data(), n);
        ASSERT_TRUE(d.picture) << n;
        // One byte short of the four-byte form is, by its length, the three-byte form.
        EXPECT_EQ(d.readPosition, n == whole.size() - 1 ? static_cast<long long>(n) : -1) << n;
    }
    EXPECT_EQ(logo::DecodeEpa2(whole.data(), whole.size()).readPosition, static_cast<long long>(whole.size()));
}

TEST(Epa2Files, ReadSetsPropertiesThroughTheSink) {
    TempDir dir;
    const std::string path = dir.File("logo.lay");
    WriteBytes(path, File(100, 50, 9, Tag("RGB", 48)));
    RecordingSink sink;
    const auto picture = logo::ReadEpa2(path, sink);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(99, 49), logo::MakeRgb(0, 0, 255));
    // Comparing the whole list fixes the order of the calls as well: height, width, colours, size.
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"SetProperty Height : 50 pixels", "SetProperty Width : 100 pixels",
                                        "SetProperty Number of Colors : 16",
                                        "SetProperty Size : " + std::to_string(8 + 4 * 13 * 50 + 51) + " bytes"}));
}

TEST(Epa2Files, RefusedReadShowsMessageFour) {
    TempDir dir;
    WriteBytes(dir.File("x.lay"), {'A', 'W', 'B', 'N', 0, 0, 0, 0});
    // A wrong mark and a missing file look the same to the user: one message, and no property set
    // before it.
    for (const std::string& path : {dir.File("x.lay"), dir.File("missing.lay")}) {
        RecordingSink sink;
        EXPECT_FALSE(logo::ReadEpa2(path, sink));
        EXPECT_EQ(sink.calls, std::vector<std::string>{"ShowMessageNumber 4"});
    }
}

TEST(Epa2Files, LargeFileIsReadWhereTheRowsAre) {
    // W 1000 and H 32767 put the palette 16 MB in: too large to read whole.
    TempDir dir;
    const std::string path = dir.File("big.lay");
    // Width 1000 takes 125 bytes a plane, so the rows end at 8 + 500*32767 = 16383508.
    const std::uint64_t rows = 8 + 4ull * 125 * 32767;
    {
        Bytes head = {'A', 'W', 'B', 'M', 0xE8, 0x03, 0xFF, 0x7F};
        head.insert(head.end(), 4 * 125, 0);
        std::fill(head.begin() + 8, head.begin() + 8 + 125, 0xFF);  // row 0: plane 0 set
        WriteBytes(path, head);
        // Growing the file fills it with zero bytes, so the rows after row 0 are black without
        // being written one by one.
        std::filesystem::resize_file(path, rows);
        // Appending puts the tag exactly at the end of the rows. The stream closes with this
        // block, so its buffered bytes are in the file before it is read.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const Bytes tail = Tag("RGB ", 48);
        out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    }
    RecordingSink sink;
    const auto picture = logo::ReadEpa2(path, sink);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(135, 0), Code(1));
    EXPECT_EQ(picture->At(0, 1), logo::kBlack);
    // The position lies behind the palette, which shows that the reader reached it at the far end.
    EXPECT_EQ(sink.properties[logo::Property::Size], "Size : " + std::to_string(rows + 52) + " bytes");
}

TEST(Epa2Files, WriteAndReadBack) {
    TempDir dir;
    const std::string path = dir.File("logo.lay");
    // The old file is longer than the new one: writing over it in place would leave 20000 bytes
    // instead of 8628.
    WriteBytes(path, Bytes(20000, 1));
    RecordingSink sink;
    EXPECT_EQ(logo::WriteEpa2(Pattern(), path, sink), 1);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(ReadBytes(path).size(), 8628u);
    EXPECT_EQ(logo::ReadEpa2(path, sink), Pattern());
    // One entry in the folder means that no temporary file was left behind.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(Epa2Files, BlueRoundTripKeepsThePlaneBytes) {
    const Bytes file = File(136, 126, 9, Tag("RGB ", 48));
    const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->At(50, 50), logo::MakeRgb(0, 0, 255));
    // Blue has to go back to code 9 for the files to match, tag and palette included.
    EXPECT_EQ(logo::EncodeEpa2(*d.picture), file);
}

TEST(Epa2Files, FailedWriteIsReported) {
    TempDir dir;
    // A folder already has the name, so the new file cannot take its place.
    std::filesystem::create_directory(dir.File("taken.lay"));
    RecordingSink sink;
    EXPECT_EQ(logo::WriteEpa2(Pattern(), dir.File("taken.lay"), sink), 0);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"ShowMessageText line 16"});
    EXPECT_EQ(logo::WriteEpa2(Pattern(), dir.File("none/logo.lay"), sink), 0);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(Epa2Reader, RefusalSaysWhy) {
    // The sizes are 0 too, so the answer NoMark shows that the mark is checked before the size.
    const std::uint8_t notAwbm[] = {'A', 'W', 'B', 'X', 0, 0, 0, 0};
    const logo::Epa2Decoded d = logo::DecodeEpa2(notAwbm, sizeof notAwbm);
    EXPECT_FALSE(d.picture);
    EXPECT_EQ(d.error, logo::Epa2ReadError::NoMark);
    EXPECT_STREQ(logo::Epa2ReadErrorText(d.error), "the file does not begin with AWBM");
    EXPECT_EQ(logo::DecodeEpa2File("/nonexistent/quintrel.lay").error, logo::Epa2ReadError::Unreadable);
    // Length 4 leaves out the literal's closing zero. The mark is whole, and the missing sizes
    // count as 0.
    EXPECT_EQ(logo::DecodeEpa2(reinterpret_cast<const std::uint8_t*>("AWBM"), 4).error,
              logo::Epa2ReadError::EmptyPicture);
}
