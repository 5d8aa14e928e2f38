// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo replace as a real process: the new image written, the input never changed,
// and on every refusal nothing written at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "award_image.h"
#include "bios/logo_replacer.h"
#include "image_builder.h"
#include "screen/rule_logos.h"
#include "support/converter_process.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

// Runs the converter's replace command, and convert with a byte limit, as separate processes and
// judges them by exit status, output text and the files left behind. The fixture gives each test
// its own folder and builds a synthetic BIOS image with a known amount of free space. The expected
// bytes come from calling bios::ReplaceLogo in the test itself, so the command must produce
// exactly what the library does. Table-driven tests loop over cases that share one folder, so the
// file names and the order of creating, removing and counting files matter.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReplaceCommand : public ::testing::Test {
protected:
    // Tests count this folder's entries exactly, so a file added to a test's setup must also be
    // added to its expected EntryCount.
    TempDir dir;
    // Returns the full path, so the call can stand directly where an argument list or a variable
    // needs one. A second Put under the same name writes to the same path, which the loops rely on
    // to swap the logo between cases.
    std::string Put(const std::string& name, const Bytes& bytes) {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }
    // An image with 1000 bytes of free space.
    static Bytes Image(const Bytes& logo) {
        // The logo module sits second, between the system module and an extension, so a
        // replacement has to deal with a module that follows it. Other tests here fetch the logo
        // by index 1, so keep this order.
        AwardImage image;
        image.modules = {Lh5Module("original.tmp", CodeLike(60000, 1), kSystemType),
                         Lh5Module("AWARDEPA.BIN", logo, kLogoType),
                         Lh5Module("awardext.rom", CodeLike(6000, 2), 0x4100)};
        // Measured while fill.bin is not yet in the list: the gap between the end of the modules
        // and the block at BlockStart() is what the filler has to use up.
        const std::size_t free = image.BlockStart() - bios::ReadAwardLayout(image.Build()).freeStart;
        // The size of an empty stored module is the cost of its header alone; one more byte is set
        // aside on top of it.
        const std::size_t overhead = StoredModule("fill.bin", Bytes{}).size() + 1;
        // With a header of H bytes, overhead is H + 1 and fill.bin takes H + free - (H + 1) - 1000
        // = free - 1001 bytes, which leaves 1000 and the byte set aside. The sum is unsigned: free
        // must be at least overhead + 1000, or it wraps to a huge length. Larger modules above
        // therefore need a check against this.
        image.modules.push_back(StoredModule("fill.bin", Bytes(free - overhead - 1000, 0x5A)));
        return image.Build();
    }
};

