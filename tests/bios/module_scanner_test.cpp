// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "bios/logo_modules.h"
#include "bios/module_scanner.h"
#include "image_builder.h"

namespace {

using namespace biostest;

struct Expected {
    const char* name;
    int level;
    const char* method;
    const char* original;  // the file it decompresses to; nullptr: only its size is known
    bios::Content content;
};

TEST(ModuleScanner, FindsEveryModuleOfRealArchivesInAnImage) {
    const Bytes image = TestImage();
    const std::vector<bios::Module> modules = bios::ScanModules(image);
    // In the order in which TestImage puts them: four from logos-l1.lzh, then one each from
    // logo-l2.lzh and stored-l1.lzh. The checks after the loop rely on the logos at 1 and 3.
    const Expected expected[] = {
        {"original.tmp", 1, "-lh5-", nullptr, bios::Content::Other},
        {"AWARDEPA.BIN", 1, "-lh5-", "Classic/quintrel.epa", bios::Content::Epa1Logo},
        {"code.bmp", 1, "-lh5-", nullptr, bios::Content::Other},
        {"AwardBmp.bmp", 1, "-lh5-", "Classic/sunset.lay", bios::Content::Epa2Logo},
        {"awardepa.epa", 2, "-lh5-", "Classic/quintrel.epa", bios::Content::Epa1Logo},
        {"AwardBmp.bmp", 1, "-lh0-", "Classic/sunset.lay", bios::Content::Epa2Logo},
    };
    // The count is exact, so the "-lh5-" in the filler text must not be listed as a module.
    ASSERT_EQ(modules.size(), std::size(expected));
    // The 0xFF filler, the 25 characters of the text and the 0x90 filler come before the first
    // header, which puts it at 1025.
    EXPECT_EQ(modules[0].offset, 700u + 25u + 300u);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const bios::Module& m = modules[i];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.name, expected[i].name);
        EXPECT_EQ(m.headerLevel, expected[i].level);
        EXPECT_EQ(m.method, expected[i].method);
        EXPECT_FALSE(m.cut);
        EXPECT_EQ(m.totalLength, m.headerSize + m.compressedSize);
        if (i > 0) {
            // Modules come in image order and don't overlap. The filler between the archives
            // leaves gaps, so the offsets need not be equal.
            EXPECT_GE(m.offset, modules[i - 1].offset + modules[i - 1].totalLength);
        }
        const bios::Decompressed d = bios::Decompress(image, m);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.bytes.size(), m.originalSize);
        if (expected[i].original) {
            EXPECT_EQ(d.bytes, ReadBytes(StarterLogo(expected[i].original)));
        }
        EXPECT_EQ(bios::DescribeContent(d.bytes).kind, expected[i].content);
    }
    EXPECT_EQ(bios::DescribeContent(bios::Decompress(image, modules[1]).bytes).text, "EPA 1.0 logo, 17x9 cells");
    EXPECT_EQ(bios::DescribeContent(bios::Decompress(image, modules[3]).bytes).text,
              "EPA 2.0 logo, 136x126 pixels, 16 colours");
}

TEST(ModuleScanner, ReadsHandMadeHeadersAndSkipsBrokenOnes) {
    const Bytes rom(300, 0xC3);
    Bytes image(64, 0xFF);
    // Two extended headers of 5 bytes make the size field 300 + 10 = 310. The scanner must take
    // those 10 off again to get the 300 checked below.
    Append(image, StoredModule("c:\\tools\\ncr40302.rom", rom, 2));
    Bytes bad = StoredModule("bad.bin", rom);
    // XOR with a nonzero value gives a wrong byte whatever the right sum is. The scan must go on
    // behind this module and still find the last one.
    bad[1] ^= 0x55;  // header checksum no longer matches
    Append(image, bad);
    Bytes level5 = StoredModule("level5.bin", rom);
    level5[20] = 5;  // no such header level
    Append(image, level5);
    // The smallest module StoredModule makes, 22 + 0 + 2 + 1 + 2 = 27 bytes. Having no name and no
    // data is not an error.
    Append(image, StoredModule("", Bytes{}));

    const auto modules = bios::ScanModules(image);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].offset, 64u);
    EXPECT_EQ(modules[0].name, "c:\\tools\\ncr40302.rom");
    EXPECT_EQ(modules[0].compressedSize, 300u);  // the extended headers are not data
    EXPECT_EQ(modules[0].attributes, 0x20);
    EXPECT_EQ(bios::Decompress(image, modules[0]).bytes, rom);
    EXPECT_EQ(modules[1].name, "");
    EXPECT_TRUE(bios::Decompress(image, modules[1]).ok());
}

