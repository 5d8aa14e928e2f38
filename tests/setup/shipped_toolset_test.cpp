// SPDX-License-Identifier: GPL-3.0-or-later
// What ships beside the program for the wizard: boot.bat as a real process, the floppy files
// and the wizard's language tables.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTextBlock>

#include <filesystem>

#include "desktop/paths.h"
#include "desktop/process.h"
#include "look/form.h"
#include "shell/lang_table.h"
#include "shell/library_table.h"
#include "wizard_support.h"

namespace {

using wizardtest::Slurp;
namespace fs = std::filesystem;

// Runs the shipped boot.bat as a real process on scratch folders and checks what it leaves there,
// then checks the floppy image and the language tables as plain data. The fixture works on a copy
// of dist/dos, with a second temporary folder standing in for drive A:, so a test can plant old
// files in both and compare the result with dist. The table tests read dist/lang directly and
// measure texts with the program's own memo, form and font. Table lines are counted from 1 in
// messages and screen lists, so line n is entry n - 1 of the vector.
const std::string kDist = std::string(QUINTREL_SOURCE_DIR) + "/dist";

class BootScript : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(kDist + "/dos", dos_.path(), fs::copy_options::recursive); }
    // The environment and the working directory must be set before start(), which hands them to
    // the child. Returns -1 if the script fails to start or is still running after ten seconds, so
    // a test that asks for 0 fails in those cases too.
    int Run() {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUINTREL_DRIVE_A", QString::fromStdString(drive_.path()));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QString::fromStdString(dos_.path()));
        process.start(QString::fromStdString(dos_.File("boot.bat")), QStringList());
        if (!process.waitForFinished(10000)) return -1;
        return process.exitCode();
    }
    bool Floppy(const std::string& name) const { return fs::exists(drive_.File(name)); }
    testsupport::TempDir dos_;
    testsupport::TempDir drive_;
};

TEST_F(BootScript, MakesTheFloppyThenTheMarker) {
    dos_.Write("tools/CBROM.EXE", "cbrom");
    drive_.Write("install.sys", "ACCEPTED LOGO");
    drive_.Write("Test.Epa", "OLD LOGO");
    drive_.Write("BIOS.BIN", "OLD BIOS");
    drive_.Write("autoexec.bat", "OLD");
    ASSERT_EQ(Run(), 0) << Slurp(dos_.File("boot.log"));
    EXPECT_TRUE(fs::exists(dos_.File("pot.txt")));
    EXPECT_EQ(Slurp(drive_.File("AUTOEXEC.BAT")), Slurp(kDist + "/dos/floppy/AUTOEXEC.BAT"));
    EXPECT_FALSE(Floppy("autoexec.bat"));
    EXPECT_EQ(Slurp(drive_.File("AUTOEXEC1.BAT")), Slurp(kDist + "/dos/floppy/AUTOEXEC1.BAT"));
    EXPECT_EQ(Slurp(drive_.File("CBROM.EXE")), "cbrom");
    EXPECT_FALSE(Floppy("README"));
    EXPECT_FALSE(Floppy("Test.Epa"));
    EXPECT_FALSE(Floppy("BIOS.BIN"));
    EXPECT_EQ(Slurp(dos_.File("bios-floppy.bak")), "OLD BIOS");  // never the only copy lost
    EXPECT_EQ(Slurp(drive_.File("install.sys")), "ACCEPTED LOGO");
}

TEST_F(BootScript, FromTheDiskImage) {
    const std::string image = std::string(QUINTREL_PROGRAM_DIR) + "/dos/image.img";
    if (!fs::exists(image)) GTEST_SKIP() << "no image built";
    fs::copy_file(image, dos_.File("image.img"));
    // With the floppy folder gone, the batch files compared below can have come from the image
    // alone.
    fs::remove_all(dos_.File("floppy"));
    ASSERT_EQ(Run(), 0) << Slurp(dos_.File("boot.log"));
    EXPECT_NE(Slurp(dos_.File("boot.log")).find("image.img"), std::string::npos);
    EXPECT_EQ(Slurp(drive_.File("AUTOEXEC.BAT")), Slurp(kDist + "/dos/floppy/AUTOEXEC.BAT"));
    EXPECT_EQ(Slurp(drive_.File("AUTOEXEC1.BAT")), Slurp(kDist + "/dos/floppy/AUTOEXEC1.BAT"));
    EXPECT_TRUE(fs::exists(dos_.File("pot.txt")));
}