TEST_F(ReplaceCommand, WritesTheNewImageAndLeavesTheInputAsItWas) {
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    const Bytes original = Image(EpaGrid(logo, 17, 6));
    const std::string bios = Put("bios.bin", original);
    const std::string epa = Put("logo.epa", logo);

    const ConverterResult r = RunConverter({"replace", bios, epa, "-o", dir.File("new.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "new.bin: logo module \"AWARDEPA.BIN\" (EPA 1.0) replaced, ")) << r.out;
    EXPECT_TRUE(Contains(r.out, " bytes of free space left\n")) << r.out;
    EXPECT_EQ(ReadBytes(bios), original);
    // ReplaceLogo gets the bytes held in memory, not the file, so the expected image does not
    // depend on what the command did to bios.bin.
    EXPECT_EQ(ReadBytes(dir.File("new.bin")), bios::ReplaceLogo(original, logo).image);

    // An existing NEW.BIN is replaced; --output= and -- work as elsewhere.
    const ConverterResult again = RunConverter({"replace", "--output=" + dir.File("new.bin"), "--", bios, epa});
    EXPECT_EQ(again.status, 0) << again.err;
    // The three are bios.bin, logo.epa and new.bin; the second run writes over the first run's
    // output and must not add a fourth.
    EXPECT_EQ(dir.EntryCount(), 3u) << "no temporary file left";
}

TEST_F(ReplaceCommand, EveryRefusalWritesNothing) {
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    const std::string bios = Put("bios.bin", Image(logo));
    const Bytes biosBytes = ReadBytes(bios);
    const std::string lay = Put("logo.lay", ReadBytes(StarterLogo("Classic/sunset.lay")));
    const std::string epa = Put("logo.epa", logo);
    // The loop leaves the first two bytes alone, since they hold the width and height in cells,
    // and also the last 70 bytes. Noise hardly compresses, so the packed module outgrows the free
    // space although the file's length is unchanged.
    const std::string huge = Put("huge.epa", [] {  // 17x9 cells of noise: far too large to fit
        Bytes b = ReadBytes(StarterLogo("Classic/quintrel.epa"));
        const Bytes noise = Noise(b.size(), 9);
        for (std::size_t i = 2; i + 70 < b.size(); ++i) b[i] = noise[i];
        return b;
    }());
    // The image must be at least 70000 bytes long for this range to be valid; the 60000-byte
    // module and the others are packed into a whole image, and only its start is kept.
    const std::string cut = Put("cut.bin", Bytes(biosBytes.begin(), biosBytes.begin() + 70000));
    // Most cases name this file as their output. As it already exists with known content, a
    // command that opened or truncated the output before refusing would be caught.
    const std::string kept = Put("kept.bin", Bytes{1, 2, 3});
    fs::create_symlink(epa, dir.File("to-logo.epa"));

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* text;
    };
    // Status 1 is for a logo of the wrong format, 2 for the other refusals. The output spelled
    // through "." names bios.bin by a different string, so comparing the path texts would not be
    // enough to find that it is the input; the link cases ask the same for the logo.
    const Case cases[] = {
        {"AWBM into an EPA 1.0 image",
         {"replace", bios, lay, "-o", kept},
         1,
         "is EPA 1.0, the logo given is an EPA 2.0 (AWBM) logo"},
        {"logo too large", {"replace", bios, huge, "-o", kept}, 2, "the logo is too large for this BIOS"},
        {"cut image", {"replace", cut, epa, "-o", kept}, 2, "whose layout Quintrel cannot write into"},
        {"missing image", {"replace", dir.File("none.bin"), epa, "-o", kept}, 2, "no such file"},
        {"the output is the input", {"replace", bios, epa, "-o", dir.File(".") + "/bios.bin"}, 2, "must not replace"},
        {"the output is the logo", {"replace", bios, epa, "-o", epa}, 2, "must not replace the logo"},
        {"the output is a link to the logo",
         {"replace", bios, epa, "-o", dir.File("to-logo.epa")},
         2,
         "must not replace the logo"},
        {"the logo and the output one link",
         {"replace", bios, dir.File("to-logo.epa"), "-o", dir.File("to-logo.epa")},
         2,
         "must not replace the logo"},
        {"no -o", {"replace", bios, epa}, 2, "-o NEW.BIN"},
        {"one file", {"replace", bios, "-o", kept}, 2, "give the BIOS image and the logo"},
        {"unknown option", {"replace", "-x", bios, epa, "-o", kept}, 2, "unknown option '-x'"},
        {"no folder for the output", {"replace", bios, epa, "-o", dir.File("no/such/new.bin")}, 2, "cannot be written"},
    };
    // All checks run after each case, whichever output it names. The seven entries are bios.bin,
    // logo.lay, logo.epa, huge.epa, cut.bin, kept.bin and to-logo.epa. The link is checked by
    // itself because renaming a new file over it would leave logo.epa intact and still destroy the
    // link.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConverterResult r = RunConverter(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(Contains(r.err, c.text)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(ReadBytes(kept), (Bytes{1, 2, 3}));
        EXPECT_EQ(ReadBytes(bios), biosBytes);
        EXPECT_EQ(ReadBytes(epa), logo);
        EXPECT_TRUE(fs::is_symlink(dir.File("to-logo.epa")));
        EXPECT_EQ(dir.EntryCount(), 7u);
    }
}

