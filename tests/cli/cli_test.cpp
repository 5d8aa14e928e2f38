// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <iterator>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "pictures/bmp.h"
#include "support/converter_process.h"
#include "support/files.h"

using namespace testsupport;

namespace {

using logo::Picture;

// Runs the quintrel-logo command line on small files made for each test and checks exit status,
// printed text and the files left behind. The fixture writes one two-colours-per-cell picture as
// EPA 1.0 and EPA 2.0, and because both hold the same picture, those files double as the expected
// bytes of conversions. Status 1 is expected where --exact meets a colour or cell the format
// cannot hold, and 2 for the other refusals. Refusal tests often put a one-byte file at the output
// path first, so that a write shows as changed bytes.
constexpr logo::Rgb Code(int c) { return logo::kCodeColors[static_cast<std::size_t>(c)]; }

// Every cell holds a dark code and one other: fits every format.
Picture Logo() {
    // The two codes of a cell differ in each case: cell % 8 and (cell * 5 + 1) % 16 could be equal
    // only if 4 * cell + 1 were a multiple of 8, and it is odd. Cell 5, for example, mixes codes 5
    // and 10. As 5 and 16 share no factor, the second formula also runs through all 16 codes,
    // which the "Number of Colors : 16" expectations fit.
    Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            // Cells are 8 pixels wide and 14 high, 17 to a row, numbered from the top left: pixel
            // (40, 14) is in cell 1 * 17 + 5 = 22.
            const int cell = (y / 14) * 17 + x / 8;
            p.Set(x, y, Code((x + y) % 3 == 0 ? cell % 8 : (cell * 5 + 1) % 16));
        }
    return p;
}

// Cell (5, 0) holds black, white and red.
Picture ThreeColourCell() {
    // Cells are 8 pixels wide, so x 40 and 41 both fall in column 40 / 8 = 5. One pixel of each
    // extra colour is enough to break the EPA 1.0 limit of two colours per cell, while EPA 2.0
    // still holds the picture.
    Picture p(logo::kBlack);
    p.Set(40, 0, logo::kWhite);
    p.Set(41, 0, Code(12));
    return p;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets its own fixture object and so its own folder and fresh input files; a test may
// overwrite epa1 or epa2 without disturbing the next one.
class Cli : public ::testing::Test {
protected:
    // Must stay declared before the two paths: members are initialised in declaration order, and
    // their initialisers call dir.File().
    TempDir dir;
    std::string epa1 = dir.File("logo.epa");
    std::string epa2 = dir.File("logo.lay");
    void SetUp() override {
        WriteBytes(epa1, logo::EncodeEpa1(Logo()).bytes);
        WriteBytes(epa2, logo::EncodeEpa2(Logo()));
    }
};

}  // namespace

