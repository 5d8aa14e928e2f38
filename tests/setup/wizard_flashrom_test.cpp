// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's third way: on its BIOS screen the BIOS read with flashrom (from a chip of
// flashrom's dummy programmer), taken in as the read-back takes the floppy's, and a Finish
// that registers Quintrel and restarts nothing. Skipped where flashrom is missing.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetrics>

#include "bios/award_image.h"
#include "flash/flashrom.h"
#include "support/dummy_chip.h"
#include "wizard_support.h"

namespace {

using namespace wizardtest;
using flashtest::DummyChip;
using flashtest::ScopedEnv;
using Strings = std::vector<std::string>;
using testsupport::ReadBytes;
namespace fs = std::filesystem;

// Builds a BIOS image of two modules: 40000 bytes of filler as the system module, and a logo
// module holding the starter library's quintrel.epa on a grid of 17 by 6. The tests call it once
// to fill the chip and again for the bytes they expect back, so two calls must give identical
// images.
testsupport::Bytes Board() {
    using namespace biostest;
    AwardImage board;
    board.modules = {
        Lh5Module("original.tmp", CodeLike(40000, 1), kSystemType),
        Lh5Module("AWARDEPA.BIN", EpaGrid(ReadBytes(StarterLogo("Classic/quintrel.epa")), 17, 6), kLogoType)};
    return board.Build();
}

class WizardFlashrom : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is then not run, so nothing below may be
        // needed for cleaning up.
        if (const std::string missing = flashtest::FlashromMissing(); !missing.empty()) GTEST_SKIP() << missing;
        // Surroundings writes marker tables for the wizard's own screens only. The flashrom texts
        // are compared as real sentences and measured in pixels, so the four shipped tables are
        // copied in.
        for (const char* lang : {"eng", "pl", "rus", "bra"}) {
            const std::string table = std::string("lang/flashrom.") + lang + ".lang";
            env_.program.Write(table, Slurp(std::string(QUINTREL_SOURCE_DIR) + "/dist/" + table));
        }
        // The logo taken from the image is expected in this folder, as ACME_P5VX.epa.
        fs::create_directories(env_.program.File("logoepa/Classic"));
        // Vendor and board name are joined to ACME_P5VX, the stem of both the backup's and the
        // logo's file name.
        env_.firmware.Write("board_vendor", "ACME\n");
        env_.firmware.Write("board_name", "P5VX\n");
    }
    // From the language screen to the BIOS screen, as the user clicks.
    static void ToBiosScreen(setup::SetupWizard& w) {
        // The three clicks pass the language, welcome and BIOS-check screens. The last one gets
        // through because Surroundings sets an Award firmware text; an unrecognised BIOS would
        // stay on the BIOS check. The helper returns void because the ASSERT macros need that.
        ASSERT_TRUE(Click(w.nextButton));
        ASSERT_TRUE(Click(w.nextButton));
        ASSERT_TRUE(Click(w.nextButton));
        ASSERT_EQ(w.currentStep, setup::StepBootDisk);
    }
    Surroundings env_;
    testsupport::TempDir chipDir;
};

TEST_F(WizardFlashrom, ReadsTheBiosAndFinishesWithoutARestart) {
    DummyChip chip(chipDir.File("chip.bin"), Board());
    // Names the dummy programmer for this test's scope, so that flashrom reads the file written
    // above and not a chip of the machine the test runs on.
    const ScopedEnv programmer(flash::kProgrammerVariable, chip.Programmer());
    WizardRun run;
    setup::SetupWizard& w = *run.wizard;
    ToBiosScreen(w);
    ASSERT_TRUE(w.flashromButton->isVisible());
    EXPECT_EQ(w.flashromButton->Caption(), "Read the BIOS with flashrom");
    // Below the memo, above the two buttons.
    EXPECT_LE(w.messageMemo->geometry().bottom(), w.flashromButton->geometry().top());
    // QRect::bottom() is the last row inside the rectangle, so strictly less means that the button
    // and the Next button share no row.
    EXPECT_LT(w.flashromButton->geometry().bottom(), w.nextButton->geometry().top());

    ASSERT_TRUE(Click(w.flashromButton));
    // With the date 2024-03-01 the name would be backups/ACME_P5VX-2024-03-01.bin.
    const std::string backup =
        env_.program.File("backups/ACME_P5VX-" + QDate::currentDate().toString(Qt::ISODate).toStdString() + ".bin");
    EXPECT_EQ(Lines(w.messageMemo),
              (Strings{"The BIOS was read with flashrom. Its copy is " + backup + "; the wizard needs no floppy.",
                       "Finish registers Quintrel and does not restart the computer. Then start Quintrel again and "
                       "choose your logo."}));
    EXPECT_FALSE(w.flashromButton->isVisible());
    // The image lands where the floppy's read-back puts its bios.bin, and must equal the chip's
    // contents byte for byte, as must the backup.
    EXPECT_EQ(ReadBytes(env_.program.File("dos/bios.bin")), Board());
    EXPECT_EQ(ReadBytes(backup), Board());
    EXPECT_TRUE(fs::exists(env_.program.File("logoepa/Classic/ACME_P5VX.epa")));
    EXPECT_EQ(run.state.epaKind, "1");
    EXPECT_EQ(w.backButton->Caption(), "E15");
    EXPECT_EQ(w.nextButton->Caption(), "E16");

    // One Finish is enough here. On the floppy's way the first Finish only explains the boot and
    // the second one registers and restarts.
    ASSERT_TRUE(Click(w.backButton));
    EXPECT_TRUE(env_.restarts.empty());
    EXPECT_EQ(env_.Setting("epa"), "1");
    EXPECT_EQ(env_.Setting("bios"), "Award");
    // The whole way through the wizard only reads: the chip still holds the image it was given.
    EXPECT_EQ(chip.Contents(), Board());
}