// A logo the boards show otherwise than its picture is written all the same, with a line
// that says how it shows.
TEST_F(ReplaceCommand, WarnsOfALogoTheBoardShowsOtherwise) {
    using screentest::RuleAwbm;
    const std::string bios = Put("bios.bin", Image(screentest::RuleAwbm256(160, 144)));
    struct Case {
        const char* what;
        Bytes logo;
        const char* warning;  // nullptr: none
    };
    // The room in the second case is 160x240: drawn from column 480, the logo has 160 columns up
    // to 640, so its right half is lost while all 240 rows show.
    const Case cases[] = {
        {"the board's own size", RuleAwbm(160, 144, screentest::UniqueLevels()), nullptr},
        {"wider than the room", RuleAwbm(320, 240, screentest::UniqueLevels()),
         "the board draws the logo from 480,16 and shows only its top left 160x240 pixels of 320x240"},
        {"256 colours", screentest::RuleAwbm256(136, 126),
         "the boards measured read a 256-colour AWBM file as a 16-colour one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a run that wrote nothing could be compared with the file of the case
        // before. On the first pass there is nothing to remove, which fs::remove does not treat as
        // an error.
        fs::remove(dir.File("new.bin"));
        const std::string lay = Put("logo.lay", c.logo);
        const ConverterResult r = RunConverter({"replace", bios, lay, "-o", dir.File("new.bin")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir.File("new.bin")), bios::ReplaceLogo(ReadBytes(bios), c.logo).image);
        // A case without a warning needs an entirely empty error stream, so any new note printed
        // on success would fail here.
        if (c.warning)
            EXPECT_TRUE(Contains(r.err, lay + ": warning: " + c.warning)) << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
}

// Every real image of the test firmware through the command, as the replacer makes it.
TEST_F(ReplaceCommand, TakesEveryRealImage) {
    const fs::path folder = QUINTREL_SOURCE_DIR "/../shared/firmware";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no test firmware at " << folder.string();
    const std::string epa = Put("logo.epa", EpaGrid(ReadBytes(StarterLogo("Classic/quintrel.epa")), 17, 4));
    const std::string lay = Put("logo.lay", ReadBytes(StarterLogo("Classic/sunset.lay")));
    int images = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        SCOPED_TRACE(entry.path().string());
        ++images;
        const Bytes image = ReadBytes(entry.path().string());
        // The image's own format picks the logo that must be accepted; the other one is then used
        // for the run that must end with status 1.
        const bool awbm = bios::LogoRoom(image).format == "EPA 2.0";
        const std::string logo = awbm ? lay : epa;
        const ConverterResult r = RunConverter({"replace", entry.path().string(), logo, "-o", dir.File("new.bin")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir.File("new.bin")), bios::ReplaceLogo(image, ReadBytes(logo)).image);
        const ConverterResult wrong =
            RunConverter({"replace", entry.path().string(), awbm ? epa : lay, "-o", dir.File("wrong.bin")});
        EXPECT_EQ(wrong.status, 1) << wrong.err;
    }
    // Guards against a folder that exists but holds no images, where the loop would check nothing
    // and pass.
    EXPECT_GE(images, 2);
    EXPECT_FALSE(fs::exists(dir.File("wrong.bin")));
}

// A logo too large for the room: the message says by how much; --fit-room fits it again
// until it fits, and convert --max-module-bytes N does the same for a logo file of its own.
TEST_F(ReplaceCommand, ALogoTooLargeIsFittedForTheRoom) {
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    const Bytes original = Image(EpaGrid(logo, 17, 6));
    const std::string bios = Put("bios.bin", original);
    Bytes noisy = logo;  // 17x9 cells of noise: far too large to fit
    const Bytes noise = Noise(noisy.size(), 9);
    for (std::size_t i = 2; i + 70 < noisy.size(); ++i) noisy[i] = noise[i];
    const std::string huge = Put("huge.epa", noisy);
    // The library's own refusal supplies the numbers for the rest of the test: excessBytes for the
    // message and roomBytes as the limit a fitted logo must meet.
    const bios::Replaced refused = bios::ReplaceLogo(original, noisy);
    ASSERT_TRUE(refused.doesNotFit);

    const ConverterResult plain = RunConverter({"replace", bios, huge, "-o", dir.File("new.bin")});
    EXPECT_EQ(plain.status, 2);
    EXPECT_TRUE(Contains(plain.err, "so it must become " + std::to_string(refused.excessBytes) + " bytes smaller"))
        << plain.err;
    EXPECT_FALSE(fs::exists(dir.File("new.bin")));

    const ConverterResult r = RunConverter({"replace", "--fit-room", bios, huge, "-o", dir.File("new.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "replaced, the logo fitted again for the room ")) << r.out;
    const Bytes written = ReadBytes(dir.File("new.bin"));
    // Index 1 is where Image() puts the logo; the name check below stops the test if replacing has
    // changed the order.
    const bios::Module m = bios::ScanModules(written).at(1);
    ASSERT_EQ(m.name, "AWARDEPA.BIN");
    const Bytes fitted = bios::Decompress(written, m).bytes;
    EXPECT_LE(bios::PackedLogoSize("-lh5-", fitted), refused.roomBytes);
    // Putting the extracted logo into the original image must give the same bytes, so --fit-room
    // may alter the logo and nothing else.
    EXPECT_EQ(written, bios::ReplaceLogo(original, fitted).image);
    EXPECT_EQ(RunConverter({"kind", Put("fitted.epa", fitted)}).out.substr(0, 2), "1 ");

    // The same from the converter, for a room given in bytes.
    const std::string room = std::to_string(refused.roomBytes);
    // The limit is on the size packed with -lh5-, not on the length of the file, which is why the
    // result is measured with PackedLogoSize.
    const ConverterResult c = RunConverter({"convert", "--max-module-bytes", room, huge, dir.File("small.epa")});
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(Contains(c.err, "note: fitted again ")) << c.err;
    EXPECT_LE(bios::PackedLogoSize("-lh5-", ReadBytes(dir.File("small.epa"))), refused.roomBytes);
    const ConverterResult lay =
        RunConverter({"convert", "--max-module-bytes=900", StarterLogo("Classic/sunset.lay"), dir.File("s.lay")});
    ASSERT_EQ(lay.status, 0) << lay.err;
    EXPECT_LE(bios::PackedLogoSize("-lh5-", ReadBytes(dir.File("s.lay"))), 900u);
    // A logo that fits already is written as without the option.
    ASSERT_EQ(RunConverter({"convert", "--max-module-bytes", "100000", huge, dir.File("same.epa")}).status, 0);
    ASSERT_EQ(RunConverter({"convert", huge, dir.File("plain.epa")}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("same.epa")), ReadBytes(dir.File("plain.epa")));

    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* text;
    };
    // The last case has a valid number that no logo can meet, so the fitting has to give up with
    // an error and not write its smallest attempt.
    const Case cases[] = {
        {"not a number", {"convert", "--max-module-bytes", "12k", huge, dir.File("x.epa")}, "not '12k'"},
        {"no number", {"convert", huge, dir.File("x.epa"), "--max-module-bytes"}, "needs a number"},
        {"with --exact", {"convert", "--exact", "--max-module-bytes", "500", huge, dir.File("x.epa")}, "--exact"},
        {"a PNG output", {"convert", "--max-module-bytes", "500", huge, dir.File("x.png")}, "is for EPA 1.0"},
        {"with --palette own",
         {"convert", "--palette", "own", "--max-module-bytes", "500", huge, dir.File("x.lay")},
         "cannot be given together"},
        {"no room at all", {"convert", "--max-module-bytes", "3", huge, dir.File("x.epa")}, "even in one colour"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ConverterResult e = RunConverter(k.args);
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(Contains(e.err, k.text)) << e.err;
        EXPECT_FALSE(fs::exists(dir.File("x.epa")));
        EXPECT_FALSE(fs::exists(dir.File("x.png")));
        EXPECT_FALSE(fs::exists(dir.File("x.lay")));
    }
}

}  // namespace
