// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a logo into Award images made here (and into the real ones, where they are there):
// what must change does, everything else stays as it was, and what cannot be done is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "bios/logo_replacer.h"
#include "image_builder.h"
#include "logo/epa2.h"
#include "logo/picture.h"

namespace {

using namespace biostest;

// This logo is 17 cells wide and 9 high. The tests use it as the large EPA 1.0 logo, against
// EpaGrid versions with fewer rows.
Bytes FullLogo() { return ReadBytes(StarterLogo("Classic/quintrel.epa")); }
Bytes AwbmLogo() { return ReadBytes(StarterLogo("Classic/sunset.lay")); }
Bytes OtherEpa() { return ReadBytes(StarterLogo("Classic/sunrise.epa")); }

// The order of the modules matters to the tests: the system module comes first and the logo module
// second, so a test finds the logo with ScanModules(...).at(1) or takes it out with erase(begin()
// + 1). Two modules follow it, so a logo of another compressed size has something to move.
AwardImage Board(const Bytes& logoModule, std::size_t size = 128u << 10) {
    AwardImage image;
    image.size = size;
    image.modules = {Lh5Module("original.tmp", CodeLike(60000, 1), kSystemType), logoModule,
                     Lh5Module("awardext.rom", CodeLike(6000, 2), 0x4100),
                     Lh5Module("c:\\tools\\ncr.rom", CodeLike(8000, 3), 0x4086)};
    return image;
}

// Takes the bytes from `from` up to but not including `to`. Neither bound is checked, so from <=
// to <= b.size() must hold before the call.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
}

