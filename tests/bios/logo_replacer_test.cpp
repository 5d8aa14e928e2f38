// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a logo into Award images made here (and into the real ones, where they are there):
// what must change does, everything else stays as it was, and what cannot be done is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "bios/logo_replacer.h"
#include "image_builder.h"

namespace {

using namespace biostest;

Bytes FullLogo() { return ReadBytes(StarterLogo("Classic/quintrel.epa")); }
Bytes AwbmLogo() { return ReadBytes(StarterLogo("Classic/sunset.lay")); }
Bytes OtherEpa() { return ReadBytes(StarterLogo("Classic/sunrise.epa")); }

AwardImage Board(const Bytes& logoModule, std::size_t size = 128u << 10) {
    AwardImage image;
    image.size = size;
    image.modules = {Lh5Module("original.tmp", CodeLike(60000, 1), kSystemType), logoModule,
                     Lh5Module("awardext.rom", CodeLike(6000, 2), 0x4100),
                     Lh5Module("c:\\tools\\ncr.rom", CodeLike(8000, 3), 0x4086)};
    return image;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
}

// The new image against the old, by the layout's rules, independently of the replacer.
void ExpectReplaced(const Bytes& before, const Bytes& after, const Bytes& logo, const std::string& logoName) {
    ASSERT_EQ(after.size(), before.size());
    const auto was = bios::ScanModules(before);
    const auto is = bios::ScanModules(after);
    ASSERT_EQ(is.size(), was.size());
    const std::size_t block = before.size() - 0x6000, blockSum = before.size() - 0x4001;
    for (std::size_t i = 0; i < is.size(); ++i) {
        SCOPED_TRACE(was[i].name);
        EXPECT_EQ(is[i].name, was[i].name);
        EXPECT_EQ(is[i].method, was[i].method);
        EXPECT_EQ(Slice(after, is[i].offset + 15, is[i].offset + 21),
                  Slice(before, was[i].offset + 15, was[i].offset + 21))
            << "type, attributes and level";
        const bios::Decompressed d = bios::Decompress(after, is[i]);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.bytes, was[i].name == logoName ? logo : bios::Decompress(before, was[i]).bytes);
        if (i > 0) {
            const std::size_t fill = was[i].offset - (was[i - 1].offset + was[i - 1].totalLength);
            EXPECT_EQ(is[i].offset - (is[i - 1].offset + is[i - 1].totalLength), fill) << "filler before";
        }
    }
    const std::size_t systemEnd = is[0].offset + is[0].totalLength;
    EXPECT_EQ(after[systemEnd], 0);
    EXPECT_EQ(after[systemEnd + 1], bios::Sum8(after.data(), systemEnd + 1)) << "the system BIOS checksum";
    const std::size_t rowEnd = is.back().offset + is.back().totalLength + 1;
    EXPECT_EQ(after[rowEnd - 1], 0);
    for (std::size_t at = rowEnd; at < block; ++at) ASSERT_EQ(after[at], 0xFF) << "free space at " << at;
    for (std::size_t at = block; at < after.size(); ++at) {
        const bool checksum = at == blockSum || at == blockSum - 1;
        ASSERT_TRUE(checksum || after[at] == before[at]) << "uncompressed byte " << at;
    }
    EXPECT_EQ(after[blockSum], bios::Sum8(after.data() + block, blockSum - block))
        << "the decompression block checksum";
    const bool areaBefore = before[blockSum - 1] == bios::Sum8(before.data(), blockSum - 1);
    const bool areaAfter = after[blockSum - 1] == bios::Sum8(after.data(), blockSum - 1);
    EXPECT_EQ(areaAfter, areaBefore) << "the image checksum";
}

