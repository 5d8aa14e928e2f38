// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo info and extract on BIOS images, as a real process of the converter.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "award_image.h"
#include "bios/logo_modules.h"
#include "image_builder.h"
#include "support/converter_process.h"

namespace {

using namespace biostest;
namespace fs = std::filesystem;

// Runs the converter as a separate process on BIOS images, most of them assembled in memory and
// written to a temporary folder, and judges it by its exit status, its output streams and the
// files it leaves. The fixture turns image bytes into a path, RunConverter gives back status and
// text, and sorted folder listings show stray files as well as absent ones. Status 2 covers wrong
// usage and failed or partial reads alike, so the message text is checked beside it. The rules for
// the names of extracted files are also checked by calling their function directly.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Lists names only, one level deep, links included even when their target does not exist. The
// iterator gives no fixed order, hence the sort, which goes by byte value: "AWARDEPA.BIN" comes
// before "AwardBmp-2.bmp", that before "AwardBmp.bmp" ('-' is below '.'), and lower case comes
// last. Expected lists must be written in that order.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BiosCommands : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so no test sees the files of another.
    TempDir dir;
    // Calls that leave the name out all use bios.bin, so run the converter on one image before
    // making the next, or give the images names of their own.
    std::string Image(const Bytes& bytes, const std::string& name = "bios.bin") {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }
};

TEST_F(BiosCommands, InfoListsTheModulesAndTheLogoFormat) {
    const ConverterResult r = RunConverter({"info", Image(TestImage())});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "Type : BIOS image\nSize : 65536 bytes\nModules : 6\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "0x00401  level 1  -lh5-  4088 -> 36000 bytes  original.tmp  not a logo\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "level 2  -lh5-  486 -> 2367 bytes  awardepa.epa  EPA 1.0 logo, 17x9 cells\n"));
    EXPECT_TRUE(Contains(r.out, "code.bmp  not a logo\n"));
    EXPECT_TRUE(Contains(r.out, "Logo format : EPA 1.0\n"));

    // Only EPA 2.0 logos (and code under a picture's name): the BIOS uses EPA 2.0.
    Bytes awbm(100, 0xFF);
    Append(awbm, Members("stored-l1.lzh"));
    EXPECT_TRUE(Contains(RunConverter({"info", Image(awbm, "awbm.bin")}).out, "Logo format : EPA 2.0\n"));
    // The name says bitmap but the 500 bytes are filler, so the format has to come from the
    // content of a module, not from its extension.
    Bytes none(100, 0xFF);
    Append(none, StoredModule("code.bmp", Bytes(500, 0x90)));
    EXPECT_TRUE(Contains(RunConverter({"info", Image(none, "none.bin")}).out, "Logo format : none found\n"));

    const ConverterResult notBios = RunConverter({"info", Image(Bytes(4096, 0xFF), "plain.bin")});
    EXPECT_EQ(notBios.status, 2);
    EXPECT_FALSE(Contains(notBios.out, "BIOS"));
}

