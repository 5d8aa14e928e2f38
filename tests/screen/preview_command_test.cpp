// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo preview as a real process: the PNG of the screen, and bad input refused with
// a message and nothing written.
#include <gtest/gtest.h>

#include <QImage>

#include "rule_logos.h"
#include "screen/boot_screen.h"
#include "support/converter_process.h"
#include "support/files.h"

namespace {

using namespace screentest;
using testsupport::TempDir;
using testsupport::WriteBytes;

// Compares the command's PNG with the same logo rendered in this process. Both runs write s.png,
// and the two screens differ in size, so a picture left from the first run would fail the second.
TEST(PreviewCommand, WritesTheScreenOfEachFormat) {
    TempDir dir;
    WriteBytes(dir.File("a.epa"), RuleEpa1());
    WriteBytes(dir.File("b.lay"), RuleAwbm(136, 126, UniqueLevels()));
    struct Case {
        const char* logo;
        int width, height;
    };
    for (const Case c : {Case{"a.epa", 720, 400}, Case{"b.lay", 640, 480}}) {
        const ConverterResult r = RunConverter({"preview", dir.File(c.logo), "-o", dir.File("s.png")});
        ASSERT_EQ(r.status, 0) << r.err;
        // No --bios is given, so the command has to say that it used the common rules.
        EXPECT_NE(r.out.find("rules: common"), std::string::npos) << r.out;
        const QImage shot(QString::fromStdString(dir.File("s.png")));
        // Must stop the test before a pixel is read: a PNG that cannot be loaded gives a null
        // image of size 0x0.
        ASSERT_EQ(shot.size(), QSize(c.width, c.height)) << c.logo;
        const Bytes bytes = testsupport::ReadBytes(dir.File(c.logo));
        const screen::BootScreen s = *screen::RenderLogoFile(bytes.data(), bytes.size(), screen::CommonRules()).screen;
        const QRgb p = shot.pixel(s.logo.x + 8, s.logo.y + 8);
        EXPECT_EQ(logo::MakeRgb(qRed(p), qGreen(p), qBlue(p)), s.picture.At(s.logo.x + 8, s.logo.y + 8)) << c.logo;
    }
}

// s.png holds "old" before the first run and is read back after each one, so a command that opens
// its output before it has checked its input is caught.
TEST(PreviewCommand, BadInputGetsAMessageAndLeavesTheOutputAsItWas) {
    TempDir dir;
    WriteBytes(dir.File("a.epa"), RuleEpa1());
    WriteBytes(dir.File("text.txt"), std::string("not a logo"));
    WriteBytes(dir.File("s.png"), std::string("old"));
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case has one thing wrong and the rest usable. The same text file serves as a bad logo
    // and as a bad BIOS, and the two must be told apart by their messages.
    const Case cases[] = {
        {{"preview", dir.File("a.epa")}, "-o SCREEN.png"},
        {{"preview", "-o", dir.File("s.png")}, "exactly one LOGO"},
        {{"preview", dir.File("missing.epa"), "-o", dir.File("s.png")}, "cannot be read"},
        {{"preview", dir.File("text.txt"), "-o", dir.File("s.png")}, "not an EPA 1.0 or EPA 2.0 logo"},
        {{"preview", dir.File("a.epa"), "--bios", dir.File("text.txt"), "-o", dir.File("s.png")}, "not an Award BIOS"},
        {{"preview", dir.File("a.epa"), "--bios"}, "--bios needs"},
        {{"preview", dir.File("a.epa"), "--size", "2", "-o", dir.File("s.png")}, "unknown option"},
    };
    for (const Case& c : cases) {
        const ConverterResult r = RunConverter(c.args);
        // Wrong usage and unreadable input share exit status 2; the part of the message looked for
        // tells which check refused.
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(testsupport::ReadAll(dir.File("s.png")), "old") << c.says;
    }
}

}  // namespace