// The new image against the old, by the layout's rules, independently of the replacer: every
// module decompresses to what it held (the logo module to the logo); the bytes before the logo
// module and those after its row's free space as they were, but for the two sums; the modules
// after it in its row moved as they were, then free space; the sums that held hold.
void ExpectReplaced(const Bytes& before, const Bytes& after, const Bytes& logo, const std::string& logoName) {
    // The checks that later indexing depends on are ASSERTs: equal sizes here, equal module counts
    // below. A failed one leaves just this function, and the calling loop goes on with its next
    // case.
    ASSERT_EQ(after.size(), before.size());
    // The sums are looked up in the old image and their places used for the new one too, so the
    // checks below also require that they stay where they were.
    const Sums sums = FindSums(before);
    ASSERT_TRUE(sums.found);
    // Both scans stop at the area sum's offset, so what lies from there on is compared as plain
    // bytes and not as modules.
    const auto was = bios::ScanModules(before.data(), sums.area);
    const auto is = bios::ScanModules(after.data(), sums.area);
    ASSERT_EQ(is.size(), was.size());
    std::size_t logoIndex = was.size();
    for (std::size_t i = 0; i < is.size(); ++i) {
        SCOPED_TRACE(was[i].name);
        EXPECT_EQ(is[i].name, was[i].name);
        EXPECT_EQ(is[i].method, was[i].method);
        // Bytes 15 to 20 of the header are compared raw. The two sizes, at 7 and 11, end just
        // before them and may change with the logo.
        EXPECT_EQ(Slice(after, is[i].offset + 15, is[i].offset + 21),
                  Slice(before, was[i].offset + 15, was[i].offset + 21))
            << "type, attributes and level";
        const bios::Decompressed d = bios::Decompress(after, is[i]);
        ASSERT_TRUE(d.ok()) << d.error;
        // While logoIndex is was.size(), no logo module has been met yet. So the first module of
        // that name must hold the new logo, and a later one with the same name must still hold its
        // old content.
        if (was[i].name == logoName && logoIndex == was.size()) {
            logoIndex = i;
            EXPECT_EQ(d.bytes, logo);
        } else {
            EXPECT_EQ(d.bytes, bios::Decompress(before, was[i]).bytes);
        }
    }
    ASSERT_LT(logoIndex, was.size()) << "no module " << logoName;
    // The logo's row: the modules that follow it with at most 8 filler bytes between.
    std::size_t last = logoIndex;
    while (last + 1 < was.size() && was[last + 1].offset - (was[last].offset + was[last].totalLength) <= 8) ++last;
    // Steps over up to 8 bytes after the row's last module until a 0xFF, so that an end mark
    // counts as part of the row. With a module ending at 5000, a 00 there and 0xFF from 5001 on,
    // the row ends at 5001.
    auto rowEnd = [](const Bytes& b, const bios::Module& m) {
        std::size_t at = m.offset + m.totalLength;
        while (at < m.offset + m.totalLength + 8 && b[at] != 0xFF) ++at;
        return at;
    };
    // The tail is what follows the logo module in its row. Its start differs between the two
    // images by the change in the logo module's length.
    const std::size_t tailBefore = was[logoIndex].offset + was[logoIndex].totalLength;
    const std::size_t tailAfter = is[logoIndex].offset + is[logoIndex].totalLength;
    const std::size_t endBefore = rowEnd(before, was[last]), endAfter = rowEnd(after, is[last]);
    std::size_t freeEnd = endBefore;
    while (before[freeEnd] == 0xFF) ++freeEnd;
    // A grown row may use up the free space but must not go beyond it, where other data begin.
    ASSERT_LE(endAfter, freeEnd);
    // Comparing the slices also compares their lengths, so a byte lost or added between the moved
    // modules shows here.
    EXPECT_EQ(Slice(after, tailAfter, endAfter), Slice(before, tailBefore, endBefore)) << "the rest of the row";
    // With a smaller logo the row ends earlier than before, and the bytes its old end took up must
    // have become 0xFF.
    for (std::size_t at = endAfter; at < freeEnd; ++at) ASSERT_EQ(after[at], 0xFF) << "free space at " << at;
    for (std::size_t at = 0; at < before.size(); ++at) {
        // On reaching the logo module the index jumps to freeEnd, and that byte is compared in the
        // same round. This leaves out just the span already checked above.
        if (at == was[logoIndex].offset) at = freeEnd;
        ASSERT_TRUE(at == sums.area || at == sums.block || after[at] == before[at]) << "byte " << at;
    }
    // The block sum must hold in the new image whatever the old one had, while the area sum must
    // hold exactly when it did before: a board without a valid one must not gain it.
    EXPECT_TRUE(BlockSumHolds(after, sums)) << "the decompression block checksum";
    EXPECT_EQ(AreaSumHolds(after, sums), AreaSumHolds(before, sums)) << "the image checksum";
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
    // The place of the block goes with the size. The cases pass 0x37000 for 256 KB and 0x1C000 for
    // 128 KB, which is 0x9000 and 0x4000 bytes before the end of the image.
    auto family600 = [&](std::size_t size, std::size_t blockAt) {
        AwardImage image = Board(Lh5Module("AWARDEPA.BIN", EpaGrid(full, 17, 6), kLogoType), size);
        image.family600 = true;
        image.blockAt = blockAt;
        return image;
    };
    // A 256 KB 4.5x image: the logo in the lower row, the system BIOS at 0x20000.
    AwardImage lowerRow;
    lowerRow.size = 256u << 10;
    lowerRow.blockAt = 0x37000;
    lowerRow.modules = {Lh5Module("CPUCODE.BIN", CodeLike(20000, 5), 0x4001),
                        Lh5Module("AWARDEPA.BIN", EpaGrid(full, 17, 6), kLogoType),
                        Lh5Module("awardext.rom", CodeLike(6000, 2), 0x4100)};
    // These modules make a second row apart from the logo's. ExpectReplaced compares them
    // decompressed and byte by byte, so a change in the lower row must not move them.
    lowerRow.upper = {Lh5Module("original.tmp", CodeLike(60000, 1), kSystemType),
                      Lh5Module("asus.bmp", CodeLike(3000, 6), kSystemType)};
    // Copied once the lower row image is fully set up, so the two differ in family600 alone.
    AwardImage lowerRow600 = lowerRow;
    lowerRow600.family600 = true;
    // A placeholder of the logo's type that holds no picture takes either format.
    const Bytes placeholder = Lh5Module("AWARDEPA.BIN", Bytes(70, 0), kLogoType);
    // The cases both grow and shrink the logo. An EPA 1.0 grid has 2 bytes and then 15 for each
    // cell, so 17x6 takes 2 + 102 * 15 = 1532 bytes and 17x9 takes 2 + 153 * 15 = 2297, before the
    // trailer.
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
        {"6.00PG, 256 KB", family600(256u << 10, 0x37000), "AWARDEPA.BIN", full},
        {"6.00PG, 128 KB", family600(128u << 10, 0x1C000), "AWARDEPA.BIN", full},
        {"512 KB image", Board(Lh5Module("AWARDEPA.BIN", OtherEpa(), kLogoType), 512u << 10), "AWARDEPA.BIN", full},
        {"lower row of a 256 KB 4.5x image", lowerRow, "AWARDEPA.BIN", full},
        {"lower row, a smaller logo", lowerRow, "AWARDEPA.BIN", EpaGrid(OtherEpa(), 17, 2)},
        {"lower row of a 256 KB 6.00PG image", lowerRow600, "AWARDEPA.BIN", full},
        {"placeholder filled with EPA 1.0", Board(placeholder), "AWARDEPA.BIN", full},
        {"placeholder filled with AWBM", Board(placeholder), "AWARDEPA.BIN", awbm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = c.image.Build();
        const bios::Replaced r = bios::ReplaceLogo(before, c.logo);
        // A refused replacement gives an empty image, so without Done there is nothing to compare.
        ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
        EXPECT_EQ(r.moduleName, c.logoName);
        ExpectReplaced(before, r.image, c.logo, c.logoName);
    }
}

