// SPDX-License-Identifier: GPL-3.0-or-later
// The flashrom layer against flashrom's dummy programmer: chips of each emulated kind read
// and written, and every refusal and failure told as itself with the chip's file as it was.
// Skipped where flashrom is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "flash/flashrom.h"
#include "support/dummy_chip.h"
#include "support/files.h"

namespace {

using namespace flashtest;
using testsupport::TempDir;
namespace fs = std::filesystem;

// Fills a buffer from a xorshift generator, so equal seeds give equal bytes and the tests can
// compare whole images. The seed is added to a nonzero constant because a zero state would stay
// zero for the whole image. A smaller size with the same seed gives the beginning of the larger
// pattern.
Bytes Pattern(std::size_t size, int seed) {
    Bytes b(size);
    std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(seed);
    for (std::uint8_t& c : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<std::uint8_t>(x);
    }
    return b;
}

// Sets only the programmer; the other options keep their defaults, so the flashrom program is
// looked for in the usual way.
flash::Options For(const DummyChip& chip) {
    flash::Options o;
    o.programmer = chip.Programmer();
    return o;
}

class FlashromTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so no test of this fixture has to ask for
    // flashrom itself.
    void SetUp() override {
        if (const std::string missing = FlashromMissing(); !missing.empty()) GTEST_SKIP() << missing;
    }
    TempDir dir;
};

TEST_F(FlashromTest, ReadsAndWritesEveryKindOfChip) {
    struct Case {
        const char* what;
        std::size_t size;
        DummyChip::Kind kind;
        const char* chipName;
    };
    const Case cases[] = {
        {"128 KB of any chip", 128 << 10, DummyChip::Kind::VariableSize, "(128 kB)"},
        {"256 KB of any chip", 256 << 10, DummyChip::Kind::VariableSize, "(256 kB)"},
        {"an M25P10 (128 KB)", 128 << 10, DummyChip::Kind::M25P10, "M25P10 (128 kB)"},
    };
    // Raised twice per case, so no two images share a pattern and each case has its own file: the
    // first uses seeds 1 and 2 and chip2.bin, the next 3 and 4 and chip4.bin.
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes old = Pattern(c.size, ++seed), next = Pattern(c.size, ++seed);
        DummyChip chip(dir.File("chip" + std::to_string(seed) + ".bin"), old, c.kind);

        const flash::Outcome read = flash::ReadChip(For(chip));
        ASSERT_TRUE(read.Ok()) << flash::FailureText(read.failure) << "\n" << read.log;
        EXPECT_EQ(read.image, old);
        EXPECT_NE(read.chip.find(c.chipName), std::string::npos) << read.chip;

        // The image just read is passed as what the chip should still hold; WriteChip refuses with
        // Changed when it holds anything else.
        const flash::Outcome wrote = flash::WriteChip(For(chip), read.image, next);
        ASSERT_TRUE(wrote.Ok()) << flash::FailureText(wrote.failure) << "\n" << wrote.log;
        // Checked twice: in the chip's file, without flashrom, and then through a fresh read.
        EXPECT_EQ(chip.Contents(), next);
        EXPECT_EQ(flash::ReadChip(For(chip)).image, next);
    }
}

TEST_F(FlashromTest, EveryRefusalLeavesTheChipAsItWas) {
    const Bytes old = Pattern(128 << 10, 1), next = Pattern(128 << 10, 2);
    struct Case {
        const char* what;
        Bytes expected;  // what the image was made from
        Bytes image;
        flash::Failure failure;
    };
    Bytes changed = old;
    // One flipped bit in 128 KB must be enough for the write to be refused.
    changed[0x1234] ^= 1;
    const Case cases[] = {
        {"the chip changed since it was read", changed, next, flash::Failure::Changed},
        {"an image smaller than the chip", old, Pattern(64 << 10, 3), flash::Failure::WrongSize},
        {"an image larger than the chip", old, Pattern(256 << 10, 3), flash::Failure::WrongSize},
    };
    // The two size cases pass the chip's true contents as expected, so only the size of the new
    // image can be the reason for their refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DummyChip chip(dir.File("chip.bin"), old);
        const flash::Outcome o = flash::WriteChip(For(chip), c.expected, c.image);
        EXPECT_EQ(o.failure, c.failure) << flash::FailureText(o.failure) << "\n" << o.log;
        EXPECT_EQ(chip.Contents(), old);
    }
}

TEST_F(FlashromTest, AWriteThatDoesNotTakeIsNotReportedAsDone) {
    const Bytes old = Pattern(128 << 10, 4), next = Pattern(128 << 10, 5);
    DummyChip chip(dir.File("chip.bin"), old);
    if (!chip.MakeReadOnly()) GTEST_SKIP() << "the chip's file cannot be made read-only here";
    // flashrom itself says VERIFIED here: only the read back finds the old contents.
    const flash::Outcome o = flash::WriteChip(For(chip), old, next);
    // Success cannot rest on flashrom's exit or its messages; the contents read back decide.
    EXPECT_EQ(o.failure, flash::Failure::NotWritten) << flash::FailureText(o.failure) << "\n" << o.log;
    EXPECT_FALSE(o.log.empty());
    chip.MakeWritable();
    EXPECT_EQ(chip.Contents(), old);
}

