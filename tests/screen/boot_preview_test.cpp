// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen picture against the real board: logos that show each rule put into the
// firmware by quintrel-logo, booted in QEMU, and the logo region of its screen compared with
// the picture, pixel for pixel at the VGA's 6 bits a colour. Skipped where QEMU or the
// firmware is missing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "bios/qemu_boot.h"
#include "rule_logos.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"
#include "support/converter_process.h"
#include "support/files.h"

namespace {

using namespace screentest;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

struct Boot {
    const char* board;
    const char* name;
    Bytes (*logo)();  // nullptr: the board's own logo
    const char* extension;
};

void PrintTo(const Boot& b, std::ostream* os) { *os << b.board << " with " << b.name; }

Bytes Epa1Rules() { return RuleEpa1(); }
Bytes AwbmFull() { return RuleAwbm(160, 144, UniqueLevels()); }
Bytes AwbmLogoSize() { return RuleAwbm(136, 126, UniqueLevels()); }
// Wider and taller than the screen leaves it (the widest that is still a logo, not a
// full-screen picture), and 256 colours.
Bytes AwbmScreenWide() { return RuleAwbm(639, 480, UniqueLevels()); }
Bytes Awbm256() { return RuleAwbm256(160, 144); }

bool SameAtSixBits(logo::Rgb screen, QRgb shot) {
    return logo::Red(screen) >> 2 == qRed(shot) >> 2 && logo::Green(screen) >> 2 == qGreen(shot) >> 2 &&
           logo::Blue(screen) >> 2 == qBlue(shot) >> 2;
}

// QEMU's standard VGA fills the rows above about 102 of this 640×480 mode with white all
// across (Bochs shows them as the board draws them): such rows are left out.
bool QemuWhiteRow(const QImage& shot, int y) {
    for (int x = 0; x < shot.width(); x += 4)
        if ((shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

struct Comparison {
    int wrong = 0;
    int rows = 0;  // rows compared
};

Comparison Compare(const screen::BootScreen& expected, const QImage& shot) {
    Comparison c;
    const screen::Area& a = expected.logo;
    for (int y = a.y; y < a.y + a.height; ++y) {
        if (QemuWhiteRow(shot, y)) continue;
        ++c.rows;
        for (int x = a.x; x < a.x + a.width; ++x)
            if (!SameAtSixBits(expected.picture.At(x, y), shot.pixel(x, y))) ++c.wrong;
    }
    return c;
}

class BootPreview : public ::testing::TestWithParam<Boot> {};

TEST_P(BootPreview, TheLogoRegionIsTheBoardsPixelForPixel) {
    const Boot& b = GetParam();
    if (const std::string missing = biostest::QemuMissing(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
    const fs::path original = Firmware() / b.board;
    if (!fs::exists(original)) GTEST_SKIP() << "no test firmware at " << original.string() << ": skipped";
    TempDir dir;
    std::string image = original.string();
    Bytes logo;
    if (b.logo != nullptr) {
        logo = b.logo();
        const std::string logoFile = dir.File(std::string("logo.") + b.extension);
        WriteBytes(logoFile, logo);
        image = dir.File("new.bin");
        const ConverterResult r = RunConverter({"replace", original.string(), logoFile, "-o", image});
        ASSERT_EQ(r.status, 0) << r.err;
    } else {
        ASSERT_EQ(RunConverter({"extract", image, "-o", dir.File("own")}).status, 0);
        for (const auto& e : fs::directory_iterator(dir.File("own"))) logo = ReadBytes(e.path().string());
    }
    // The board's rules, with QEMU's VGA where it is not a VGA card's: its line-drawing range
    // begins at B0h, and attribute bit 7 brightens the background.
    screen::BoardRules rules = screen::RulesForBios(ReadBytes(image));
    rules.lineDrawingFirst = 0xB0;
    rules.blink = false;
    const screen::Rendered rendered = screen::RenderLogoFile(logo.data(), logo.size(), rules);
    ASSERT_TRUE(rendered.screen) << rendered.error;
    const screen::BootScreen& expected = *rendered.screen;

    biostest::Qemu qemu(image, dir.path());
    ASSERT_TRUE(qemu.Started());
    // The logo stands from about 2 s on; it is taken as soon as it matches.
    QElapsedTimer timer;
    timer.start();
    Comparison last{-1, 0};
    QImage shot;
    while (timer.elapsed() < 45000) {
        QThread::msleep(500);
        ASSERT_TRUE(qemu.Command("screendump shot.ppm"));
        if (!shot.load(QString::fromStdString(dir.File("shot.ppm")), "PPM")) continue;
        if (shot.width() != expected.picture.width || shot.height() != expected.picture.height) continue;
        last = Compare(expected, shot);
        if (last.wrong == 0 && last.rows > 0) break;
    }
    EXPECT_EQ(last.wrong, 0) << "of " << expected.logo.width * last.rows << " pixels in " << last.rows
                             << " rows of the logo region (rules: " << rules.board << ")";
    EXPECT_GE(last.rows, 40) << "rows of the logo region compared";
}

INSTANTIATE_TEST_SUITE_P(Boards, BootPreview,
                         ::testing::Values(Boot{"i430vx-epa1.bin", "rules", Epa1Rules, "epa"},
                                           Boot{"ms5119-epa1.bin", "rules", Epa1Rules, "epa"},
                                           Boot{"award/p65up5_ND6I0218.AWD", "own", nullptr, ""},
                                           Boot{"award/p55xb2_XB20721.BIN", "full", AwbmFull, "lay"},
                                           Boot{"award/p55xb2_XB20721.BIN", "logosize", AwbmLogoSize, "lay"},
                                           Boot{"award/p55xb2_XB20721.BIN", "screenwide", AwbmScreenWide, "lay"},
                                           Boot{"award/p55xb2_XB20721.BIN", "colors256", Awbm256, "lay"}),
                         [](const ::testing::TestParamInfo<Boot>& info) {
                             std::string board = fs::path(info.param.board).filename().string().substr(0, 6);
                             return board + "_" + info.param.name;
                         });

}  // namespace