TEST_F(BootScript, NoMarkerWhenDriveAIsUnusable) {
    // A plain file cannot hold other files, so nothing can be written below this "drive". Run() is
    // of no use here because it passes the drive_ folder itself.
    drive_.Write("blocker", "a file where drive A: should be");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUINTREL_DRIVE_A", QString::fromStdString(drive_.File("blocker")));
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(dos_.File("boot.bat")), QStringList());
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(dos_.File("pot.txt")));
}

// As the wizard starts it: by its quoted path with the toolset's folder as current directory,
// from a program folder whose path holds blanks, and with drive A: left to its default, which
// must be the folder that the program itself takes as drive A:.
TEST(BootScriptDefaults, FindsTheProgramsDriveA) {
    enum class Xdg { Absolute, Relative, Unset };
    for (const Xdg xdgData : {Xdg::Absolute, Xdg::Relative, Xdg::Unset}) {
        testsupport::TempDir root;
        const std::string dos = root.File("Program Files/Quin trel/dos");
        fs::create_directories(dos);
        fs::copy(kDist + "/dos", dos, fs::copy_options::recursive);
        const std::string xdg = xdgData == Xdg::Absolute ? root.File("data") : std::string("data");
        testsupport::TempEnv home("HOME", root.File("home").c_str());
        testsupport::TempEnv data("XDG_DATA_HOME", xdgData == Xdg::Unset ? nullptr : xdg.c_str());
        testsupport::TempEnv noDrive("QUINTREL_DRIVE_A", nullptr);
        const fs::path cwd = fs::current_path();
        fs::current_path(dos);
        EXPECT_GT(desktop::StartProgram("\"" + dos + "/boot.bat\"", desktop::kWindowHidden), 31u);
        fs::current_path(cwd);
        ASSERT_TRUE(wizardtest::WaitFor([&] { return fs::exists(dos + "/pot.txt"); })) << Slurp(dos + "/boot.log");
        const std::string drive = desktop::DriveAFolder();
        EXPECT_EQ(Slurp(drive + "/AUTOEXEC.BAT"), Slurp(kDist + "/dos/floppy/AUTOEXEC.BAT")) << drive;
        EXPECT_NE(Slurp(dos + "/boot.log").find(drive), std::string::npos);
    }
}

TEST(ShippedFloppy, ImageIsAFloppyHoldingTheFloppyFiles) {
    const std::string image = std::string(QUINTREL_PROGRAM_DIR) + "/dos/image.img";
    if (!fs::exists(image)) GTEST_SKIP() << "no image built";
    // The size of a 1.44 MB floppy: 80 tracks x 2 sides x 18 sectors x 512 bytes = 1474560.
    EXPECT_EQ(fs::file_size(image), 1474560u);
    const std::string boot = Slurp(image).substr(0, 512);
    EXPECT_EQ(boot.substr(54, 5), "FAT12");
    // The cast matters where char is signed: there the byte 0xAA would compare as -86 and never
    // equal 170. These two bytes close the boot sector.
    EXPECT_EQ(static_cast<unsigned char>(boot[510]), 0x55);
    EXPECT_EQ(static_cast<unsigned char>(boot[511]), 0xAA);
}

// What the floppy tells when booted speaks of the system the program runs on.
TEST(ShippedFloppy, ItsMessagesSpeakOfLinux) {
    for (const char* file : {"AUTOEXEC.BAT", "AUTOEXEC1.BAT"}) {
        const std::string text = Slurp(kDist + "/dos/floppy/" + file);
        ASSERT_FALSE(text.empty()) << file;
        EXPECT_EQ(text.find("Windows"), std::string::npos) << file;
    }
    EXPECT_NE(Slurp(kDist + "/dos/floppy/AUTOEXEC1.BAT").find("copied to Linux"), std::string::npos);
}

TEST(ShippedTables, WizardTablesHaveEveryLine) {
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        const std::string path = kDist + "/lang/config." + code + ".lang";
        const std::string text = Slurp(path);
        ASSERT_FALSE(text.empty()) << path;
        // Asks for 29 lines although the tables have 28, so that entry 28 can show that nothing
        // follows the last line.
        const auto lines = shell::ReadTableBytes(text, 29, 200);
        for (int n = 0; n < 28; ++n) {
            EXPECT_FALSE(lines[static_cast<std::size_t>(n)].empty()) << code << " line " << n + 1;
            EXPECT_LT(lines[static_cast<std::size_t>(n)].size(), 400u) << code << " line " << n + 1;
        }
        EXPECT_TRUE(lines[28].empty()) << code;
        // The second button tells exit, force and finish apart by their captions.
        EXPECT_NE(lines[14], lines[15]) << code;
        EXPECT_NE(lines[15], lines[17]) << code;
        EXPECT_NE(lines[14], lines[17]) << code;
        // The same 28 lines must come back with 500 as the last argument, so no shipped text may
        // depend on the smaller figure.
        EXPECT_EQ(shell::ReadTableBytes(text, 28, 200), shell::ReadTableBytes(text, 28, 500)) << code;
        // A drive name closing a sentence reads as a typo.
        for (int n = 0; n < 28; ++n)
            EXPECT_EQ(lines[static_cast<std::size_t>(n)].find("A:."), std::string::npos) << code << " line " << n + 1;
    }
}

