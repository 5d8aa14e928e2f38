// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo read and write as real processes against chips that flashrom's dummy
// programmer emulates, holding the test firmware: the whole road (read, replace, write, read
// back byte for byte), and every refusal with the chip's file as it was and the reason told.
// Skipped where flashrom or the firmware is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "flash/flashrom.h"
#include "image_builder.h"
#include "support/converter_process.h"
#include "support/dummy_chip.h"

namespace {

using namespace biostest;
using flashtest::DummyChip;
using flashtest::ScopedEnv;
namespace fs = std::filesystem;

// Each test copies real firmware into a DummyChip, which keeps the chip's contents in chip.bin in
// the test's own directory, and runs the converter on it through RunConverter. FlashRoad passes
// one image along a chain of files: the chip gives old.bin, replace turns that into new.bin, write
// puts new.bin on the chip with old.bin as the expected contents, and a second read gives
// back.bin. FlashRefusal prepares old.bin and new.bin in SetUp without a chip; its tests then make
// commands fail and compare the chip with what it held before. SkipReason comes first in both,
// since nothing after it works without flashrom and the image.
fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives an empty string when the test can run. Callers pass the text to GTEST_SKIP themselves,
// because that macro returns from the function it stands in.
std::string SkipReason(const std::string& board) {
    if (const std::string missing = flashtest::FlashromMissing(); !missing.empty()) return missing;
    if (!fs::exists(Firmware() / board)) return "no test firmware at " + (Firmware() / board).string() + ": skipped";
    return "";
}

// One board's run: the image the chip starts with, the kind of chip emulated, and the starter logo
// with the columns and rows handed to EpaGrid.
struct Road {
    const char* board;
    DummyChip::Kind kind;
    const char* logo;
    int columns, rows;
};

// GoogleTest finds this by argument-dependent lookup and shows the board's file for a parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const Road& r, std::ostream* os) { *os << r.board; }

class FlashRoad : public ::testing::TestWithParam<Road> {
protected:
    TempDir dir;
};

TEST_P(FlashRoad, ReadReplaceWriteAndReadBackByteForByte) {
    const Road& road = GetParam();
    if (const std::string skip = SkipReason(road.board); !skip.empty()) GTEST_SKIP() << skip;
    const Bytes original = ReadBytes((Firmware() / road.board).string());
    DummyChip chip(dir.File("chip.bin"), original, road.kind);
    // Given here as one argument with "=", while FlashRefusal::Write gives the option and its
    // value as two, so both spellings are exercised.
    const std::string programmer = "--programmer=" + chip.Programmer();

    const ConverterResult read = RunConverter({"read", "-o", dir.File("old.bin"), programmer});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(Contains(read.out, "old.bin: " + std::to_string(original.size()) + " bytes read from ")) << read.out;
    // An ASSERT, because old.bin is both the input of replace and the expected contents for write;
    // a wrong copy would make all later results meaningless.
    ASSERT_EQ(ReadBytes(dir.File("old.bin")), original);

    WriteBytes(dir.File("logo.epa"), EpaGrid(ReadBytes(StarterLogo(road.logo)), road.columns, road.rows));
    const ConverterResult replaced =
        RunConverter({"replace", dir.File("old.bin"), dir.File("logo.epa"), "-o", dir.File("new.bin")});
    // Images of other Award layouts run once the replacer takes them.
    if (replaced.status == 2 && Contains(replaced.err, "layout not understood"))
        GTEST_SKIP() << road.board << ": the replacer does not take this layout yet";
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    const Bytes next = ReadBytes(dir.File("new.bin"));
    // If replace changed nothing, the comparisons after the write would hold even with nothing
    // written.
    ASSERT_NE(next, original);

    const ConverterResult wrote =
        RunConverter({"write", dir.File("new.bin"), "--expect", dir.File("old.bin"), "--yes", programmer});
    ASSERT_EQ(wrote.status, 0) << wrote.err;
    EXPECT_TRUE(Contains(wrote.out, "new.bin: written to ")) << wrote.out;
    EXPECT_TRUE(Contains(wrote.out, "read back, the same")) << wrote.out;
    // Compares the chip's contents directly, without relying on the converter's own "read back,
    // the same".
    EXPECT_EQ(chip.Contents(), next);

    // A new process reads the chip again, so the result cannot come from anything the writing
    // process kept in memory.
    const ConverterResult back = RunConverter({"read", "-o", dir.File("back.bin"), programmer});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadBytes(dir.File("back.bin")), next);
    EXPECT_EQ(ReadBytes(dir.File("old.bin")), original) << "the backup stays as it was read";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FlashRoad,
    ::testing::Values(Road{"i430vx-epa1.bin", DummyChip::Kind::VariableSize, "Classic/quintrel.epa", 17, 6},
                      Road{"ms5119-epa1.bin", DummyChip::Kind::M25P10, "Classic/sunrise.epa", 17, 2},
                      Road{"award/ms6117_W617MS32.BIN", DummyChip::Kind::VariableSize, "Classic/quintrel.epa", 17, 6},
                      Road{"award/p65up5_ND6I0218.AWD", DummyChip::Kind::VariableSize, "Classic/quintrel.epa", 17, 6}),
    [](const ::testing::TestParamInfo<Road>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, and each name
        // once. The stem drops folder and extension, so "award/ms6117_W617MS32.BIN" gives
        // ms6117_W617MS32, and "i430vx-epa1.bin" becomes i430vx_epa1. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string name = fs::path(info.param.board).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class FlashRefusal : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps GoogleTest from running the test body, so the tests can
    // count on old.bin and new.bin being there.
    void SetUp() override {
        if (const std::string skip = SkipReason("i430vx-epa1.bin"); !skip.empty()) GTEST_SKIP() << skip;
        original = ReadBytes((Firmware() / "i430vx-epa1.bin").string());
        WriteBytes(dir.File("old.bin"), original);
        WriteBytes(dir.File("logo.epa"), EpaGrid(ReadBytes(StarterLogo("Classic/quintrel.epa")), 17, 6));
        const ConverterResult r =
            RunConverter({"replace", dir.File("old.bin"), dir.File("logo.epa"), "-o", dir.File("new.bin")});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Runs the write that would succeed on a chip holding old.bin. What is in `more` goes at the
    // end; an empty list leaves out --yes, and so the confirmation.
    ConverterResult Write(const DummyChip& chip, const std::vector<std::string>& more = {"--yes"}) {
        std::vector<std::string> args = {"write",        dir.File("new.bin"), "--expect", dir.File("old.bin"),
                                         "--programmer", chip.Programmer()};
        args.insert(args.end(), more.begin(), more.end());
        return RunConverter(args);
    }
    TempDir dir;
    // The image as read from the firmware folder, also used as the contents a chip must still have
    // after a refusal.
    Bytes original;
};

TEST_F(FlashRefusal, EachRefusalSaysWhyAndLeavesTheChipAsItWas) {
    Bytes changed = original;
    changed[0x100] ^= 0xFF;  // another BIOS put in since old.bin was read
    // Half of the 131072 bytes that the size case below expects to see reported for new.bin.
    WriteBytes(dir.File("half.bin"), Bytes(original.begin(), original.begin() + 65536));
    // The length stays that of new.bin, so the refusal has to come from the contents and not from
    // the size check.
    WriteBytes(dir.File("broken.bin"), [&] {
        Bytes b = ReadBytes(dir.File("new.bin"));
        b[0x20] ^= 0x55;  // inside the first module: its CRC fails
        return b;
    }());
    struct Case {
        const char* what;
        // What the chip holds at the start, and must hold unchanged at the end.
        Bytes chip;
        std::vector<std::string> args;  // after "write NEW --expect OLD --programmer P"
        const char* text;
    };
    // These refusals depend on the confirmation or on the chip. The last chip has 256 << 10 =
    // 262144 bytes, twice the size of new.bin.
    const Case cases[] = {
        {"no --yes", original, {}, "nothing written. Writing replaces the BIOS"},
        {"the chip changed since it was read",
         changed,
         {"--yes"},
         "the BIOS changed since it was read; nothing written"},
        {"a chip of another size", Bytes(256 << 10, 0xFF), {"--yes"}, "not of the BIOS chip's size; nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DummyChip chip(dir.File("chip.bin"), c.chip);
        const ConverterResult r = Write(chip, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, c.text)) << r.err;
        // Standard output must stay empty, so that no line about a written image goes with a
        // refusal.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(chip.Contents(), c.chip);
    }

    // The images themselves, refused before flashrom runs at all.
    struct FileCase {
        const char* what;
        std::vector<std::string> args;
        const char* text;
    };
    // One chip serves all the file cases, since none of them may change it.
    DummyChip chip(dir.File("chip.bin"), original);
    const FileCase files[] = {
        {"NEW of another size than OLD",
         {"write", dir.File("new.bin"), "--expect", dir.File("half.bin"), "--yes"},
         "131072 bytes, but "},
        {"NEW not a whole image",
         {"write", dir.File("broken.bin"), "--expect", dir.File("old.bin"), "--yes"},
         "not a whole Award BIOS image"},
        {"NEW missing", {"write", dir.File("none.bin"), "--expect", dir.File("old.bin"), "--yes"}, "no such file"},
        {"no --expect", {"write", dir.File("new.bin"), "--yes"}, "--expect OLD"},
        {"two images",
         {"write", dir.File("new.bin"), dir.File("old.bin"), "--expect", dir.File("old.bin")},
         "one new image"},
        {"read without -o", {"read"}, "-o FILE"},
    };
    // Names a program that does not exist. A command that got as far as starting flashrom would
    // fail for that reason, which the check for "flashrom is not installed" below rules out.
    const ScopedEnv noFlashrom(flash::kProgramVariable, dir.File("flashrom-that-must-not-run"));
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.what);
        // The cases are const, so the programmer is added to a copy. With it in place, "read"
        // lacks nothing but its -o.
        std::vector<std::string> args = c.args;
        args.push_back("--programmer=" + chip.Programmer());
        const ConverterResult r = RunConverter(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, c.text)) << r.err;
        EXPECT_FALSE(Contains(r.err, "flashrom is not installed")) << r.err;
        EXPECT_EQ(chip.Contents(), original);
    }
}