// Data after a row's free space (a few stray bytes, a block of tables) stay where they are:
// the free space ends at the first byte that is not 0xFF.
TEST(LogoReplacer, DataAfterTheFreeSpaceStays) {
    const Bytes good = Board(Lh5Module("AWARDEPA.BIN", EpaGrid(FullLogo(), 17, 6), kLogoType)).Build();
    const std::size_t freeStart = bios::ReadAwardLayout(good).freeStart;
    // The stray byte cuts the free space to 1200 or 1500 bytes. The new logo has more rows than
    // the one in the image, so Done also shows that its growth fits in what remains.
    for (const std::size_t at : {freeStart + 1200, freeStart + 1500}) {
        SCOPED_TRACE(at);
        Bytes image = good;
        // The byte between the two stays 0xFF, but it lies past the first byte that is not 0xFF
        // and so no longer counts as free. ExpectReplaced checks that it is unchanged.
        image[at] = 0x55;
        image[at + 2] = 0x00;
        // The new bytes change the image's sums, which are put right again so that the end of the
        // free space alone is tested.
        Resum(image);
        const bios::AwardLayout layout = bios::ReadAwardLayout(image);
        ASSERT_TRUE(layout.ok()) << layout.error;
        EXPECT_EQ(layout.freeEnd, at);
        const bios::Replaced r = bios::ReplaceLogo(image, FullLogo());
        ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
        ExpectReplaced(image, r.image, FullLogo(), "AWARDEPA.BIN");
    }
}

TEST(LogoReplacer, Level2HeaderKeepsItsOwnCrcGood) {
    const Bytes level2 = ArchiveModules(Members("logo-l2.lzh")).at(0);
    const bios::Replaced r = bios::ReplaceLogo(Board(level2).Build(), FullLogo());
    ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
    const bios::Module m = bios::ScanModules(r.image).at(1);
    // A copy of the whole header, since its CRC field is zeroed before the CRC is computed.
    Bytes header = Slice(r.image, m.offset, m.offset + m.headerSize);
    // The extended header 0x00 holds the CRC of the whole header with itself zeroed.
    std::size_t at = 26, next = header[24] | header[25] << 8;
    // 0 stands for no CRC found. It can't be a real position, as the extended headers start at 26
    // and the CRC lies behind a type byte.
    std::size_t crcAt = 0;
    // A size counts the type byte, the data and the two bytes holding the following header's size.
    // With next = 5 at 26, the type is at 26, the CRC at 27 and 28 and the next size at 29 and 30;
    // `at` moves to 31 and reads it from at - 2 and at - 1. A size of 0 ends the chain, and the
    // bound stops one that would run past the header.
    while (next != 0 && at + next <= header.size()) {
        if (header[at] == 0x00) crcAt = at + 1;
        at += next;
        next = header[at - 2] | header[at - 1] << 8;
    }
    ASSERT_NE(crcAt, 0u) << "the fixture has a header CRC";
    const std::uint16_t stored = static_cast<std::uint16_t>(header[crcAt] | header[crcAt + 1] << 8);
    // The stored value is read first, because the CRC is computed with these two bytes as zeros.
    header[crcAt] = header[crcAt + 1] = 0;
    EXPECT_EQ(stored, bios::Crc16(header.data(), header.size()));
}