// A memo that tells whether its last line is still in sight.
class MeasuredMemo : public look::FlatTextBox {
public:
    // Set by AllInSight() and read afterwards for the failure message; it means nothing before
    // that call.
    double bottom_ = 0;

public:
    bool AllInSight() {
        const QTextBlock last = document()->lastBlock();
        // The block's geometry is in document coordinates; adding the content offset turns it into
        // viewport coordinates, which can be compared with the viewport's height. A wrapped
        // paragraph is one block, so its rows all count.
        bottom_ = blockBoundingGeometry(last).translated(contentOffset()).bottom();
        return bottom_ <= viewport()->height();
    }
};

TEST(ShippedTables, EveryScreenFitsTheMemo) {
    // Line 1 is shown by the message window, in its smaller memo.
    struct Screen {
        std::vector<int> lines;
        QRect memo;
    };
    const QRect wizard(5, 22, 191, 110);
    const std::vector<Screen> screens = {{{10}, wizard},
                                         {{7, 8, 0, 9}, wizard},
                                         {{11}, wizard},
                                         {{6}, wizard},
                                         {{5, 20}, wizard},
                                         {{4}, wizard},
                                         {{13, 14, 24}, wizard},
                                         {{12}, wizard},
                                         {{3}, wizard},
                                         {{2, 21, 23}, wizard},
                                         {{22}, wizard},
                                         {{27}, wizard},
                                         {{1}, QRect(7, 22, 185, 89)},
                                         {{28}, QRect(7, 22, 185, 89)}};
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        const auto lines = shell::ReadTableBytes(Slurp(kDist + "/lang/config." + code + ".lang"), 28, 200);
        for (const auto& [screen, place] : screens) {
            look::Form window;
            window.SetWindowSize(200, 170);
            auto* memo = new MeasuredMemo;
            memo->setParent(&window);
            look::SetBounds(memo, place.x(), place.y(), place.width(), place.height());
            memo->SetReadOnly(true);
            for (int n : screen)
                memo->Add(n == 0 ? QString("Award Modular BIOS v6.00PG")
                                 : QString::fromStdString(lines[static_cast<std::size_t>(n - 1)]));
            window.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(memo->AllInSight()) << code << " screen of line " << screen.front() << ": " << memo->bottom_
                                            << " > " << memo->viewport()->height();
        }
    }
}

// The BIOS screen of a recognised BIOS ends with the library table's line that says so.
TEST(ShippedTables, TheRecognisedBiosScreenFitsTheMemo) {
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        const auto lines = shell::ReadTableBytes(Slurp(kDist + "/lang/config." + code + ".lang"), 28, 200);
        const auto library = shell::ReadTableBytes(Slurp(kDist + "/lang/library." + code + ".lang"),
                                                   shell::kLibraryTableLines, shell::kLibraryTableBuffer);
        const std::string recognised = library[shell::kLineBiosRecognised - 1];
        EXPECT_FALSE(recognised.empty()) << code;
        look::Form window;
        window.SetWindowSize(200, 170);
        auto* memo = new MeasuredMemo;
        memo->setParent(&window);
        look::SetBounds(memo, 5, 22, 191, 110);
        memo->SetReadOnly(true);
        for (const std::string& line : {lines[6], lines[7], std::string("Award Modular BIOS v6.00PG"), recognised})
            memo->Add(QString::fromStdString(line));
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(memo->AllInSight()) << code << ": " << memo->bottom_ << " > " << memo->viewport()->height();
    }
}

TEST(ShippedTables, ButtonCaptionsFitTheButtons) {
    const QFontMetrics metrics(look::WindowFont());
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        const auto lines = shell::ReadTableBytes(Slurp(kDist + "/lang/config." + code + ".lang"), 26, 200);
        for (int n : {15, 16, 17, 18, 19, 26}) {
            const QString caption = QString::fromStdString(lines[static_cast<std::size_t>(n - 1)]);
            EXPECT_LE(metrics.horizontalAdvance(caption), 56) << code << " line " << n << ": " << caption.toStdString();
        }
    }
}

}  // namespace
