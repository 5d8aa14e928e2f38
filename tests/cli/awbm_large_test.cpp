// SPDX-License-Identifier: GPL-3.0-or-later
// Large AWBM files are read whole (a row at a time) or refused with a message, never cut to
// their top-left corner; a file of width or height 0 is refused with one message everywhere.
#include <gtest/gtest.h>

#include <QImage>

#include "fit/fit.h"
#include "logo/awbm_files.h"
#include "logo/epa2.h"
#include "support/converter_process.h"
#include "support/picture_file.h"

namespace {

using namespace awbmfiles;
using namespace testsupport;

class AwbmLarge : public ::testing::Test {
protected:
    TempDir dir;
    std::string Put(const std::string& name, const Bytes& bytes) {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }
};

// Above 4 MiB of file, and above 2048×2048 pixels: the whole picture in every output.
TEST_F(AwbmLarge, LargeFilesConvertWhole) {
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"256 colours 2048x2048 (4 MiB and more)", Indexed(2048, 2048)},
        {"16 colours 4100x1100 (more than 2048x2048 pixels)", Planar(4100, 1100, GreyPalette())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const logo::RgbImage whole = *logo::DecodeAwbm(c.file.data(), c.file.size());
        const std::string in = Put("in.lay", c.file);
        const ConverterResult png = RunConverter({"convert", in, dir.File("out.png")});
        ASSERT_EQ(png.status, 0) << png.err;
        const logo::RgbImage got = ReadRgbImage(dir.File("out.png"));
        EXPECT_EQ(got.width, whole.width);
        EXPECT_EQ(got.height, whole.height);
        EXPECT_TRUE(got.pixels == whole.pixels);
        // The EPA fit sees the whole picture too.
        ASSERT_EQ(RunConverter({"convert", in, dir.File("out.lay")}).status, 0);
        const Bytes fitted = ReadBytes(dir.File("out.lay"));
        EXPECT_EQ(*logo::DecodeEpa2(fitted.data(), fitted.size()).picture,
                  fit::FitPicture(whole, {fit::Target::Epa2}).picture);
        ASSERT_EQ(RunConverter({"thumbnail", "-s", "64", in, dir.File("t.png")}).status, 0);
        // Its shape is the whole picture's, not the logo box's that a cut corner would have.
        const logo::RgbImage thumb = ReadRgbImage(dir.File("t.png"));
        EXPECT_NEAR(static_cast<double>(thumb.width) / thumb.height, static_cast<double>(whole.width) / whole.height,
                    0.1)
            << thumb.width << "x" << thumb.height;
    }
}

// Every command refuses, with one message each, and writes nothing.
TEST_F(AwbmLarge, EmptyAndTooLargePicturesAreRefusedEverywhere) {
    const struct {
        const char* name;
        Bytes file;
        std::string message;
    } cases[] = {
        {"height 0, wider than a logo", Header(300, 0), logo::kAwbmEmptyText},
        {"width 0", Header(0, 200), logo::kAwbmEmptyText},
        {"65535x65535 claimed by a short file", Header(65535, 65535),
         "the AWBM picture is 65535x65535 pixels; at most " + std::to_string(logo::kAwbmMaxPixels) +
             " pixels can be read"},
    };
    for (const auto& c : cases) {
        Bytes file = c.file;
        file.resize(file.size() + 64, 0x11);
        const std::string in = Put("in.lay", file);
        const std::vector<std::vector<std::string>> commands = {
            {"convert", in, dir.File("out.bmp")},
            {"convert", in, dir.File("out.epa")},
            {"convert", "--to", "awbm256", in, dir.File("out2.lay")},
            {"thumbnail", in, dir.File("t.png")},
        };
        for (const auto& args : commands) {
            const ConverterResult r = RunConverter(args);
            EXPECT_EQ(r.status, 2) << c.name << " " << args[0];
            EXPECT_EQ(r.err, "quintrel-logo: " + in + ": " + c.message + "\n") << c.name;
        }
        EXPECT_EQ(dir.EntryCount(), 1u) << c.name;
    }
}

}  // namespace