// A missing file is an answer here (9), not a failure, so the run still exits 0 and the lines keep
// the order of the arguments. The two bytes "BM" alone are enough for kind 0. Only the call
// without a file is a usage error.
TEST_F(Cli, KindPrintsOneLinePerFile) {
    WriteBytes(dir.File("x.bmp"), {'B', 'M'});
    const ConverterResult r = RunConverter({"kind", epa1, epa2, dir.File("x.bmp"), dir.File("missing")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1 " + epa1 + "\n2 " + epa2 + "\n0 " + dir.File("x.bmp") + "\n9 " + dir.File("missing") + "\n");
    EXPECT_EQ(RunConverter({"kind"}).status, 2);
}

// Output that cannot be written is no answer: a full disk behind standard output fails the run.
TEST_F(Cli, UnwritableStandardOutputFails) {
    // Started directly, because standard output has to go to /dev/full, a Linux device on which
    // writes fail as on a full disk.
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel-logo"), {"kind", QString::fromStdString(epa1)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "quintrel-logo: the standard output cannot be written\n");
}

TEST_F(Cli, InfoShowsTheEditorsProperties) {
    ConverterResult r = RunConverter({"info", epa1});
    EXPECT_EQ(r.status, 0);
    // The whole text is compared, so spacing counts too: the EPA 2.0 answer has no space after
    // "Type :", unlike the other two.
    EXPECT_EQ(r.out,
              "Kind : 1\nType : EPA 1.0\nHeight : 126 pixels\nWidth : 136 pixels\nSize : 2367 bytes\n"
              "Number of Colors : 16\n");
    r = RunConverter({"info", epa2});
    EXPECT_EQ(r.out,
              "Kind : 2\nType :EPA 2.0 (LAY)\nHeight : 126 pixels\nWidth : 136 pixels\nSize : 8628 bytes\n"
              "Number of Colors : 16\n");
    ASSERT_TRUE(pictures::SaveBmpLogo(Logo(), dir.File("logo.bmp")));
    Bytes bmp = ReadBytes(dir.File("logo.bmp"));
    // BMP numbers are little-endian, so D2 04 reads as 0x04D2 = 1234. The two upper bytes of the
    // field are left alone; they are zero for a file this small.
    bmp[2] = 0xD2;  // the header's size field, 1234, is what shows
    bmp[3] = 0x04;
    WriteBytes(dir.File("logo.bmp"), bmp);
    r = RunConverter({"info", dir.File("logo.bmp")});
    EXPECT_EQ(r.out,
              "Kind : 0\nType : BMP\nHeight : 126 pixels\nWidth : 136 pixels\nSize : 1234 bytes\n"
              "Number of Colors : 16\n");

    Bytes bad = logo::EncodeEpa1(Logo()).bytes;
    // Offset 2 + 15 * 153 = 2297 lies behind the data of the 153 cells, at the start of the last
    // 70 of the file's 2367 bytes. Damage there must be reported as a trailer problem instead of
    // being shown as valid properties.
    bad[2 + 15 * 153] = 0;
    WriteBytes(epa1, bad);
    r = RunConverter({"info", epa1});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "trailer")) << r.err;
}