TEST_F(BiosCommands, ExtractWritesTheLogosByteForByte) {
    const std::string image = Image(TestImage());
    const fs::path out = dir.Path() / "out";
    const ConverterResult r = RunConverter({"extract", image, "-o", out.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // Two modules of the image are both called AwardBmp.bmp; the second gets "-2" before its
    // extension instead of replacing the first.
    EXPECT_EQ(Entries(out),
              (std::vector<std::string>{"AWARDEPA.BIN", "AwardBmp-2.bmp", "AwardBmp.bmp", "awardepa.epa"}));
    EXPECT_EQ(ReadBytes((out / "AWARDEPA.BIN").string()), ReadBytes(StarterLogo("Classic/quintrel.epa")));
    EXPECT_EQ(ReadBytes((out / "AwardBmp.bmp").string()), ReadBytes(StarterLogo("Classic/sunset.lay")));
    EXPECT_EQ(ReadBytes((out / "AwardBmp-2.bmp").string()), ReadBytes(StarterLogo("Classic/sunset.lay")));
    EXPECT_TRUE(Contains(r.out, "AWARDEPA.BIN  EPA 1.0 logo, 17x9 cells  2367 bytes\n")) << r.out;
    // One line of output for each logo written, and nothing else.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);

    // This goes into the folder that already holds the four logos. Six entries afterwards mean
    // that those were replaced under the same names and only the two modules that are not logos
    // were added.
    const ConverterResult all = RunConverter({"extract", "--all", image, "--output-dir=" + out.string()});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(Entries(out).size(), 6u);
    EXPECT_EQ(ReadBytes((out / "code.bmp").string()).size(), 2000u);
}

TEST_F(BiosCommands, HostileNamesStayInTheFolder) {
    Bytes image(64, 0xFF);
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    // Each name tries another way out of the folder or into an awkward file name: parent folders
    // with either slash, an absolute path, a leading dot, a drive prefix and wildcard characters.
    // link.epa has to stay last, so that six writable logos come before the one that fails.
    for (const char* name : {"..\\..\\evil.epa", "../up.epa", "/etc/passwd", ".hidden", "..", "a:b*?.epa", "link.epa"})
        Append(image, StoredModule(name, logo));
    const fs::path out = dir.Path() / "out";
    fs::create_directories(out);
    fs::create_directories(dir.Path() / "elsewhere");
    // The target does not exist, so a converter that followed the link would create it, and the
    // folder "elsewhere" would no longer be empty.
    fs::create_symlink(dir.Path() / "elsewhere" / "target.epa", out / "link.epa");

    const ConverterResult r = RunConverter({"extract", Image(image), "-o", out.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "link.epa: cannot be written: something other than a file is in the way")) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.Path() / "elsewhere"));
    EXPECT_EQ(Entries(out), std::vector<std::string>{"link.epa"});  // all or nothing

    fs::remove(out / "link.epa");
    const ConverterResult again = RunConverter({"extract", Image(image), "-o", out.string()});
    EXPECT_EQ(again.status, 0) << again.err;
    // The name ".." leaves nothing usable, so that file is called after its module's offset in
    // hex. Before it lie 64 filler bytes and four modules, each with 27 header bytes, its name
    // (14, 9, 11 and 7 characters) and 2367 bytes of logo: 64 + 4 × 2394 + 41 = 9681 = 0x25D1.
    // Changing the filler, the order or the earlier names changes this number.
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"_hidden", "b__.epa", "evil.epa", "link.epa", "module-025D1",
                                                      "passwd", "up.epa"}));
    // A name such as "../up.epa" taken literally would have put its file here, beside the image.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"bios.bin", "elsewhere", "out"}));
}