// Without the variable the programmer is the setting "flashrom", as for the main window.
TEST_F(WizardFlashrom, TakesTheProgrammerFromTheSetting) {
    DummyChip chip(chipDir.File("chip.bin"), Board());
    const ScopedEnv programmer(flash::kProgrammerVariable, nullptr);
    WizardRun run;
    setup::SetupWizard& w = *run.wizard;
    ToBiosScreen(w);
    {
        // The setting is written after the wizard has reached the screen, so the click must look
        // it up afresh. A first run has no such key yet, hence the true when opening it, and the
        // inner scope closes the registry before the click.
        desktop::Registry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\QTR", true));
        reg.WriteString("flashrom", chip.Programmer());
    }
    ASSERT_TRUE(Click(w.flashromButton));
    EXPECT_EQ(ReadBytes(env_.program.File("dos/bios.bin")), Board());
}

TEST_F(WizardFlashrom, AFailedReadSaysWhyAndKeepsTheFloppyWayOpen) {
    DummyChip chip(chipDir.File("chip.bin"), Board());
    const ScopedEnv programmer(flash::kProgrammerVariable, chip.Programmer());
    // Nothing creates the folder none, so the program cannot be found although the programmer is a
    // good one.
    const ScopedEnv program(flash::kProgramVariable, env_.program.File("none/flashrom"));
    WizardRun run;
    setup::SetupWizard& w = *run.wizard;
    ToBiosScreen(w);
    ASSERT_TRUE(Click(w.flashromButton));
    EXPECT_EQ(Lines(w.messageMemo),
              Strings{"The BIOS cannot be read with flashrom: flashrom is not installed (Debian package flashrom)."});
    // The button stays for another try, and the step and both captions are those of the floppy's
    // way.
    EXPECT_TRUE(w.flashromButton->isVisible());
    EXPECT_EQ(w.currentStep, setup::StepBootDisk);
    EXPECT_EQ(w.nextButton->Caption(), "E17");  // Next still makes the floppy
    EXPECT_EQ(w.backButton->Caption(), "E16");
    // A failed read leaves no trace: no image, no backup folder and no registry key.
    EXPECT_FALSE(fs::exists(env_.program.File("dos/bios.bin")));
    EXPECT_FALSE(fs::exists(env_.program.File("backups")));
    EXPECT_EQ(env_.Setting("epa"), "<no key>");
}

TEST_F(WizardFlashrom, TheCaptionFitsInEveryLanguage) {
    WizardRun run;
    setup::SetupWizard& w = *run.wizard;
    ToBiosScreen(w);
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        std::istringstream table(Slurp(env_.program.File(std::string("lang/flashrom.") + lang + ".lang")));
        std::string caption;
        for (int n = 1; n <= 37; ++n) std::getline(table, caption);
        // Four pixels are kept free beside the text: a caption 180 pixels wide needs a button of
        // at least 184.
        const int advance = QFontMetrics(w.flashromButton->font()).horizontalAdvance(QString::fromStdString(caption));
        EXPECT_LE(advance + 4, w.flashromButton->width()) << lang << " \"" << caption << "\"";
    }
}

}  // namespace