// A level 0 header with a one-letter name is 25 bytes: shorter than a level 2 one, and still whole.
TEST(LogoReplacer, ShortLevel0HeaderIsRewritten) {
    // Starts from a level 1 module, whose header is 22 fixed bytes, 1 of name, 2 of CRC and 3
    // more. Taking out those last 3 leaves the 25 bytes of a level 0 header.
    Bytes m = Lh5Module("L", EpaGrid(FullLogo(), 17, 6), kLogoType);
    m.erase(m.begin() + 25, m.begin() + 28);  // no operating system byte, no extended headers
    // The level lies within the bytes summed below, so it must be set before the checksum. Byte 0
    // counts the header without its first two bytes: 25 - 2 = 23.
    m[20] = 0;
    m[0] = 23;
    // Covers bytes 2 to 24. The scanner passes over a header whose checksum is wrong, so the logo
    // module would not be found without this.
    m[1] = bios::Sum8(m.data() + 2, 23);
    const bios::Replaced r = bios::ReplaceLogo(Board(m).Build(), FullLogo());
    ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
    const bios::Module written = bios::ScanModules(r.image).at(1);
    // The new header must keep the level of the old one and not be turned into a level 1 header.
    EXPECT_EQ(written.headerLevel, 0);
    EXPECT_EQ(written.name, "L");
    EXPECT_EQ(bios::Decompress(r.image, written).bytes, FullLogo());
}

TEST(LogoReplacer, ALogoOfTheOtherFormatIsRefusedNamingBoth) {
    const Bytes epaImage = Board(Lh5Module("AWARDEPA.BIN", FullLogo(), kLogoType)).Build();
    const Bytes awbmImage = Board(Lh5Module("qdi.bmp", AwbmLogo(), kLogoType)).Build();
    struct Case {
        const char* what;
        // A reference, so the images above must outlive the table, while each logo is held by
        // value.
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
             // One zeroed byte in the trailer, 70 bytes from the end, is enough for the logo to
             // count as neither format.
             b[b.size() - 70] = 0;
             return b;
         }(),
         "neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bios::Replaced r = bios::ReplaceLogo(c.image, c.logo);
        // This status is kept apart from Refused: the image could be written, but not with this
        // logo.
        EXPECT_EQ(r.status, bios::ReplaceStatus::WrongFormat);
        EXPECT_NE(r.message.find(c.text), std::string::npos) << r.message;
        EXPECT_TRUE(r.image.empty());
    }
}

// An image whose row of modules ends exactly at the decompression block.
Bytes WithoutFreeSpace(const Bytes& logo) {
    // The board is built once just to measure the room between its row and the decompression
    // block. A stored module that takes up exactly that room is then added, and the board is built
    // anew.
    AwardImage image = Board(Lh5Module("AWARDEPA.BIN", logo, kLogoType));
    const std::size_t free = image.BlockStart() - bios::ReadAwardLayout(image.Build()).freeStart;
    const std::size_t overhead = StoredModule("fill.bin", Bytes{}).size() + 1;  // its header and the 00 after it
    // The header of fill.bin is 22 + 8 + 2 + 1 + 2 = 35 bytes, so with the 00 the overhead is 36.
    // For 30000 free bytes the data are 29964, which brings the row up to the block. Free must be
    // at least 36, or the unsigned difference wraps. Storing the data makes their size in the
    // image known beforehand.
    image.modules.push_back(StoredModule("fill.bin", Bytes(free - overhead, 0x5A)));
    return image.Build();
}

TEST(LogoReplacer, WithoutFreeSpaceOnlyALogoNoLargerFits) {
    const Bytes small = EpaGrid(FullLogo(), 17, 6);
    const Bytes image = WithoutFreeSpace(small);
    const bios::AwardLayout layout = bios::ReadAwardLayout(image);
    ASSERT_TRUE(layout.ok()) << layout.error;
    ASSERT_EQ(layout.freeStart, layout.freeEnd);

    // Replacing the logo by itself must give the same image byte for byte, which needs a
    // compressor that makes the same output from the same input.
    const bios::Replaced same = bios::ReplaceLogo(image, small);
    ASSERT_EQ(same.status, bios::ReplaceStatus::Done) << same.message;
    EXPECT_EQ(same.image, image);
    EXPECT_EQ(same.freeBytes, 0u);

    const bios::Replaced larger = bios::ReplaceLogo(image, FullLogo());
    EXPECT_EQ(larger.status, bios::ReplaceStatus::Refused);
    EXPECT_TRUE(larger.doesNotFit);
    const std::size_t packed = bios::PackedLogoSize("-lh5-", FullLogo());
    // With no free space, the room is just what the present logo takes up compressed.
    const std::size_t room = bios::PackedLogoSize("-lh5-", small);
    EXPECT_EQ(larger.roomBytes, room);
    // For example, 900 packed bytes against room for 700 leave an excess of 200. The message must
    // give the same three numbers.
    EXPECT_EQ(larger.excessBytes, packed - room);
    EXPECT_NE(larger.message.find("the logo is too large for this BIOS: compressed it takes " + std::to_string(packed) +
                                  " bytes, and there is room for " + std::to_string(room) + ", so it must become " +
                                  std::to_string(packed - room) + " bytes smaller"),
              std::string::npos)
        << larger.message;
    EXPECT_TRUE(larger.image.empty());
    // LogoRoom is asked without a logo to try, and must agree with the room that the failed
    // replacement reported.
    EXPECT_EQ(bios::LogoRoom(image).roomBytes, room);
}

