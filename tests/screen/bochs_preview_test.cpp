// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen picture against Bochs, whose VGA does what a VGA card does (line drawing
// from C0h, blinking): the images only Bochs boots with their own logos, and the others with
// logos that show each rule; the logo region of the emulator's screen, pixel for pixel at the
// VGA's 6 bits a colour. Skipped where Bochs, Xvfb or the firmware is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "bios/bochs_boot.h"
#include "rule_logos.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"
#include "support/converter_process.h"
#include "support/files.h"

namespace {

using namespace screentest;
using testsupport::ReadBytes;
using testsupport::TempDir;
namespace fs = std::filesystem;

struct Board {
    const char* image;
    bool slot1;
    Bytes (*logo)() = nullptr;  // nullptr: the board's own logo
    const char* extension = "";
    const char* name = "rules";  // of a case with a logo of ours
};

void PrintTo(const Board& b, std::ostream* os) {
    *os << b.image << (b.logo ? std::string(" with the logo ") + b.name : std::string());
}

Bytes Epa1Rules() { return RuleEpa1(); }
Bytes AwbmRules() { return RuleAwbm(160, 144, UniqueLevels()); }
Bytes AwbmScreenWide() { return RuleAwbm(639, 480, UniqueLevels()); }  // codes 4-7 and 12-15 on screen
Bytes AwbmWide() { return RuleAwbm(320, 240, UniqueLevels()); }        // every code on screen
Bytes Awbm256() { return RuleAwbm256(160, 144); }

// Wrong pixels of `expected`'s logo region in `shot`, the emulator's picture at dx, dy.
int Wrong(const screen::BootScreen& expected, const QImage& shot, int dx, int dy) {
    const screen::Area& a = expected.logo;
    if (dx + a.x + a.width > shot.width() || dy + a.y + a.height > shot.height()) return a.width * a.height;
    int wrong = 0;
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) {
            const logo::Rgb e = expected.picture.At(x, y);
            const QRgb s = shot.pixel(dx + x, dy + y);
            wrong += logo::Red(e) >> 2 != qRed(s) >> 2 || logo::Green(e) >> 2 != qGreen(s) >> 2 ||
                     logo::Blue(e) >> 2 != qBlue(s) >> 2;
        }
    return wrong;
}

class BochsPreview : public ::testing::TestWithParam<Board> {};

TEST_P(BochsPreview, TheLogoRegionIsTheBoardsPixelForPixel) {
    const Board& b = GetParam();
    if (const std::string missing = biostest::BochsMissing(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
    const fs::path image = fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware" / b.image;
    if (!fs::exists(image)) GTEST_SKIP() << "no test firmware at " << image.string() << ": skipped";
    TempDir dir;
    std::string booted = image.string();
    testsupport::Bytes logo;
    if (b.logo) {
        logo = b.logo();
        const std::string logoFile = dir.File(std::string("logo.") + b.extension);
        testsupport::WriteBytes(logoFile, logo);
        booted = dir.File("new.bin");
        const ConverterResult r = RunConverter({"replace", image.string(), logoFile, "-o", booted});
        ASSERT_EQ(r.status, 0) << r.err;
    } else {
        ASSERT_EQ(RunConverter({"extract", image.string(), "-o", dir.File("logo")}).status, 0);
        for (const auto& e : fs::directory_iterator(dir.File("logo"))) logo = ReadBytes(e.path().string());
    }
    const screen::BoardRules rules = screen::RulesForBios(ReadBytes(booted));
    const screen::Rendered rendered = screen::RenderLogoFile(logo.data(), logo.size(), rules);
    ASSERT_TRUE(rendered.screen) << rendered.error;

    // The window stands at the top left of the X screen, its picture below the tool bar.
    int best = -1;
    const biostest::BochsScreen booting = biostest::BochsBootUntil(
        booted, dir.path(), b.slot1 ? biostest::Chipset::I440bx : biostest::Chipset::I440fx, [&](const QImage& shot) {
            for (int dy = 24; dy <= 48 && best != 0; ++dy)
                for (int dx = 0; dx <= 8 && best != 0; ++dx) {
                    const int wrong = Wrong(*rendered.screen, shot, dx, dy);
                    if (best < 0 || wrong < best) best = wrong;
                }
            return best == 0;
        });
    ASSERT_NE(booting.error, "Bochs did not start");
    EXPECT_EQ(best, 0) << "of " << rendered.screen->logo.width * rendered.screen->logo.height
                       << " pixels of the logo region at best (rules: "
                       << screen::RulesForBios(ReadBytes(image.string())).board << ")";
}

INSTANTIATE_TEST_SUITE_P(Boards, BochsPreview,
                         ::testing::Values(Board{"award/atc7020bxii_7020s102.bin", true},
                                           Board{"award/ms6117_W617MS32.BIN", true}, Board{"award/vei8_r804.bin", true},
                                           Board{"award/686bx_6BX.F1", true},
                                           Board{"i430vx-epa1.bin", false, Epa1Rules, "epa"},
                                           Board{"ms5119-epa1.bin", false, Epa1Rules, "epa"},
                                           Board{"award/p55xb2_XB20721.BIN", false, AwbmRules, "lay"},
                                           Board{"award/vei8_r804.bin", true, AwbmScreenWide, "lay", "screenwide"},
                                           Board{"award/686bx_6BX.F1", true, AwbmWide, "lay", "wide"},
                                           Board{"award/vei8_r804.bin", true, Awbm256, "lay", "colors256"}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                             return fs::path(info.param.image).filename().string().substr(0, 6) +
                                    (info.param.logo ? std::string("_") + info.param.name : std::string("_own"));
                         });

}  // namespace