TEST(LogoReplacer, PutsTheLogoInAndKeepsEverythingElse) {
    const Bytes full = FullLogo(), awbm = AwbmLogo();
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(awbm.empty());
    const Bytes level2 = ArchiveModules(Members("logo-l2.lzh")).at(0);        // awardepa.epa
    const Bytes storedAwbm = ArchiveModules(Members("stored-l1.lzh")).at(0);  // AwardBmp.bmp, -lh0-
    struct Case {
        const char* what;
        AwardImage image;
        std::string logoName;
        Bytes logo;
    };
    AwardImage noAreaSum = Board(Lh5Module("AWARDEPA.BIN", EpaGrid(full, 17, 6), kLogoType));
    noAreaSum.areaChecksum = false;
    const Case cases[] = {
        {"17x6 logo replaced by 17x9", Board(Lh5Module("AWARDEPA.BIN", EpaGrid(full, 17, 6), kLogoType)),
         "AWARDEPA.BIN", full},
        {"17x9 logo replaced by a smaller grid", Board(Lh5Module("AWARDEPA.BIN", full, kLogoType)), "AWARDEPA.BIN",
         EpaGrid(OtherEpa(), 10, 4)},
        {"no image checksum", noAreaSum, "AWARDEPA.BIN", full},
        {"256 KB image", Board(Lh5Module("AWARDEPA.BIN", OtherEpa(), kLogoType), 256u << 10), "AWARDEPA.BIN", full},
        {"AWBM logo", Board(Lh5Module("AwardBmp.bmp", awbm, kLogoType)), "AwardBmp.bmp", AwbmLogo()},
        {"level 2 header", Board(level2), "awardepa.epa", EpaGrid(full, 17, 2)},
        {"stored module stays stored", Board(storedAwbm), "AwardBmp.bmp", awbm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = c.image.Build();
        const bios::Replaced r = bios::ReplaceLogo(before, c.logo);
        ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
        EXPECT_EQ(r.moduleName, c.logoName);
        ExpectReplaced(before, r.image, c.logo, c.logoName);
    }
}

TEST(LogoReplacer, Level2HeaderKeepsItsOwnCrcGood) {
    const Bytes level2 = ArchiveModules(Members("logo-l2.lzh")).at(0);
    const bios::Replaced r = bios::ReplaceLogo(Board(level2).Build(), FullLogo());
    ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
    const bios::Module m = bios::ScanModules(r.image).at(1);
    Bytes header = Slice(r.image, m.offset, m.offset + m.headerSize);
    // The extended header 0x00 holds the CRC of the whole header with itself zeroed.
    std::size_t at = 26, next = header[24] | header[25] << 8;
    std::size_t crcAt = 0;
    while (next != 0 && at + next <= header.size()) {
        if (header[at] == 0x00) crcAt = at + 1;
        at += next;
        next = header[at - 2] | header[at - 1] << 8;
    }
    ASSERT_NE(crcAt, 0u) << "the fixture has a header CRC";
    const std::uint16_t stored = static_cast<std::uint16_t>(header[crcAt] | header[crcAt + 1] << 8);
    header[crcAt] = header[crcAt + 1] = 0;
    EXPECT_EQ(stored, bios::Crc16(header.data(), header.size()));
}

// A level 0 header with a one-letter name is 25 bytes: shorter than a level 2 one, and still whole.
TEST(LogoReplacer, ShortLevel0HeaderIsRewritten) {
    Bytes m = Lh5Module("L", EpaGrid(FullLogo(), 17, 6), kLogoType);
    m.erase(m.begin() + 25, m.begin() + 28);  // no operating system byte, no extended headers
    m[20] = 0;
    m[0] = 23;
    m[1] = bios::Sum8(m.data() + 2, 23);
    const bios::Replaced r = bios::ReplaceLogo(Board(m).Build(), FullLogo());
    ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
    const bios::Module written = bios::ScanModules(r.image).at(1);
    EXPECT_EQ(written.headerLevel, 0);
    EXPECT_EQ(written.name, "L");
    EXPECT_EQ(bios::Decompress(r.image, written).bytes, FullLogo());
}

TEST(LogoReplacer, ALogoOfTheOtherFormatIsRefusedNamingBoth) {
    const Bytes epaImage = Board(Lh5Module("AWARDEPA.BIN", FullLogo(), kLogoType)).Build();
    const Bytes awbmImage = Board(Lh5Module("qdi.bmp", AwbmLogo(), kLogoType)).Build();
    struct Case {
        const char* what;
        const Bytes& image;
        Bytes logo;
        const char* text;
    };
    const Case cases[] = {
        {"AWBM into EPA 1.0", epaImage, AwbmLogo(), "is EPA 1.0, the logo given is an EPA 2.0 (AWBM) logo"},
        {"EPA 1.0 into AWBM", awbmImage, FullLogo(), "is EPA 2.0, the logo given is an EPA 1.0 logo"},
        {"no logo at all", epaImage, CodeLike(3000, 4), "neither an EPA 1.0 nor an EPA 2.0 (AWBM) logo"},
        {"EPA 1.0 with a bad trailer", epaImage,
         [] {
             Bytes b = FullLogo();
             b[b.size() - 70] = 0;
             return b;
         }(),
         "neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bios::Replaced r = bios::ReplaceLogo(c.image, c.logo);
        EXPECT_EQ(r.status, bios::ReplaceStatus::WrongFormat);
        EXPECT_NE(r.message.find(c.text), std::string::npos) << r.message;
        EXPECT_TRUE(r.image.empty());
    }
}

// An image whose row of modules ends exactly at the decompression block.
Bytes WithoutFreeSpace(const Bytes& logo) {
    AwardImage image = Board(Lh5Module("AWARDEPA.BIN", logo, kLogoType));
    const std::size_t free = image.BlockStart() - bios::ReadAwardLayout(image.Build()).freeStart;
    const std::size_t overhead = StoredModule("fill.bin", Bytes{}).size() + 1;  // its header and the 00 after it
    image.modules.push_back(StoredModule("fill.bin", Bytes(free - overhead, 0x5A)));
    return image.Build();
}

TEST(LogoReplacer, WithoutFreeSpaceOnlyALogoNoLargerFits) {
    const Bytes small = EpaGrid(FullLogo(), 17, 6);
    const Bytes image = WithoutFreeSpace(small);
    const bios::AwardLayout layout = bios::ReadAwardLayout(image);
    ASSERT_TRUE(layout.ok()) << layout.error;
    ASSERT_EQ(layout.freeStart, layout.freeEnd);

    const bios::Replaced same = bios::ReplaceLogo(image, small);
    ASSERT_EQ(same.status, bios::ReplaceStatus::Done) << same.message;
    EXPECT_EQ(same.image, image);
    EXPECT_EQ(same.freeBytes, 0u);

    const bios::Replaced larger = bios::ReplaceLogo(image, FullLogo());
    EXPECT_EQ(larger.status, bios::ReplaceStatus::Refused);
    EXPECT_NE(larger.message.find("does not fit"), std::string::npos) << larger.message;
    EXPECT_NE(larger.message.find("0 bytes of free space"), std::string::npos) << larger.message;
    EXPECT_TRUE(larger.image.empty());
}

TEST(LogoReplacer, CutHostileAndUnknownImagesAreRefused) {
    const AwardImage board = Board(Lh5Module("AWARDEPA.BIN", FullLogo(), kLogoType));
    const Bytes good = board.Build();
    const auto modules = bios::ScanModules(good);
    const std::size_t block = good.size() - 0x6000;
    // Changes that keep the checksums good, so that only the change itself is judged.
    auto resum = [&](Bytes b) {
        const std::size_t sum = b.size() - 0x4001;
        b[sum - 1] = bios::Sum8(b.data(), sum - 1);
        b[sum] = bios::Sum8(b.data() + block, sum - block);
        return b;
    };
    auto header = [&](std::size_t module, std::size_t at, std::uint32_t value) {
        Bytes b = good;
        const std::size_t o = modules[module].offset;
        Put32At(b, o + at, value);
        b[o + 1] = bios::Sum8(b.data() + o + 2, b[o]);
        return resum(b);
    };
    AwardImage shifted = board;
    shifted.lead = 16;
    AwardImage noLogo = board;
    noLogo.modules.erase(noLogo.modules.begin() + 1);
    AwardImage manyHuge = board;
    for (int i = 0; i < 40; ++i) manyHuge.modules.push_back(StoredModule("x", Bytes(8, 0)));

    struct Case {
        const char* what;
        Bytes image;
        const char* text;
    };
    const Case cases[] = {
        {"cut", Slice(good, 0, 100000), "not a 128 or 256 KB image"},
        {"64 KB", Slice(good, 0, 65536), "not a 128 or 256 KB image"},
        {"decompression block checksum wrong",
         [&] {
             Bytes b = good;
             ++b[block + 10];
             return b;
         }(),
         "no decompression block"},
        {"data between the last module and the free space",
         [&] {
             Bytes b = good;
             b[bios::ReadAwardLayout(good).freeStart + 12] = 0x55;
             return resum(b);
         }(),
         "lie between the last module and the free space"},
        {"first module not at 0", shifted.Build(), "not at 0"},
        {"packed size past the end", header(1, 7, 0x7FFFFFF0u), "runs into the decompression block"},
        {"huge original size", header(2, 11, 0xFFFFFFF0u), "claim more than"},
        {"compressed data broken",
         [&] {
             Bytes b = good;
             b[modules[2].dataOffset() + 40] ^= 0x10;
             return resum(b);
         }(),
         "cannot be decompressed"},
        {"no logo module", noLogo.Build(), "no EPA 1.0 or EPA 2.0 logo module"},
        {"many modules claiming much",
         [&] {
             Bytes b = manyHuge.Build();
             for (const bios::Module& m : bios::ScanModules(b)) {
                 if (m.name != "x") continue;
                 Put32At(b, m.offset + 11, 1u << 20);
                 b[m.offset + 1] = bios::Sum8(b.data() + m.offset + 2, b[m.offset]);
             }
             return resum(b);
         }(),
         "claim more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bios::Replaced r = bios::ReplaceLogo(c.image, FullLogo());
        EXPECT_EQ(r.status, bios::ReplaceStatus::Refused);
        EXPECT_NE(r.message.find(c.text), std::string::npos) << r.message;
        EXPECT_TRUE(r.image.empty());
    }
}

// The two real boards: one checks a sum over the whole compressed area, the other does not.
TEST(LogoReplacer, RealImages) {
    const std::filesystem::path folder = QUINTREL_SOURCE_DIR "/../shared/firmware";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no test firmware at " << folder.string();
    struct Board {
        const char* file;
        const char* logoModule;
        bool areaChecksum;
    };
    for (const Board& b :
         {Board{"i430vx-epa1.bin", "AWARDEPA.BIN", false}, Board{"ms5119-epa1.bin", "MSI.EPA", true}}) {
        SCOPED_TRACE(b.file);
        const Bytes image = ReadBytes((folder / b.file).string());
        ASSERT_EQ(image.size(), 128u << 10);
        EXPECT_EQ(bios::ReadAwardLayout(image).areaChecksum, b.areaChecksum);
        for (const Bytes& logo : {FullLogo(), EpaGrid(OtherEpa(), 17, 2)}) {
            const bios::Replaced r = bios::ReplaceLogo(image, logo);
            ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
            EXPECT_EQ(r.moduleName, b.logoModule);
            ExpectReplaced(image, r.image, logo, b.logoModule);
        }
    }
}

}  // namespace