TEST_F(FlashromTest, FlashromsOwnFailuresAreToldApart) {
    const Bytes old = Pattern(128 << 10, 6);
    DummyChip chip(dir.File("chip.bin"), old);
    struct Case {
        const char* what;
        std::string programmer;
        flash::Failure failure;
    };
    // The first names a programmer that does not exist, the second a real one with a parameter too
    // many, the third the dummy without a chip to emulate. The first two must give the same
    // failure, the last its own.
    const Case cases[] = {
        {"an unknown programmer", "nosuch", flash::Failure::NoProgrammer},
        {"a programmer parameter flashrom does not know", chip.Programmer() + ",bogus=1", flash::Failure::NoProgrammer},
        {"no chip", "dummy", flash::Failure::NoChip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flash::Options o;
        o.programmer = c.programmer;
        const flash::Outcome read = flash::ReadChip(o);
        EXPECT_EQ(read.failure, c.failure) << flash::FailureText(read.failure) << "\n" << read.log;
        EXPECT_TRUE(read.image.empty());
        // Old serves as both expected contents and new image, so neither a difference nor a wrong
        // size can hide the programmer's failure.
        EXPECT_EQ(flash::WriteChip(o, old, old).failure, c.failure);
        EXPECT_EQ(chip.Contents(), old);
    }
}

TEST_F(FlashromTest, AMissingFlashromIsToldBeforeAnythingRuns) {
    const Bytes old = Pattern(128 << 10, 7);
    DummyChip chip(dir.File("chip.bin"), old);
    // The variable points to a file that does not exist. FindFlashrom still returns that path and
    // does not fall back to an installed flashrom; reading and writing then report Missing.
    const ScopedEnv program(flash::kProgramVariable, dir.File("no/flashrom"));
    EXPECT_EQ(flash::FindFlashrom(), dir.File("no/flashrom"));
    EXPECT_EQ(flash::ReadChip(For(chip)).failure, flash::Failure::Missing);
    EXPECT_EQ(flash::WriteChip(For(chip), old, Pattern(128 << 10, 8)).failure, flash::Failure::Missing);
    EXPECT_EQ(chip.Contents(), old);
}

TEST_F(FlashromTest, FlashromIsFoundInSbinBeyondAUsersPath) {
    // PATH holds just an empty folder and the program variable is unset, so flashrom can be found
    // only through the places the search adds itself.
    const ScopedEnv path("PATH", dir.Path().string());
    const ScopedEnv program(flash::kProgramVariable, nullptr);
    const std::string found = flash::FindFlashrom();
    EXPECT_TRUE(found == "/usr/sbin/flashrom" || found == "/sbin/flashrom") << found;
}

// Two reads that differ (a chip that does not answer steadily) give no image. flashrom here
// is a script that writes another byte each time.
TEST_F(FlashromTest, TwoReadsThatDifferGiveNoImage) {
    // The script relies on the order of the arguments: with -p PROGRAMMER -r FILE the fourth is
    // the file to fill. It writes the nanoseconds of the clock, so two runs one after the other
    // give different contents.
    const std::string script = dir.File("flashrom");
    testsupport::WriteBytes(script, std::string("#!/bin/sh\n"
                                                "# -p PROGRAMMER -r FILE\n"
                                                "date +%N > \"$4\"\n"));
    // Without the execute permission the script could not be started, and the test would meet
    // another failure than Unsteady.
    fs::permissions(script, fs::perms::owner_all);
    flash::Options o;
    o.programmer = "dummy";
    o.program = script;
    const flash::Outcome read = flash::ReadChip(o);
    EXPECT_EQ(read.failure, flash::Failure::Unsteady);
    EXPECT_TRUE(read.image.empty());
}

// A plain test without the fixture: it starts no program, so it also runs where flashrom is
// missing.
TEST(FlashromOptions, TheEnvironmentNamesTheProgrammerBeforeTheSetting) {
    {
        // The inner block ends the override before the setting is tried alone.
        const ScopedEnv programmer(flash::kProgrammerVariable, "dummy:emulate=M25P10.RES");
        EXPECT_EQ(flash::OptionsFor("ch341a_spi").programmer, "dummy:emulate=M25P10.RES");
    }
    const ScopedEnv none(flash::kProgrammerVariable, nullptr);
    EXPECT_EQ(flash::OptionsFor("ch341a_spi").programmer, "ch341a_spi");
    EXPECT_EQ(flash::OptionsFor().programmer, "internal");
    flash::Options o;
    // A single quote cannot stand inside a single-quoted shell word, so it's becomes 'it'\''s':
    // close the quotes, add an escaped quote, open them again.
    EXPECT_EQ(flash::RestoreCommand(o, "/home/a/it's.bin"), "sudo flashrom -p internal -w '/home/a/it'\\''s.bin'");
    // The newline at the end does not count as another empty line: two lines asked for give c and
    // d.
    EXPECT_EQ(flash::LastLines("a\n\nb\n  \nc\nd\n", 2), "c\nd\n");
}

}  // namespace
