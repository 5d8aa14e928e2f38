// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware of two real boards with logos of ours put in by quintrel-logo, booted in QEMU:
// each logo on the POST screen, pixel for pixel, where the board's own logo is, and no
// checksum error. Skipped where QEMU or the firmware is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "bios/logo_modules.h"
#include "image_builder.h"
#include "post_logo.h"
#include "qemu_boot.h"
#include "support/converter_process.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

std::string SkipReason(const std::string& board) {
    if (const std::string missing = QemuMissing(); !missing.empty()) return missing + ": boot test skipped";
    if (!fs::exists(Firmware() / board))
        return "no test firmware at " + (Firmware() / board).string() + ": boot test skipped";
    return "";
}

Bytes OwnLogo(const Bytes& image) {
    for (const bios::RowEntry& e : bios::ReadAwardLayout(image).row) {
        const bios::Decompressed d = bios::Decompress(image, e.module);
        if (d.ok() && bios::DescribeContent(d.bytes).kind == bios::Content::Epa1Logo) return d.bytes;
    }
    return {};
}

struct Boot {
    const char* board;
    const char* logo;  // a starter logo, or nullptr for the board's own
    int columns, rows;
};

void PrintTo(const Boot& b, std::ostream* os) {
    *os << b.board << " with " << (b.logo ? b.logo : "its own logo") << " (" << b.columns << "x" << b.rows << ")";
}

class BootTest : public ::testing::TestWithParam<Boot> {
protected:
    TempDir dir;
};

TEST_P(BootTest, TheLogoIsOnThePostScreen) {
    const Boot& b = GetParam();
    if (const std::string skip = SkipReason(b.board); !skip.empty()) GTEST_SKIP() << skip;
    const std::string original = (Firmware() / b.board).string();
    std::string booted = original;
    Bytes logo = OwnLogo(ReadBytes(original));
    if (b.logo != nullptr) {
        logo = EpaGrid(ReadBytes(StarterLogo(b.logo)), b.columns, b.rows);
        WriteBytes(dir.File("logo.epa"), logo);
        booted = dir.File("new.bin");
        const ConverterResult r = RunConverter({"replace", original, dir.File("logo.epa"), "-o", booted});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    ASSERT_FALSE(logo.empty());

    const BootScreen screen = BootToPost(booted, dir.Path().string());
    ASSERT_TRUE(screen.error.empty()) << screen.error;
    EXPECT_FALSE(screen.Shows("checksum error") && !screen.Shows("CMOS checksum error")) << screen.text;
    EXPECT_TRUE(screen.Shows("Award Modular BIOS")) << screen.text;
    EXPECT_TRUE(screen.Shows("Press F1")) << screen.text;
    EXPECT_EQ(WrongPostLogoPixels(screen.picture, logo), 0) << "of " << logo[0] * logo[1] * 112 << " logo pixels";
}

INSTANTIATE_TEST_SUITE_P(Boards, BootTest,
                         ::testing::Values(Boot{"i430vx-epa1.bin", nullptr, 17, 6},
                                           Boot{"ms5119-epa1.bin", nullptr, 17, 9},
                                           Boot{"i430vx-epa1.bin", "Classic/quintrel.epa", 17, 9},
                                           Boot{"ms5119-epa1.bin", "Classic/quintrel.epa", 17, 9},
                                           Boot{"i430vx-epa1.bin", "Classic/sunrise.epa", 10, 4},
                                           Boot{"ms5119-epa1.bin", "Classic/sunrise.epa", 17, 2}),
                         [](const ::testing::TestParamInfo<Boot>& info) {
                             std::string name =
                                 std::string(info.param.board).substr(0, 6) + "_" + (info.param.logo ? "ours" : "own") +
                                 std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
                             return name;
                         });

// What the boot test looks for is there to be seen: a changed logo byte without its checksums
// made good stops the board in its boot block.
TEST(BootTest, AChangeWithoutItsChecksumsStopsTheBoot) {
    if (const std::string skip = SkipReason("ms5119-epa1.bin"); !skip.empty()) GTEST_SKIP() << skip;
    TempDir dir;
    Bytes image = ReadBytes((Firmware() / "ms5119-epa1.bin").string());
    const auto modules = bios::ScanModules(image);
    ASSERT_GE(modules.size(), 3u);
    ++image[modules[2].dataOffset() + 100];
    WriteBytes(dir.File("changed.bin"), image);
    const BootScreen screen = BootToPost(dir.File("changed.bin"), dir.Path().string());
    ASSERT_TRUE(screen.error.empty()) << screen.error;
    EXPECT_TRUE(screen.Shows("BIOS ROM checksum error")) << screen.text;
}

}  // namespace