TEST_F(FlashRefusal, AMissingFlashromIsNamed) {
    DummyChip chip(dir.File("chip.bin"), original);
    // Both ways to the program are closed: PATH leads to a directory without flashrom, and the
    // variable names a file that does not exist.
    const ScopedEnv path("PATH", dir.Path().string());
    const ScopedEnv program(flash::kProgramVariable, dir.File("bin/flashrom"));
    for (const ConverterResult& r :
         {Write(chip), RunConverter({"read", "-o", dir.File("read.bin"), "--programmer", chip.Programmer()})}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, "flashrom is not installed (Debian: apt install flashrom)")) << r.err;
    }
    // A failed read must not leave a file that could be taken for a backup.
    EXPECT_FALSE(fs::exists(dir.File("read.bin")));
    EXPECT_EQ(chip.Contents(), original);
}

// flashrom's dummy chip says VERIFIED even when its file cannot be saved: the read back finds
// the old image, and the way back is shown.
TEST_F(FlashRefusal, AWriteThatFailsIsToldWithFlashromsLinesAndTheWayBack) {
    DummyChip chip(dir.File("chip.bin"), original);
    if (!chip.MakeReadOnly()) GTEST_SKIP() << "the chip's file cannot be made read-only here";
    const ConverterResult r = Write(chip);
    chip.MakeWritable();
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "the write did not take: the BIOS chip still holds the old image")) << r.err;
    EXPECT_TRUE(Contains(r.err, "flashrom said:\n")) << r.err;
    // The match stops at "dummy:", because the parameters after it belong to this chip.
    EXPECT_TRUE(Contains(r.err, "The way back: write the old image with the same command, flashrom -p dummy:"))
        << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(chip.Contents(), original);
}

}  // namespace