TEST_F(BiosCommands, BadAndCutImagesSayWhy) {
    const fs::path out = dir.Path() / "out";
    const ConverterResult notBios = RunConverter({"extract", Image(Bytes(4096, 0xFF)), "-o", out.string()});
    EXPECT_EQ(notBios.status, 2);
    EXPECT_TRUE(Contains(notBios.err, "no LZH modules found: not an Award BIOS image")) << notBios.err;
    EXPECT_FALSE(fs::exists(out));

    // Cut in the stored logo at the end: the logos before it are still written.
    const Bytes whole = TestImage();
    // The cut falls 100 bytes into the data of the last module. Its header stays whole, so the
    // scan still finds the module and can name it, but its stated size runs past the end.
    const Bytes cut(whole.begin(),
                    whole.begin() + static_cast<long>(bios::ScanModules(whole).back().dataOffset() + 100));
    const ConverterResult r = RunConverter({"extract", Image(cut), "-o", out.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "module \"AwardBmp.bmp\" at 0x")) << r.err;
    EXPECT_TRUE(Contains(r.err, "the module runs past the end of the image")) << r.err;
    // Unlike a file that cannot be written, a module that cannot be read does not hold back the
    // others. Only the first AwardBmp.bmp is left, so no "-2" appears.
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"AWARDEPA.BIN", "AwardBmp.bmp", "awardepa.epa"}));

    const ConverterResult noLogo = RunConverter(
        {"extract", Image(StoredModule("sys.bin", Bytes(10, 1)), "code.bin"), "-o", (dir.Path() / "none").string()});
    EXPECT_EQ(noLogo.status, 2);
    EXPECT_TRUE(Contains(noLogo.err, "no logo module found")) << noLogo.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "none"));

    // In turn: no output folder, no input, and a --size option given to extract. The pointer to
    // --help tells these apart from read failures, which also end with status 2.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"extract", "x.bin"},
                                                 {"extract", "-o", out.string()},
                                                 {"extract", "--size", "x.bin", "-o", "d"}}) {
        const ConverterResult usage = RunConverter(args);
        EXPECT_EQ(usage.status, 2);
        EXPECT_TRUE(Contains(usage.err, "Try 'quintrel-logo --help'")) << usage.err;
    }
    EXPECT_TRUE(Contains(RunConverter({"--help"}).out, "quintrel-logo extract BIOS.BIN -o DIR [--all]"));
}

TEST(ModuleFileName, KeepsOnlyAPlainName) {
    // The second argument below is the module's offset, 16, which becomes "module-00010" in five
    // hex digits when no name is left. Otherwise the part after the last slash, backslash or colon
    // is kept, and blanks and tabs become "_". A leading dot is replaced by "_", while a leading
    // dash gets "_" put before it, so that a shell command does not take the file for an option.
    const std::pair<const char*, const char*> cases[] = {
        {"AWARDEPA.BIN", "AWARDEPA.BIN"},
        {"c:\\tools\\ncr40302.rom", "ncr40302.rom"},
        {"a/b/../c", "c"},
        {"..", "module-00010"},
        {"", "module-00010"},
        {".x", "_x"},
        {"sp ace\t.bin", "sp_ace_.bin"},
        {"d:", "module-00010"},
        {"-rf", "_-rf"},
        {"--all.epa", "_--all.epa"},
    };
    for (const auto& [stored, safe] : cases) EXPECT_EQ(bios::ModuleFileName(stored, 16), safe) << stored;
    EXPECT_EQ(bios::ModuleFileName(std::string(300, 'n'), 0).size(), 100u);
    // Cut before the extension, which says what the file is.
    EXPECT_EQ(bios::ModuleFileName(std::string(300, 'n') + ".epa", 0), std::string(96, 'n') + ".epa");
    // With its dot the extension is 41 characters long; here only the limit of 100 for the whole
    // name is checked.
    EXPECT_EQ(bios::ModuleFileName(std::string(300, 'n') + "." + std::string(40, 'x'), 0).size(), 100u);
}

}  // namespace