TEST(ModuleScanner, CutImagesAndHostileSizesGiveReasonsNotBytes) {
    const Bytes whole = TestImage();
    const auto modules = bios::ScanModules(whole);
    const bios::Module& last = modules.back();

    // Ends 100 bytes into the last module's data. The header is whole, so the module is still
    // listed, but marked as cut, and decompressing it gives an error.
    Bytes cut(whole.begin(), whole.begin() + static_cast<long>(last.dataOffset() + 100));
    auto found = bios::ScanModules(cut);
    ASSERT_EQ(found.size(), modules.size());
    EXPECT_TRUE(found.back().cut);
    EXPECT_NE(bios::Decompress(cut, found.back()).error.find("past the end"), std::string::npos);

    // Ends 10 bytes into the last header, too early for it to be read, so that module is not
    // listed at all.
    Bytes inHeader(whole.begin(), whole.begin() + static_cast<long>(last.offset + 10));
    EXPECT_EQ(bios::ScanModules(inHeader).size(), modules.size() - 1);

    struct Case {
        const char* what;
        std::size_t at;  // offset in the stored module
        std::uint32_t value;
        const char* reason;
    };
    const Bytes data(2000, 0x41);
    // In a stored module the packed size is at 7 and the original size at 11. The data are 2000
    // bytes, so 2001 is the smallest claim they can't meet.
    const Case cases[] = {
        {"original size beyond the bound", 11, 0xFFFFFFFFu, "more than"},
        {"original size beyond the data", 11, 2001, "end after"},
        {"packed size beyond the image", 7, 0x7FFFFFF0u, "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes m = StoredModule("x.bin", data);
        Put32(m, c.at, c.value);
        unsigned sum = 0;
        // For x.bin the header is 22 + 5 + 5 = 32 bytes and m[0] is 30, so bytes 2 to 31 are
        // summed. With a stale checksum the scanner would list no module and the size would not be
        // tested.
        for (std::size_t i = 2; i < std::size_t{m[0]} + 2; ++i) sum += m[i];
        m[1] = static_cast<std::uint8_t>(sum);
        const auto ms = bios::ScanModules(m);
        ASSERT_EQ(ms.size(), 1u);
        const bios::Decompressed d = bios::Decompress(m, ms[0]);
        EXPECT_FALSE(d.ok());
        EXPECT_TRUE(d.bytes.empty());
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    }

    Bytes flipped = whole;
    // A single wrong bit in the packed data of AWARDEPA.BIN must end in an error and not in a
    // slightly different logo.
    flipped[modules[1].dataOffset() + 50] ^= 0x01;
    EXPECT_FALSE(bios::Decompress(flipped, modules[1]).ok());

    // An image of nothing but tiny modules lists no more than the bound.
    Bytes many;
    // The <= makes one module more than the bound, so the scan must leave one out.
    for (std::size_t i = 0; i <= bios::kMaxModules; ++i) Append(many, StoredModule("", Bytes{}));
    EXPECT_EQ(bios::ScanModules(many).size(), bios::kMaxModules);

    EXPECT_TRUE(bios::ScanModules(nullptr, 0).empty());
    // The fixed part of a header is 22 bytes, up to the name's length at byte 21, so 21 bytes
    // can't hold one.
    EXPECT_TRUE(bios::ScanModules(Bytes(21, 0)).empty());
}

TEST(ModuleScanner, Crc16IsTheArchiveCrc) {
    const std::string text = "123456789";
    // 0xBB3D is the well-known check value of CRC-16/ARC for these nine digits. Another start
    // value or bit order gives a different result.
    EXPECT_EQ(bios::Crc16(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0xBB3D);
}

// The firmware of two real boards, where it is there.
TEST(ModuleScanner, RealBiosImages) {
    const std::filesystem::path folder = QUINTREL_SOURCE_DIR "/../shared/firmware";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no test firmware at " << folder.string();
    struct Board {
        const char* file;
        const char* logoModule;
        // The height of the logo in cells, as DescribeContent reports it for EPA 1.0.
        int rows;
    };
    for (const Board& b : {Board{"i430vx-epa1.bin", "AWARDEPA.BIN", 6}, Board{"ms5119-epa1.bin", "MSI.EPA", 9}}) {
        SCOPED_TRACE(b.file);
        const Bytes image = ReadBytes((folder / b.file).string());
        // Ends the whole test, so with the first file missing the second board is not checked
        // either.
        if (image.empty()) GTEST_SKIP() << "missing " << b.file;
        std::vector<bios::ModuleContent> contents;
        for (const bios::Module& m : bios::ScanModules(image)) {
            const bios::Decompressed d = bios::Decompress(image, m);
            ASSERT_TRUE(d.ok()) << m.name << ": " << d.error;
            contents.push_back(bios::DescribeContent(d.bytes));
            if (m.name == b.logoModule) {
                EXPECT_EQ(contents.back().kind, bios::Content::Epa1Logo);
                EXPECT_EQ(contents.back().height, b.rows);
            }
        }
        ASSERT_EQ(contents.size(), 4u);
        // LogoFormat gets the contents of the whole image, made from the bytes alone, so it must
        // find the format without the module names.
        EXPECT_EQ(bios::LogoFormat(contents), "EPA 1.0");
    }
}

}  // namespace
