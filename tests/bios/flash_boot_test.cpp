// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road on an emulated chip, then the chip's own file booted in QEMU: the logo that
// quintrel-logo wrote is on the POST screen, and no checksum error. Skipped where flashrom,
// QEMU or the firmware is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "image_builder.h"
#include "post_logo.h"
#include "qemu_boot.h"
#include "support/converter_process.h"
#include "support/dummy_chip.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

TEST(FlashBoot, TheWrittenChipBootsWithTheNewLogo) {
    const fs::path board = fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware" / "i430vx-epa1.bin";
    if (const std::string missing = flashtest::FlashromMissing(); !missing.empty()) GTEST_SKIP() << missing;
    if (const std::string missing = QemuMissing(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
    if (!fs::exists(board)) GTEST_SKIP() << "no test firmware at " << board.string() << ": skipped";
    TempDir dir;
    flashtest::DummyChip chip(dir.File("chip.bin"), ReadBytes(board.string()));
    const std::string programmer = "--programmer=" + chip.Programmer();
    const Bytes logo = EpaGrid(ReadBytes(StarterLogo("Classic/sunrise.epa")), 10, 4);
    WriteBytes(dir.File("logo.epa"), logo);

    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"read", "-o", dir.File("old.bin"), programmer},
          {"replace", dir.File("old.bin"), dir.File("logo.epa"), "-o", dir.File("new.bin")},
          {"write", dir.File("new.bin"), "--expect", dir.File("old.bin"), "--yes", programmer}}) {
        const ConverterResult r = RunConverter(step);
        ASSERT_EQ(r.status, 0) << step[0] << ": " << r.err;
    }

    const BootScreen screen = BootToPost(chip.Path(), dir.Path().string());
    ASSERT_TRUE(screen.error.empty()) << screen.error;
    EXPECT_FALSE(screen.Shows("checksum error") && !screen.Shows("CMOS checksum error")) << screen.text;
    EXPECT_TRUE(screen.Shows("Award Modular BIOS")) << screen.text;
    EXPECT_EQ(WrongPostLogoPixels(screen.picture, logo), 0) << "of " << logo[0] * logo[1] * 112 << " logo pixels";
}

}  // namespace
