// SPDX-License-Identifier: GPL-3.0-or-later
// A floppy is ready only with what its boot needs on it: what is missing is named with the
// folder it goes into, Next makes the floppy again, Exit leaves; nothing is registered and
// nothing restarted meanwhile.
#include <gtest/gtest.h>

#include <QTimer>

#include "setup/floppy_check.h"
#include "wizard_support.h"

namespace {

using namespace wizardtest;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Runs the setup wizard against a program folder with some DOS tools missing and checks that it
// stays on its floppy step, names what is missing and goes on once the files are there. The
// fixture removes or adds files below dos/tools; a test then clicks Next, waits for the floppy
// work to end and reads the memo, the captions and the current step. The order matters: a tool has
// to be changed before the click that makes the floppy again, and the memo is read after the wait.
class FloppyReady : public ::testing::Test {
protected:
    // A tool that is already absent is no error here, since fs::remove then just returns false.
    void Remove(const std::vector<std::string>& tools) const {
        for (const std::string& t : tools) fs::remove(env_.program.File("dos/tools/" + t));
    }
    // The content is simply the file's own name, so what the tests show rests on which files
    // exist, not on working programs.
    void Add(const std::vector<std::string>& tools) const {
        for (const std::string& t : tools) env_.program.Write("dos/tools/" + t, t);
    }
    std::string Tools() const { return env_.program.File("dos/tools"); }
    Surroundings env_;
};

TEST_F(FloppyReady, TheReadOutFloppyWaitsForCbromAFlashProgramAndDos) {
    const std::vector<std::string> award = {"AWDFL808.EXE", "AWDFL800.EXE", "AWDFL761.EXE", "AWDFL753.EXE"};
    Remove({"CBROM.EXE", "COMMAND.COM", "KERNEL.SYS"});
    Remove(award);
    testsupport::MessageAnswerer answers;
    WizardRun run;
    setup::SetupWizard& w = *run.wizard;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(w.nextButton));
    // The timer stops when the attempt has ended; reading the memo earlier could catch a text from
    // the middle of the work.
    ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); }));
    // Seven files are gone but three items are named: the four AWDFL files count as one item, as
    // do COMMAND.COM and KERNEL.SYS.
    EXPECT_EQ(Lines(w.messageMemo),
              (Strings{"Not ready yet: the floppy in drive A: (" + env_.drive.path() +
                           ") lacks CBROM.EXE, an Award flash program (AWDFL808.EXE or another), a DOS system "
                           "(COMMAND.COM and its kernel).",
                       "Put it into " + Tools() +
                           " (DOS also by making the floppy bootable), then click Next; Exit "
                           "leaves."}));
    EXPECT_EQ(w.nextButton->Caption(), "E17");
    EXPECT_EQ(w.backButton->Caption(), "E16");
    // The failed attempt must not advance the wizard, or Next would not make this floppy again.
    EXPECT_EQ(w.currentStep, setup::StepBootDisk);
    // The message window shows all of it, where the memo may cut it.
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last(), Lines(w.messageMemo)[0] + "\n\n" + Lines(w.messageMemo)[1]);

    // Some of it put in: the rest is named; a DOS kernel of another name counts.
    Add({"CBROM.EXE", "AWDFL800.EXE", "command.com", "IO.SYS"});
    // Taking CBROM.EXE out again leaves it as the one missing item: AWDFL800.EXE alone serves as
    // flash program, and command.com in lower case with IO.SYS as DOS.
    Remove({"CBROM.EXE"});
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); }));
    ASSERT_FALSE(Lines(w.messageMemo).empty());
    // The bracket before and the full stop after the name make sure that nothing else is listed.
    EXPECT_NE(Lines(w.messageMemo)[0].find(") lacks CBROM.EXE."), std::string::npos) << Lines(w.messageMemo)[0];

    Add({"CBROM.EXE"});
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); }));
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E13", "E14", "E24"}));
    EXPECT_EQ(w.backButton->Caption(), "E15");

    // Nothing registered and nothing restarted on the way.
    EXPECT_EQ(env_.Setting("bios"), "<no key>");
    EXPECT_TRUE(env_.restarts.empty());
}

TEST_F(FloppyReady, TheFlashFloppyWaitsForTheChosenFlashProgram) {
    env_.registry.SetValue("Software\\QTR", "bios", "Award");
    env_.registry.SetValue("Software\\QTR", "lang", "eng");
    env_.Floppy("AUTOEXEC.BAT", "READ-OUT");
    env_.Floppy("AUTOEXEC1.BAT", "AFTER READ-OUT");
    env_.Floppy("bios.bin", "THIS MACHINE'S BIOS");
    env_.Floppy("TEST.EPA", "AWBM" + std::string(200, '\x11'));
    Remove({"AWDFL761.EXE"});
    testsupport::MessageAnswerer answers;
    WizardRun run("eng");
    setup::SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    // The list counts from 0, so entry 3 is the file removed above, AWDFL761.EXE; other AWDFL
    // versions in the folder do not replace the chosen one.
    ASSERT_TRUE(Pick(w.flashProgramList, 3));  // Award Flash 7.61
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); }));
    ASSERT_EQ(Lines(w.messageMemo).size(), 2u);
    EXPECT_NE(Lines(w.messageMemo)[0].find(") lacks AWDFL761.EXE."), std::string::npos) << Lines(w.messageMemo)[0];
    EXPECT_EQ(w.currentStep, setup::StepFlashDisk);
    EXPECT_FALSE(w.flashProgramList->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");

    Add({"AWDFL761.EXE"});
    ASSERT_TRUE(Click(w.nextButton));
    // The program has to be picked again, because Next leads back to the list after the failed
    // attempt.
    ASSERT_TRUE(Pick(w.flashProgramList, 3));
    ASSERT_TRUE(WaitFor([&] { return w.currentStep == setup::StepDone; }));
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E22"});
}

TEST(FloppyCheck, FlashProgramsByTool) {
    EXPECT_EQ(setup::FlashProgramFile(0), "UNIFLASH.EXE");
    EXPECT_EQ(setup::FlashProgramFile(4), "AWDFL753.EXE");
    // Tools run from 0 to 4; a number past the end gives an empty name.
    EXPECT_EQ(setup::FlashProgramFile(5), "");
}

}  // namespace
