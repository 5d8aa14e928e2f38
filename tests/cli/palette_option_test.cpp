// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo convert --palette own: an EPA 2.0 file with the picture's own palette, and
// the option refused where it means nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "logo/colors.h"
#include "logo/epa2.h"
#include "support/converter_process.h"
#include "support/files.h"

namespace {

using namespace testsupport;

// The palette entries of an EPA 2.0 file as colours.
std::array<logo::Rgb, 16> FilePalette(const Bytes& file) {
    std::array<logo::Rgb, 16> out{};
    // The palette is the tail of the file, so its offset counts back from the end. The subtraction
    // is unsigned and would wrap for a file shorter than the palette, so the size has to be
    // checked before this is called.
    const std::size_t at = file.size() - logo::kEpa2PaletteBytes;
    // Three bytes an entry, handed over in reverse: entry 1 takes its arguments from palette
    // offsets 5, 4 and 3.
    for (std::size_t i = 0; i < 16; ++i)
        out[i] = logo::AwbmLevelsToRgb(file[at + 3 * i + 2], file[at + 3 * i + 1], file[at + 3 * i]);
    return out;
}

TEST(PaletteOption, OwnWritesThePicturesPaletteAndKeepsTheBoardsEntries) {
    TempDir dir;
    QImage warm(300, 200, QImage::Format_RGB32);
    // Red runs from 120 to 219 and green from 70 to 119 over a constant blue of 40, a range of
    // shades for a palette of its own to follow.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) warm.setPixel(x, y, qRgb(120 + x / 3, 70 + y / 4, 40));
    ASSERT_TRUE(warm.save(QString::fromStdString(dir.File("warm.png"))));
    for (const char* mode : {"own", "standard"}) {
        const ConverterResult r = RunConverter({"convert", "--palette", mode, dir.File("warm.png"), dir.File("w.lay")});
        ASSERT_EQ(r.status, 0) << r.err;
        const Bytes file = ReadBytes(dir.File("w.lay"));
        ASSERT_EQ(file.size(), logo::kEpa2FileSize);
        const std::array<logo::Rgb, 16> palette = FilePalette(file);
        // These five entries must equal the code colours in both modes, so at most 11 of the 16
        // can differ. Own must change at least 8 of those, standard none.
        for (const std::size_t kept : {0, 6, 7, 9, 15}) EXPECT_EQ(palette[kept], logo::kCodeColors[kept]) << mode;
        int own = 0;
        for (std::size_t k = 0; k < 16; ++k) own += palette[k] != logo::kCodeColors[k];
        if (std::string(mode) == "own")
            EXPECT_GE(own, 8);
        else
            EXPECT_EQ(own, 0);
        const logo::Epa2Decoded decoded = logo::DecodeEpa2(file.data(), file.size());
        ASSERT_TRUE(decoded.picture);
        EXPECT_EQ(decoded.picture->At(0, 0), palette[0]);  // the black above the placed picture
    }
}

TEST(PaletteOption, IsRefusedWhereItMeansNothingAndNothingIsWritten) {
    TempDir dir;
    QImage grey(50, 50, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    ASSERT_TRUE(grey.save(QString::fromStdString(dir.File("g.png"))));
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The last case ends on the option itself, so there is no value left to take.
    const Case cases[] = {
        {{"convert", "--palette", "own", dir.File("g.png"), dir.File("out.epa")}, "for EPA 2.0 outputs"},
        {{"convert", "--palette", "own", "--exact", dir.File("g.png"), dir.File("out.lay")}, "--exact fits nothing"},
        {{"convert", "--palette", "pastel", dir.File("g.png"), dir.File("out.lay")}, "unknown palette"},
        {{"convert", dir.File("g.png"), dir.File("out.lay"), "--palette"}, "--palette needs"},
    };
    for (const Case& c : cases) {
        const ConverterResult r = RunConverter(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The one entry is g.png. Counting after the loop catches an output or a leftover from any of
    // the four runs.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

}  // namespace