TEST_F(Cli, ConvertsAroundEveryFormat) {
    // EPA 2.0 -> EPA 1.0 -> BMP -> PNG -> EPA 2.0 keeps the picture and the bytes.
    const std::string a = dir.File("a.epa"), b = dir.File("b.bmp"), c = dir.File("c.png"), d = dir.File("d.LAY");
    // Each step reads what the step before wrote, so the order matters and a failure must stop the
    // test. The first pair is spelled std::pair to let the compiler deduce the list's type.
    for (const auto& [in, out] : {std::pair{epa2, a}, {a, b}, {b, c}, {c, d}}) {
        const ConverterResult r = RunConverter({"convert", in, out});
        ASSERT_EQ(r.status, 0) << in << " -> " << out << ": " << r.err;
    }
    EXPECT_EQ(ReadBytes(a), ReadBytes(epa1));
    EXPECT_EQ(logo::FormatNumber(logo::FileKind(b)), 0);
    // Only the last file proves that nothing was lost on the way through BMP and PNG. Its name
    // ends in .LAY, so the extension has to be recognised in capitals as well.
    EXPECT_EQ(ReadBytes(d), ReadBytes(epa2));

    // --to decides over the extension.
    const ConverterResult r = RunConverter({"convert", "--to", "epa2", epa1, dir.File("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir.File("out.bin")), ReadBytes(epa2));
}

TEST_F(Cli, RefusedCellNamesTheCellAndWritesNothing) {
    const std::string in = dir.File("three.lay"), out = dir.File("three.epa");
    WriteBytes(in, logo::EncodeEpa2(ThreeColourCell()));
    // The output exists beforehand: the refusal must leave its old content, not merely avoid
    // creating a file.
    WriteBytes(out, {42});
    const ConverterResult r = RunConverter({"convert", "--exact", in, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "(column 5, row 0)")) << r.err;
    EXPECT_TRUE(Contains(r.err, "more than two colours")) << r.err;
    EXPECT_EQ(ReadBytes(out), Bytes{42});
}

TEST_F(Cli, UnreadableInputAndUsageErrorsWriteNothing) {
    const std::string out = dir.File("out.epa");
    WriteBytes(out, {42});
    WriteBytes(dir.File("text.txt"), {'h', 'i'});
    Bytes big = pictures::EncodeBmp4(Logo());
    // Offset 18 is the low byte of the width in a BMP header; raising it from 136 to 137 makes the
    // picture one pixel too wide for a logo, while the pixel data stays as it was.
    big[18] = 137;
    WriteBytes(dir.File("big.bmp"), big);
    ASSERT_TRUE(QImage(137, 10, QImage::Format_RGB32).save(QString::fromStdString(dir.File("wide.png")), "PNG"));
    // The list mixes bad inputs, bad outputs and bad usage. --exact and --dither exclude each
    // other, a trailing --dither lacks its value, and after "--" the word "--help" is a file name,
    // so it must not print the help and exit 0. The last case has no arguments at all, which is
    // why the failure text below checks the size before indexing.
    const std::vector<std::vector<std::string>> cases = {
        {"convert", "--exact", dir.File("wide.png"), out},
        {"convert", "--exact", dir.File("big.bmp"), out},
        {"convert", "--dither", "sideways", epa2, out},
        {"convert", "--exact", "--dither", "none", epa2, out},
        {"convert", epa2, out, "--dither"},
        {"convert", dir.path(), out},
        {"convert", dir.File("missing.lay"), out},
        {"convert", dir.File("text.txt"), out},
        {"convert", dir.File("big.bmp"), out},
        {"convert", epa2, dir.File("out.xyz")},
        {"convert", epa2, dir.File("none/out.epa")},
        {"convert", "--to", "epa2", epa1, dir.path()},
        {"convert", "--", "--help", out},
        {"convert", "--to", "gif", epa2, out},
        {"convert", epa2},
        {"convert", "--bogus", epa2, out},
        {"frobnicate"},
        {},
    };
    for (const auto& args : cases) {
        const ConverterResult r = RunConverter(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(r.err.empty());
    }
    // Checked once after the loop: a write by any case that names this output would have replaced
    // the byte.
    EXPECT_EQ(ReadBytes(out), Bytes{42});
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.xyz")));
    EXPECT_TRUE(Contains(RunConverter({"convert", "--exact", dir.File("big.bmp"), out}).err, "137x126"));
    EXPECT_TRUE(Contains(RunConverter({"convert", epa2, dir.File("none/out.epa")}).err, "there is no folder")) << "why";
}

TEST_F(Cli, BatchIntoAFolderIsAllOrNothing) {
    const std::string folder = dir.File("out");
    WriteBytes(dir.File("bad.lay"), logo::EncodeEpa2(ThreeColourCell()));
    // The good file comes first, so a converter that wrote each output as soon as it was ready
    // would leave the folder behind when bad.lay is refused.
    ConverterResult r = RunConverter({"convert", "--exact", "--to", "epa1", "-o", folder, epa2, dir.File("bad.lay")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "bad.lay")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder));

    r = RunConverter({"convert", "--to", "bmp", "-o", folder, epa1, dir.File("missing.lay")});
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));

    // The same bad.lay is accepted here, since EPA 2.0 has no two-colour limit. Outputs take the
    // input's name with the extension of the format: logo.epa becomes logo.lay.
    r = RunConverter({"convert", "--to", "epa2", "-o", folder, epa1, dir.File("bad.lay")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(folder + "/logo.lay"), ReadBytes(epa2));
    EXPECT_EQ(ReadBytes(folder + "/bad.lay"), logo::EncodeEpa2(ThreeColourCell()));

    // Two inputs of one name would overwrite each other.
    r = RunConverter({"convert", "--to", "epa2", "-o", folder, epa1, epa2});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(RunConverter({"convert", "-o", folder, epa1}).status, 2);  // -o needs --to
}

TEST_F(Cli, HelpExplainsTheCommands) {
    const ConverterResult r = RunConverter({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"kind FILE...", "info FILE", "convert [--to FORMAT] [--dither MODE | --exact] IN OUT",
                             "--exact fits nothing", "-o DIR IN...", "Exit status"})
        EXPECT_TRUE(Contains(r.out, part)) << part;
    EXPECT_TRUE(r.err.empty());
}

TEST_F(Cli, OutputsThatAreNotRegularFilesOrLoopsAreRefusedAndKept) {
    namespace fs = std::filesystem;
    ASSERT_EQ(mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
    // Relative link targets are resolved from the folder of the link, so these two point at each
    // other, and the third leads into a folder that does not exist.
    fs::create_symlink("loop2.bmp", dir.File("loop1.bmp"));
    fs::create_symlink("loop1.bmp", dir.File("loop2.bmp"));
    fs::create_symlink("gone/out.bmp", dir.File("dangling.bmp"));
    const struct {
        std::string out;
        const char* says;
    } cases[] = {
        {dir.File("pipe.bmp"), "not a regular file"},
        {dir.File("loop1.bmp"), "loop"},
        {dir.File("dangling.bmp"), "link into the missing folder"},
    };
    for (const auto& c : cases) {
        const ConverterResult r = RunConverter({"convert", "--to", "bmp", epa2, c.out});
        EXPECT_EQ(r.status, 2) << c.out;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
    }
    // symlink_status and is_symlink look at the entry itself without following it, which shows
    // that neither the pipe nor the links were replaced by a regular file.
    EXPECT_EQ(fs::symlink_status(dir.File("pipe.bmp")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir.File("loop1.bmp")));
    EXPECT_TRUE(fs::is_symlink(dir.File("dangling.bmp")));
    if (geteuid() == 0) {  // only root could have replaced it
        const ConverterResult r = RunConverter({"convert", "--to", "bmp", epa2, "/dev/null"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(Contains(r.err, "not a regular file")) << r.err;
        EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    }
    EXPECT_TRUE(Contains(RunConverter({"--help"}).out, "not a regular file"));
}

TEST_F(Cli, InputsThatCannotBeReadSayWhyWithoutWaiting) {
    namespace fs = std::filesystem;
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The
    // program has to see what kind of file it is before it reads, or this test would hang.
    ASSERT_EQ(mkfifo(dir.File("pipe.lay").c_str(), 0600), 0);
    fs::create_symlink("loop2.lay", dir.File("loop1.lay"));
    fs::create_symlink("loop1.lay", dir.File("loop2.lay"));
    ConverterResult r = RunConverter({"info", dir.File("pipe.lay")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "not a regular file")) << r.err;
    for (const std::string& unreadable : {dir.File("pipe.lay"), dir.File("missing.lay"), dir.path()})
        EXPECT_EQ(RunConverter({"info", unreadable}).out, "")
            << "a file that cannot be read has no kind: " << unreadable;
    r = RunConverter({"convert", dir.File("loop1.lay"), dir.File("out.bmp")});
    EXPECT_EQ(r.status, 2);
    // A loop must be named as one; "no such file" would mislead, as the link is there to be seen.
    EXPECT_TRUE(Contains(r.err, "loop")) << r.err;
    EXPECT_FALSE(Contains(r.err, "no such file")) << r.err;
}

TEST_F(Cli, BatchOutputsAreTheirOwnFilesExactlyByName) {
    namespace fs = std::filesystem;
    const std::string folder = dir.File("out");
    fs::create_directory(folder);
    fs::create_directory(dir.File("upper"));
    const std::string upper = dir.File("upper/LOGO.epa");
    // The copy needs a folder of its own only to keep the inputs apart; both outputs go to the
    // same folder and differ in case alone.
    fs::copy_file(epa1, upper);
    // logo.lay and LOGO.epa differ by case: two outputs on Linux.
    ConverterResult r = RunConverter({"convert", "--to", "bmp", "-o", folder, epa2, upper});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(folder + "/logo.bmp"));
    EXPECT_TRUE(fs::is_regular_file(folder + "/LOGO.bmp"));

    // Two outputs that a link makes one file: refused, nothing written.
    fs::remove(folder + "/LOGO.bmp");
    fs::create_symlink("logo.bmp", folder + "/LOGO.bmp");
    // The single byte replaces the picture from the first run, so a write through either name
    // would show.
    WriteBytes(folder + "/logo.bmp", Bytes{1});
    r = RunConverter({"convert", "--to", "bmp", "-o", folder, epa2, upper});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "same file")) << r.err;
    EXPECT_EQ(ReadBytes(folder + "/logo.bmp"), Bytes{1});
    // Just the file and the link may remain; a temporary file left by the refused run would make
    // it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// A photo-like picture: smooth ramps in every channel.
QImage Photo(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 128 + 100 * ((x + y) % 50) / 50));
    return image;
}

Picture Decoded(const Bytes& bytes) {
    if (logo::FileKind(bytes.data(), bytes.size()) == logo::LogoFormat::Epa1)
        return logo::DecodeEpa1(bytes.data(), bytes.size()).picture.value_or(Picture(logo::kWhite));
    return logo::DecodeEpa2(bytes.data(), bytes.size()).picture.value_or(Picture(logo::kWhite));
}

// The row `to` is not included, so RowsAreBlack(p, 0, 17) looks at rows 0 to 16.
bool RowsAreBlack(const Picture& p, int from, int to) {
    for (int y = from; y < to; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if (p.At(x, y) != logo::kBlack) return false;
    return true;
}

TEST_F(Cli, AnyPictureIsFittedForTheOutputsFormat) {
    const QString jpeg = QString::fromStdString(dir.File("photo.jpg"));
    ASSERT_TRUE(Photo(600, 400).save(jpeg, "JPEG", 90));  // placed as 136×91, rows 17 to 107
    const QString large = QString::fromStdString(dir.File("large.png"));
    // Ten times the logo's size in both directions, so it scales to fill the logo without margins.
    QImage silver(1360, 1260, QImage::Format_RGB32);
    silver.fill(qRgb(192, 192, 192));
    ASSERT_TRUE(silver.save(large, "PNG"));
    // Transparent but for an opaque white square: exactly a logo once laid on black.
    const QString clear = QString::fromStdString(dir.File("clear.png"));
    QImage glass(136, 126, QImage::Format_ARGB32);
    // The transparent pixels carry a reddish colour on purpose: if alpha were ignored, it would
    // show up in the result.
    glass.fill(qRgba(200, 50, 50, 0));
    for (int y = 20; y < 40; ++y)
        for (int x = 16; x < 32; ++x) glass.setPixel(x, y, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(glass.save(clear, "PNG"));
    // Pixels outside the square keep the default Picture's colour, which has to match the black
    // that the transparent area is laid on. The square covers parts of cell columns 2 and 3 and
    // cell rows 1 and 2, with no third colour, so EPA 1.0 can hold it unchanged.
    Picture square;
    for (int y = 20; y < 40; ++y)
        for (int x = 16; x < 32; ++x) square.Set(x, y, logo::kWhite);

    for (const char* ext : {".epa", ".lay"}) {
        for (const std::vector<std::string>& dither :
             {std::vector<std::string>{}, std::vector<std::string>{"--dither", "none"}}) {
            const std::string out = dir.File(std::string("photo") + ext);
            std::vector<std::string> args = {"convert"};
            args.insert(args.end(), dither.begin(), dither.end());
            args.insert(args.end(), {jpeg.toStdString(), out});
            ConverterResult r = RunConverter(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const Picture photo = Decoded(ReadBytes(out));
            // Undithered EPA 1.0 cells take their best pair, which may lack black.
            if (dither.empty() || std::string(ext) == ".lay") {
                // 400 * 136 / 600 rounds to 91 rows, which leaves 35 of the 126: 17 above the
                // photo and 18 below it.
                EXPECT_TRUE(RowsAreBlack(photo, 0, 17) && RowsAreBlack(photo, 108, 126)) << ext;
            }
            EXPECT_FALSE(RowsAreBlack(photo, 17, 108)) << ext;
            if (std::string(ext) == ".epa") {
                // Decoding and encoding again must give the same bytes, so the fitted picture is
                // one that EPA 1.0 holds exactly.
                EXPECT_EQ(logo::EncodeEpa1(photo).bytes, ReadBytes(out));
            }
        }
        const std::string out = dir.File(std::string("large") + ext);
        ConverterResult r = RunConverter({"convert", large.toStdString(), out});
        ASSERT_EQ(r.status, 0) << r.err;
        // Silver on the board: EPA 2.0 shows code 7 as silver; EPA 1.0 shows it as AAh grey, so
        // the fit mixes greys and white, mostly code 7.
        const Picture fitted = Decoded(ReadBytes(out));
        if (std::string(ext) == ".lay") {
            EXPECT_EQ(fitted, Picture(Code(7)));
        } else {
            int sevens = 0;
            for (logo::Rgb c : fitted.Pixels()) {
                // ASSERT stops at the first wrong pixel rather than reporting up to 17136 of them.
                ASSERT_TRUE(c == Code(0) || c == Code(7) || c == Code(8) || c == Code(15)) << std::hex << c;
                sevens += c == Code(7);
            }
            // More than 8568 of the 17136 pixels, that is over half, must be code 7.
            EXPECT_GT(sevens, 136 * 126 / 2);
        }
        r = RunConverter({"convert", clear.toStdString(), out});
        ASSERT_EQ(r.status, 0) << r.err;
        // No --dither was given, so this also shows that the default fit leaves a picture alone
        // when the format can already hold it.
        EXPECT_EQ(Decoded(ReadBytes(out)), square) << ext;
    }
}

TEST_F(Cli, ExactRefusesTheFirstPixelWithoutACode) {
    const std::string in = dir.File("photo.png"), out = dir.File("out.lay");
    ASSERT_TRUE(Photo(136, 126).save(QString::fromStdString(in), "PNG"));
    WriteBytes(out, {42});
    for (const char* to : {"epa1", "epa2"}) {
        const ConverterResult r = RunConverter({"convert", "--exact", "--to", to, in, out});
        EXPECT_EQ(r.status, 1) << to;
        // Pixel (0, 0) of the photo is #000080, which passes as a colour code. At (1, 0) red is
        // 255 * 1 / 136 = 1, green 0 and blue 128 + 100 * 1 / 50 = 130 = 82h, giving #010082.
        // Changing Photo() or its size changes this text.
        EXPECT_TRUE(Contains(r.err, "pixel x 1, y 0 has the colour #010082, which has no colour code")) << r.err;
    }
    EXPECT_EQ(ReadBytes(out), Bytes{42});
    // Without --exact the same picture is fitted.
    EXPECT_EQ(RunConverter({"convert", in, out}).status, 0);
}

TEST_F(Cli, BmpOfManyColoursIsReducedAndSaysSo) {
    const std::string in = dir.File("photo.png"), out = dir.File("out.bmp");
    ASSERT_TRUE(Photo(136, 126).save(QString::fromStdString(in), "PNG"));
    ConverterResult r = RunConverter({"convert", in, out});
    ASSERT_EQ(r.status, 0) << r.err;
    // The reduction is a notice, not a failure: it goes to standard error while the status stays
    // 0. Scripts must therefore not take text there as a sign of an error.
    EXPECT_TRUE(Contains(r.err, "more than 16 colours")) << r.err;
    // The reduced file must also open again as a logo BMP, not merely exist.
    EXPECT_EQ(pictures::OpenBmpLogo(out).status, pictures::BmpOpenStatus::Loaded);
    r = RunConverter({"convert", epa2, out});  // 16 colours: no word
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
}