namespace {

// The firmware of two real boards, where it is there: their EPA 1.0 logos come out whole.
TEST_F(BiosCommands, RealBiosImagesGiveTheirLogos) {
    const fs::path folder = QUINTREL_SOURCE_DIR "/../shared/firmware";
    // Only an absent folder skips the test; a folder without one of the two files makes it fail.
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no test firmware at " << folder.string();
    struct Board {
        const char* file;
        const char* logo;
        std::size_t size;
    };
    // The sizes fit the EPA 1.0 layout that EpaGrid writes, 2 + 15 × cells + 70 bytes: 1602 is 102
    // cells and 2367 is 153, or 17 × 9.
    for (const Board& b : {Board{"i430vx-epa1.bin", "AWARDEPA.BIN", 1602}, Board{"ms5119-epa1.bin", "MSI.EPA", 2367}}) {
        SCOPED_TRACE(b.file);
        const fs::path out = dir.Path() / b.file;
        const ConverterResult info = RunConverter({"info", (folder / b.file).string()});
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_TRUE(Contains(info.out, "Modules : 4\n")) << info.out;
        EXPECT_TRUE(Contains(info.out, "Logo format : EPA 1.0\n"));
        const ConverterResult r = RunConverter({"extract", (folder / b.file).string(), "-o", out.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        // Of the four modules info counts, only the logo is written, since --all is not given.
        EXPECT_EQ(Entries(out), std::vector<std::string>{b.logo});
        EXPECT_EQ(fs::file_size(out / b.logo), b.size);
        EXPECT_EQ(RunConverter({"kind", (out / b.logo).string()}).out.substr(0, 2), "1 ");
    }
}

}  // namespace

namespace {

// A small module that claims `size` bytes of zeros (a few KB for 16 MB).
Bytes Bomb(std::size_t size) { return Lh5Module("bomb.bin", Bytes(size, 0), 0x4001); }

TEST_F(BiosCommands, DecompressionBombsAreNotFollowed) {
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    // A thousand modules of 16 MB each: larger than any logo, so neither info nor extract opens them.
    {
        // Compressed once and appended 999 times: together the copies claim almost 16 GB, while
        // the image itself stays below 10 MB.
        const Bytes bomb = Bomb(16u << 20);
        ASSERT_LT(bomb.size(), 10000u);
        Bytes image = StoredModule("AWARDEPA.BIN", logo);
        for (int i = 0; i < 999; ++i) Append(image, bomb);
        const std::string path = Image(image, "big.bin");
        const ConverterResult info = RunConverter({"info", path});
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_TRUE(Contains(info.out, "Modules : 1000\n")) << info.out.substr(0, 300);
        EXPECT_TRUE(Contains(info.out, "bomb.bin  not a logo (larger than any logo)\n"));
        const ConverterResult r = RunConverter({"extract", path, "-o", dir.File("big")});
        // Passing over a module because of its own size is no error, unlike reaching the limit for
        // all modules together below.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Entries(dir.Path() / "big"), std::vector<std::string>{"AWARDEPA.BIN"});
    }
    // 1 MB each, as large as a logo may be: all of them together are read only up to 16 MB.
    {
        Bytes image = StoredModule("AWARDEPA.BIN", logo);
        const Bytes bomb = Bomb(1u << 20);
        for (int i = 0; i < 40; ++i) Append(image, bomb);
        const std::string path = Image(image, "many.bin");
        const ConverterResult info = RunConverter({"info", path});
        EXPECT_EQ(info.status, 2);
        EXPECT_TRUE(Contains(info.out, "bomb.bin  not read: the image's modules claim more than 16 MB together\n"));
        // Many modules go unread, but the message must not be repeated for each of them.
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << "said once: " << info.err;
        EXPECT_TRUE(Contains(info.err, "more than 16 MB together: the modules after it are not read")) << info.err;
        // The real logo comes first, so it is read before the limit is reached.
        EXPECT_TRUE(Contains(info.out, "Logo format : EPA 1.0\n"));

        const ConverterResult all = RunConverter({"extract", "--all", path, "-o", dir.File("all")});
        EXPECT_EQ(all.status, 2);
        EXPECT_EQ(std::count(all.err.begin(), all.err.end(), '\n'), 1) << all.err;
        std::uintmax_t written = 0;
        // With the logo's 2367 bytes, only 15 whole modules of 1 MB fit between the two bounds: 15
        // × 1048576 + 2367 = 15731007, while a sixteenth would give 16779583, above 16777216. The
        // sum also shows that modules of the same name each got a file of their own.
        for (const auto& e : fs::directory_iterator(dir.File("all"))) written += e.file_size();
        EXPECT_LE(written, std::uintmax_t{16} << 20);
        EXPECT_GE(written, std::uintmax_t{15} << 20);
    }
}

TEST_F(BiosCommands, MoreModulesThanAreReadIsSaid) {
    Bytes image = StoredModule("AWARDEPA.BIN", ReadBytes(StarterLogo("Classic/quintrel.epa")));
    // With the logo in front this makes 4097 modules, one more than are read. The logo is among
    // those read, so extract still writes it although the status is 2.
    for (std::size_t i = 0; i < bios::kMaxModules; ++i) Append(image, StoredModule("x", Bytes{}));
    const std::string path = Image(image);
    const ConverterResult info = RunConverter({"info", path});
    EXPECT_EQ(info.status, 2);
    EXPECT_TRUE(Contains(info.out, "Modules : 4096 (and more, not read)\n")) << info.out.substr(0, 200);
    EXPECT_TRUE(Contains(info.err, "only the first 4096 modules were read: the image holds more")) << info.err;
    const ConverterResult r = RunConverter({"extract", path, "-o", dir.File("out")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "only the first 4096 modules were read")) << r.err;
    EXPECT_EQ(Entries(dir.Path() / "out"), std::vector<std::string>{"AWARDEPA.BIN"});
}

TEST_F(BiosCommands, ExtractTellsWhyAnInputCannotBeReadAndLeavesNoFolderOnFailure) {
    // Opening a FIFO that has no writer blocks, and /dev/zero has no end, so the kind of file must
    // be known before reading; otherwise the converter would hang here.
    ASSERT_EQ(mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);
    fs::create_symlink(dir.File("loop-b"), dir.File("loop-a"));
    fs::create_symlink(dir.File("loop-a"), dir.File("loop-b"));
    const Bytes whole = TestImage();
    // Cut 10 bytes into the data of the first module, so the image holds a single module and that
    // one cannot be read.
    const std::string cut = Image(
        Bytes(whole.begin(), whole.begin() + static_cast<long>(bios::ScanModules(whole).front().dataOffset() + 10)),
        "cut.bin");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* text;
    };
    // Neither level exists beforehand. Checking that "new" is absent covers both, and as the cases
    // share the path, a folder left by one would make the later ones fail too.
    const std::string out = dir.File("new/deeper");
    const Case cases[] = {
        {"fifo", {"extract", dir.File("fifo.bin"), "-o", out}, "cannot be read: not a regular file"},
        {"device", {"extract", "/dev/zero", "-o", out}, "cannot be read: not a regular file"},
        {"link loop", {"extract", dir.File("loop-a"), "-o", out}, "the links at the path go round in a loop"},
        {"missing", {"extract", dir.File("none.bin"), "-o", out}, "none.bin: no such file"},
        {"nothing readable, --all", {"extract", "--all", cut, "-o", out}, "the module runs past the end"},
        {"no logo", {"extract", cut, "-o", out}, "cut.bin: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConverterResult r = RunConverter(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, c.text)) << r.err;
        EXPECT_FALSE(fs::exists(dir.File("new"))) << "the folders made for the output are gone";
    }
}

// The input image in the output folder, under the name of one of its modules.
TEST_F(BiosCommands, ExtractNeverWritesOverItsInput) {
    const Bytes logo = ReadBytes(StarterLogo("Classic/quintrel.epa"));
    Bytes image = StoredModule("awardepa.epa", logo);
    // This module has the name of the image file itself, so extracting into the image's own folder
    // would write over the input.
    Append(image, StoredModule("bios.bin", logo));
    const std::string path = Image(image);
    fs::create_directories(dir.File("out"));
    // In the second folder the other module's name is a link to the image, so writing through it
    // would reach the input by another path.
    fs::create_symlink(path, dir.File("out/awardepa.epa"));
    for (const std::string& folder : {dir.Path().string(), dir.File("out")}) {
        SCOPED_TRACE(folder);
        const ConverterResult r = RunConverter({"extract", "--all", path, "-o", folder});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, "cannot be written")) << r.err;
        EXPECT_EQ(ReadBytes(path), image);
    }
    // awardepa.epa could have been written beside the image, but the refused bios.bin holds it
    // back as well.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"bios.bin", "out"}));
}

}  // namespace