TEST(LogoReplacer, CutHostileAndUnknownImagesAreRefused) {
    const AwardImage board = Board(Lh5Module("AWARDEPA.BIN", FullLogo(), kLogoType));
    const Bytes good = board.Build();
    // Index 1 is the logo, 2 is awardext.rom and 3 is ncr.rom. These offsets also serve for the
    // changed copies of `good`, since none of the changes moves a module.
    const auto modules = bios::ScanModules(good);
    // Changes that keep the checksums good, so that only the change itself is judged.
    auto resum = [&](Bytes b) {
        Resum(b);
        return b;
    };
    // Puts a 32-bit value into a module's header, at 7 the packed size and at 11 the original
    // size. The header's own checksum is redone over the b[o] bytes after the first two, and the
    // image's sums come last, because that checksum is itself a byte of the image.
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
    // The last case makes each of these 8-byte modules claim 1 MB, 40 MB together, and that after
    // Build, in the finished image.
    for (int i = 0; i < 40; ++i) manyHuge.modules.push_back(StoredModule("x", Bytes(8, 0)));

    struct Case {
        const char* what;
        Bytes image;
        const char* text;
    };
    const Case cases[] = {
        {"cut", Slice(good, 0, 100000), "it is 100000 bytes long, and Award images of 128, 256 and 512 KB"},
        {"64 KB", Slice(good, 0, 65536), "it is 64 KB long"},
        {"no decompression block",
         [&] {
             Bytes b = good;
             b[FindSums(good).text + 2] = 'a';
             return b;
         }(),
         "holds no Award decompression block, so it is no Award modular BIOS"},
        {"decompression block checksum wrong",
         [&] {
             Bytes b = good;
             // The raised byte must leave the block's checksum wrong, so this case does not go
             // through resum.
             ++b[FindSums(good).text + 100];
             return b;
         }(),
         "the checksum of its decompression block does not hold"},
        {"data right after the last module",
         [&] {
             Bytes b = good;
             // Starts one byte before freeStart, so the run joins the row without a gap. Its 20
             // bytes are more than the 8 allowed between modules.
             for (std::size_t i = 0; i < 20; ++i) b[bios::ReadAwardLayout(good).freeStart + i - 1] = 0x55;
             return resum(b);
         }(),
         "more than 8 bytes that are no module follow module \"c:\\tools\\ncr.rom\""},
        {"first module not at 0", shifted.Build(), "its first module is not at the start of the image"},
        {"packed size past the end", header(1, 7, 0x7FFFFFF0u), "runs into the decompression block"},
        {"huge original size", header(2, 11, 0xFFFFFFF0u), "claim more than"},
        {"compressed data broken",
         [&] {
             Bytes b = good;
             // The flipped bit is in awardext.rom and not in the logo: a damaged module elsewhere
             // in the row must stop the replacement too.
             b[modules[2].dataOffset() + 40] ^= 0x10;
             return resum(b);
         }(),
         "cannot be decompressed"},
        {"no logo module", noLogo.Build(), "a 128 KB Award 4.5x or Medallion image without a logo module"},
        {"many modules claiming much",
         [&] {
             Bytes b = manyHuge.Build();
             // The scan is done once, before the loop changes b, so the rewritten sizes don't
             // affect which modules are visited.
             for (const bios::Module& m : bios::ScanModules(b)) {
                 if (m.name != "x") continue;
                 Put32At(b, m.offset + 11, 1u << 20);
                 // Without a good header checksum the scanner would no longer list the module, and
                 // its claim would not count.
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
        // The two phrases must come together or not at all: a message about the layout also names
        // the plain Accept, and the other refusals must not.
        const bool layout = r.message.find("layout Quintrel cannot write into") != std::string::npos;
        EXPECT_EQ(layout, r.message.find("the plain Accept") != std::string::npos) << r.message;
    }
}

// Every real image of the test firmware, with a logo smaller and one larger than its own.
TEST(LogoReplacer, RealImages) {
    const std::filesystem::path folder = QUINTREL_SOURCE_DIR "/../shared/firmware";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no test firmware at " << folder.string();
    // This local type hides the function Board, as the images here are read from files and not
    // built.
    struct Board {
        const char* file;
        const char* logoModule;
        bool awbm;
        bool areaChecksum;
    };
    const Board boards[] = {
        {"i430vx-epa1.bin", "AWARDEPA.BIN", false, false},
        {"ms5119-epa1.bin", "MSI.EPA", false, true},
        {"award/5emapro_5emo1aa2.bin", "AWARDEPA.BIN", false, true},
        {"award/686bx_6BX.F1", "AwardBmp.bmp", true, true},
        {"award/atc7020bxii_7020s102.bin", "AWARDEPA.BIN", false, true},
        {"award/awo671r_a08139c.bin", "AwardBmp.bmp", true, true},
        {"award/bx6_BX6_GQ.BIN", "AWARDEPA.BIN", false, false},
        {"award/ms6117_W617MS32.BIN", "AWARDEPA.BIN", false, false},
        {"award/p3bf_1008f.004", "awardepa.epa", false, false},
        {"award/p55xb2_XB20721.BIN", "d:\\work\\iwil", true, true},
        {"award/p65up5_ND6I0218.AWD", "awardepa.epa", false, false},
        {"award/vei8_r804.bin", "AwardBmp.bmp", true, false},
    };
    // One colour throughout, so it packs smaller than the boards' own AWBM logos, which is checked
    // below.
    const Bytes flatAwbm = logo::EncodeEpa2(logo::Picture(logo::kBlack));
    for (const Board& b : boards) {
        SCOPED_TRACE(b.file);
        // GTEST_SKIP returns from the whole test, so a missing file also ends the checks for the
        // boards after it.
        if (!std::filesystem::exists(folder / b.file))
            GTEST_SKIP() << "no test firmware " << (folder / b.file).string();
        const Bytes image = ReadBytes((folder / b.file).string());
        const bios::AwardLayout layout = bios::ReadAwardLayout(image);
        ASSERT_TRUE(layout.ok()) << layout.error;
        EXPECT_EQ(layout.areaChecksum, b.areaChecksum);
        // Gives the module that would be replaced, its method and its room, which the two logos
        // below are made to suit.
        const bios::Replaced room = bios::LogoRoom(image);
        ASSERT_EQ(room.status, bios::ReplaceStatus::Done) << room.message;
        EXPECT_EQ(room.moduleName, b.logoModule);
        const Bytes smaller = b.awbm ? flatAwbm : EpaGrid(OtherEpa(), 17, 2);
        // The compressed size of the logo now in the image. It stays 0 if the row has no module of
        // that name, and the check that the smaller logo packs below it then fails.
        std::size_t own = 0;
        for (const bios::RowEntry& e : layout.row)
            if (e.module.name == b.logoModule) own = e.module.compressedSize;
        // The AWBM bitmap from byte 8; the EPA 1.0 glyphs after the attributes.
        const Bytes larger = b.awbm ? LargerThan(AwbmLogo(), 8, 8 + 8568, room.method, own + 64)
                                    : LargerThan(FullLogo(), 2 + 153, 2 + 153 * 15, room.method, own + 64);
        // The range for AWBM is 136 x 126 pixels at two to a byte, 8568 bytes; for EPA 1.0 it is
        // 153 glyphs of 14 bytes. If the larger logo did not fit, the Done asserted below would
        // fail for want of room and say nothing about the writing.
        ASSERT_LE(bios::PackedLogoSize(room.method, larger), room.roomBytes) << "the larger logo still fits";
        EXPECT_LT(bios::PackedLogoSize(room.method, smaller), own);
        EXPECT_GT(bios::PackedLogoSize(room.method, larger), own);
        // Both replacements start from the untouched image, so neither result depends on the
        // other.
        for (const Bytes& logo : {smaller, larger}) {
            const bios::Replaced r = bios::ReplaceLogo(image, logo);
            ASSERT_EQ(r.status, bios::ReplaceStatus::Done) << r.message;
            EXPECT_EQ(r.moduleName, b.logoModule);
            ExpectReplaced(image, r.image, logo, b.logoModule);
        }
    }
}

}  // namespace
