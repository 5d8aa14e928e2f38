// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's window, its screens and its steps, driven through its controls.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "bios/image_builder.h"
#include "desktop/registry.h"
#include "setup/flash_tools.h"
#include "wizard_support.h"

namespace {

using namespace wizardtest;
using Strings = std::vector<std::string>;
using setup::SetupWizard;

// Each test gets fresh Surroundings with an empty registry, which is what makes the wizard start
// at the language screen. The default firmware text is an Award one; tests of another BIOS change
// it before they create the WizardRun, since detection happens at creation.
class FirstRun : public ::testing::Test {
protected:
    Surroundings env_;
};

TEST_F(FirstRun, WindowAsDesigned) {
    WizardRun run;
    SetupWizard& w = *run.wizard;
    EXPECT_EQ(w.Caption(), "Konfiguracja");
    EXPECT_EQ(w.size(), QSize(200, 170));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Centred: half of 200 by 170 is taken from the middle of the screen. On 1024 by 768 this
    // gives (412, 299).
    EXPECT_EQ(w.pos(), QPoint(screen.width() / 2 - 100, screen.height() / 2 - 85));
    // The outline has a raised middle part: from y 14 down the window has its full width, above
    // that only the part between the two slopes, at its top from x 26 to 150.
    EXPECT_EQ(w.RegionPolygon(),
              (std::vector<QPoint>{{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {200, 14}, {200, 170}, {0, 170}}));
    EXPECT_EQ(w.GetMoveMode(), look::MoveMode::HitTest);

    struct Placed {
        QWidget* control;
        QRect rect;
        bool visible;
    };
    const Placed placed[] = {
        {w.messageMemo, {5, 22, 191, 19}, true},        {w.languageList, {5, 70, 191, 21}, true},
        {w.nextButton, {136, 138, 60, 25}, true},       {w.backButton, {5, 138, 60, 25}, true},
        {w.flashProgramList, {5, 138, 121, 21}, false},
    };
    for (const auto& p : placed) {
        // The class name in the message tells which row of the table failed.
        EXPECT_EQ(p.control->geometry(), p.rect) << p.control->metaObject()->className();
        EXPECT_EQ(p.control->isVisible(), p.visible) << p.control->metaObject()->className();
    }
    EXPECT_EQ(Lines(w.messageMemo), Strings{"Choose language/Wybierz j\xC4\x99zyk:"});
    EXPECT_TRUE(w.messageMemo->isReadOnly());
    EXPECT_EQ(w.messageMemo->font(), w.font());  // the window's font, 11 pixels high
    EXPECT_EQ(w.font().pixelSize(), 11);
    EXPECT_EQ(w.languageList->Items(), (QStringList{"English (ENG)", "Polish (PL)"}));
    EXPECT_EQ(w.languageList->SelectedIndex(), 0);
    // This caption is fixed in the wizard; from the marker table it would read C17 or E17.
    EXPECT_EQ(w.nextButton->Caption(), "Next >>");
    // The tag tells the modes apart: 0 for the first run, 1 for the read-back.
    EXPECT_EQ(w.nextButton->Tag(), 0);
    // Exit, in the language the list shows (its table's line 16).
    EXPECT_EQ(w.backButton->Caption(), "E16");
    QStringList tools;
    // The list must keep the order of FlashTools, because the chosen index decides the tool.
    for (const auto& t : setup::FlashTools()) tools << t.listEntry;
    EXPECT_EQ(w.flashProgramList->Items(), tools);
    EXPECT_EQ(w.flashProgramList->SelectedIndex(), 0);
    EXPECT_FALSE(w.floppyTimer->isActive());
    // Once started, the timer looks for the finished floppy five times a second.
    EXPECT_EQ(w.floppyTimer->interval(), 200);
    EXPECT_EQ(w.currentStep, setup::StepLanguage);
    EXPECT_EQ(w.windowsFamily, 2000);
    EXPECT_EQ(w.biosIdText, "Award Modular BIOS v6.00PG");
    EXPECT_EQ(run.state.biosKind, "Award");
    // The creation's table is "config." + "" + ".lang", read with lines of up to 499.
    EXPECT_EQ(w.Line(1), "C1");
    EXPECT_EQ(w.Line(26), "C26");
}

TEST_F(FirstRun, DraggedByItsSurface) {
    WizardRun run;
    SetupWizard& w = *run.wizard;
    const QPoint start = w.pos();
    const QPointF at(100, 150);  // between the two buttons' places
    const QPointF global = w.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    const QPointF to = global + QPointF(30, 20);
    // A move has no button of its own but carries left among those held down. The local point is
    // worked out anew from the global one, as the pointer would give it.
    QMouseEvent move(QEvent::MouseMove, w.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, w.mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    // The window follows the pointer by the same 30 and 20 pixels, and the drag counts as no click
    // on a control.
    EXPECT_EQ(w.pos(), start + QPoint(30, 20));
    EXPECT_EQ(w.currentStep, setup::StepLanguage);
}

TEST_F(FirstRun, LanguageListSetsCodeAndCaption) {
    struct Row {
        const char* text;
        const char* code;
        std::string caption;
    };
    // Some literals are split before an "a" because it is a hexadecimal digit: in "\x94a" it would
    // become part of the escape. The list starts at English, so the rows begin with Polish and
    // every pick is a change.
    const Row rows[] = {
        {"Polish (PL)", "pl", "Dalej >>"},
        {"English (ENG)", "eng", "Next >>"},
        {"Russian (RUS)", "rus",
         "\xD0\x94"
         "a"
         "\xD0\xBB"
         "aa >>"},
        {"Portuguese (Brazil)", "bra",
         "Avan\xC3\xA7"
         "ar >>"},
    };
    WizardRun run;
    SetupWizard& w = *run.wizard;
    // The list offers two rows; the other two are recognised all the same.
    w.languageList->addItem("Russian (RUS)");
    w.languageList->addItem("Portuguese (Brazil)");
    w.languageList->addItem("Klingon");
    for (const auto& row : rows) {
        ASSERT_TRUE(Pick(w.languageList, w.languageList->findText(row.text))) << row.text;
        EXPECT_EQ(run.state.langCode, row.code);
        EXPECT_EQ(w.nextButton->Caption().toStdString(), row.caption);
    }
    // Entry 4 is a text the wizard does not know: code and caption stay those of the entry picked
    // before it.
    ASSERT_TRUE(Pick(w.languageList, 4));
    EXPECT_EQ(run.state.langCode, "bra");
    EXPECT_EQ(w.nextButton->Caption().toStdString(),
              "Avan\xC3\xA7"
              "ar >>");
}

TEST_F(FirstRun, ScreensUpToTheBootDisk) {
    WizardRun run;
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Pick(w.languageList, 1));  // the caption becomes "Dalej >>"...
    w.languageList->setCurrentIndex(0);    // ...and the list shows English again
    ASSERT_TRUE(Click(w.nextButton));
    // The code comes from the list, the caption from line 17 of the table just loaded.
    EXPECT_EQ(run.state.langCode, "eng");
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E10"});
    EXPECT_FALSE(w.languageList->isVisible());
    // The memo takes over the place of the list: from y 22 and 110 high it ends at 132, above the
    // buttons at 138.
    EXPECT_EQ(w.messageMemo->height(), 110);
    EXPECT_EQ(w.nextButton->Caption(), "E17");
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");
    EXPECT_EQ(w.currentStep, setup::StepWelcome);

    ASSERT_TRUE(Click(w.nextButton));
    // Recognised: said so in the place of how to go on with another BIOS.
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E7", "E8", "Award Modular BIOS v6.00PG", "L17"}));
    EXPECT_EQ(w.nextButton->Caption(), "E19");
    EXPECT_TRUE(w.backButton->isVisible());
    // Force is offered even when the BIOS is recognised; only the memo's last line differs.
    EXPECT_EQ(w.backButton->Caption(), "E18");
    EXPECT_EQ(w.currentStep, setup::StepBiosCheck);

    ASSERT_TRUE(Click(w.nextButton));
    // The last line comes from no marker table. It names the folder that stands for drive A:, so
    // the user knows where the floppy is made.
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E5", "E20", "Drive A: is " + env_.drive.path() + "."}));
    EXPECT_EQ(w.nextButton->Caption(), "E17");
    // From the floppy screen on, the second button leaves.
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");
    EXPECT_EQ(w.currentStep, setup::StepBootDisk);
}

TEST_F(FirstRun, LanguagePageReadsLinesOfAtMost199) {
    env_.program.Write("lang/config.pl.lang",
                       "P1\nP2\nP3\nP4\nP5\nP6\nP7\nP8\nP9\n" + std::string(250, 'x') + "\nP11\n");
    env_.program.Write("lang/config..lang", std::string(450, 'c') + "\nC2\n");
    WizardRun run;
    EXPECT_EQ(run.wizard->Line(1), std::string(450, 'c'));
    EXPECT_EQ(run.wizard->Line(2), "C2");
    ASSERT_TRUE(Pick(run.wizard->languageList, 1));
    ASSERT_TRUE(Click(run.wizard->nextButton));
    EXPECT_EQ(Lines(run.wizard->messageMemo), Strings{std::string(199, 'x')});
    EXPECT_EQ(run.wizard->Line(11), "");
    EXPECT_EQ(run.wizard->nextButton->Caption(), "");  // line 17 lies beyond the cut line
}

// Brings a first run to the BIOS-check screen.
void ToBiosCheck(WizardRun& run) {
    // The clicks go from language to welcome and from welcome to the BIOS check. Neither depends
    // on what BIOS was found, so tests of an unrecognised one use this as well.
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_EQ(run.wizard->currentStep, setup::StepBiosCheck);
}

// On to the floppy screen, and Next there: boot.bat makes the read-out floppy.
void StartReadOutFloppy(WizardRun& run) {
    ToBiosCheck(run);
    ASSERT_TRUE(Click(run.wizard->nextButton));
    // Returns while boot.bat may still be running. Callers wait for the timer to stop, for a
    // caption or for a message.
    ASSERT_TRUE(Click(run.wizard->nextButton));
}

TEST_F(FirstRun, UnrecognisedBiosLeavesOnlyExit) {
    env_.SetFirmware("American Megatrends Inc.");
    WizardRun run;
    ToBiosCheck(run);
    SetupWizard& w = *run.wizard;
    // This is the stored word for a BIOS that is not recognised; Next goes by the kind and
    // refuses.
    EXPECT_EQ(run.state.biosKind, "nieznany");
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E7", "E8", "American Megatrends Inc.", "E9"}));
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E6"});
    EXPECT_FALSE(w.nextButton->isVisible());
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");
    // The refusal is no step of its own: the screen changes, the step remains the BIOS check.
    EXPECT_EQ(w.currentStep, setup::StepBiosCheck);

    ASSERT_TRUE(Click(w.backButton));
    EXPECT_TRUE(run.Ended());
    // Leaving here writes nothing, so the next start is a first run again.
    EXPECT_EQ(env_.Setting("bios"), "<no key>");
    EXPECT_TRUE(env_.restarts.empty());
}

TEST_F(FirstRun, ForcingAward) {
    env_.SetFirmware("");
    WizardRun run;
    ToBiosCheck(run);
    SetupWizard& w = *run.wizard;
    // An empty identification still has its own line.
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E7", "E8", "", "E9"}));
    // On this screen the second button is Force.
    ASSERT_TRUE(Click(w.backButton));
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E11"});
    EXPECT_TRUE(w.nextButton->isVisible());
    EXPECT_EQ(w.nextButton->Caption(), "E26");
    EXPECT_EQ(w.backButton->Caption(), "E16");
    // Forcing replaces the identification as well as the kind, so the empty text found before is
    // gone.
    EXPECT_EQ(w.biosIdText, "Award");
    EXPECT_EQ(run.state.biosKind, "Award");
    EXPECT_EQ(w.currentStep, setup::StepBiosCheck);
    // With the kind now Award, the same Next that would have refused goes on to the floppy screen.
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(w.currentStep, setup::StepBootDisk);
}

TEST_F(FirstRun, ForcingAwardAfterTheRefusal) {
    env_.SetFirmware("Phoenix");
    WizardRun run;
    ToBiosCheck(run);
    ASSERT_TRUE(Click(run.wizard->nextButton));  // refused: Next hidden, Exit offered
    EXPECT_EQ(run.wizard->backButton->Caption(), "E16");
    ASSERT_TRUE(Click(run.wizard->backButton));  // Exit, not Force any more
    EXPECT_TRUE(run.Ended());
}

TEST_F(FirstRun, FamilyDecidesTheDetection) {
    struct Case {
        int family;
        const char* memory;
        const char* firmware;
        std::string text;
        const char* kind;
    };
    // Family 2000 goes by the firmware text, 98 by the BIOS memory, and the other two get no text
    // at all. The two sources disagree in most rows, so reading the wrong one shows. Upper case is
    // enough in 2000, where "AWARD SOFTWARE" is recognised, but not in 98, where "AWARD MODULAR"
    // is not.
    const Case cases[] = {
        {2000, "Award", "AWARD SOFTWARE", "AWARD SOFTWARE", "Award"},
        {2000, "Award", "Phoenix", "Phoenix", "nieznany"},
        {98, "Award Modular BIOS", "Phoenix", "Award Modular BIOS", "Award"},
        {98, "AWARD MODULAR", "Award", "AWARD MODULAR", "nieznany"},
        {32, "Award", "Award", "", "nieznany"},
        {3, "Award", "Award", "", "nieznany"},
    };
    for (const auto& c : cases) {
        // Family, memory and firmware are set before the wizard exists, because it looks at them
        // while it is created.
        desktop::SetWindowsFamily(c.family);
        desktop::SetBiosMemoryText(c.memory);
        env_.SetFirmware(c.firmware);
        WizardRun run;
        EXPECT_EQ(run.wizard->windowsFamily, c.family);
        EXPECT_EQ(run.wizard->biosIdText, c.text) << c.family;
        EXPECT_EQ(run.state.biosKind, c.kind) << c.family << " " << c.memory;
    }
}

TEST_F(FirstRun, SecondButtonActionFollowsTheFirstMatchingLine) {
    struct Case {
        std::string table;
        const char* expect;
    };
    // The Finish, Exit and Force lines in turn; the caption is the Force line on the BIOS-check
    // screen.
    auto table = [](const std::string& finish, const std::string& exit, const std::string& force) {
        std::string t;
        for (int n = 1; n <= 26; ++n)
            t += (n == setup::kLineFinish  ? finish
                  : n == setup::kLineExit  ? exit
                  : n == setup::kLineForce ? force
                                           : "E" + std::to_string(n)) +
                 "\n";
        return t;
    };
    // The button's caption here is the Force line. In the first row the Exit line reads the same,
    // and the button leaves; in the second the Finish line does, and the button still forces. With
    // empty captions all three are alike and Exit wins.
    const Case cases[] = {
        {table("Finish", "Same", "Same"), "exit"},
        {table("Same", "Exit", "Same"), "force"},
        {table("", "", ""), "exit"},  // a missing table: every caption is empty
    };
    for (const auto& c : cases) {
        // The table is loaded by the Next of the language screen, so it has to be in place before
        // ToBiosCheck.
        env_.program.Write("lang/config.eng.lang", c.table);
        WizardRun run;
        ToBiosCheck(run);
        ASSERT_TRUE(Click(run.wizard->backButton));
        if (std::string(c.expect) == "exit") {
            EXPECT_TRUE(run.Ended());
        } else {
            EXPECT_FALSE(run.Ended());
            // The default firmware text is longer, so a plain "Award" proves that Force has run.
            EXPECT_EQ(run.wizard->biosIdText, "Award");
        }
        EXPECT_TRUE(env_.restarts.empty());
    }
}

TEST_F(FirstRun, NinetyEightFamilyWaitsForADiskInDriveA) {
    desktop::SetWindowsFamily(98);
    desktop::SetBiosMemoryText("Award Modular BIOS v4.51PG");
    // The folder does not exist yet, which stands for a drive without a disk.
    const std::string drive = env_.drive.path() + "/mount";
    testsupport::TempEnv noDisk("QUINTREL_DRIVE_A", drive.c_str());
    WizardRun run;
    ToBiosCheck(run);
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_EQ(run.wizard->currentStep, setup::StepBootDisk);
    const Strings before = Lines(run.wizard->messageMemo);
    ASSERT_TRUE(Click(run.wizard->nextButton));
    // Without a disk Next does nothing: same text, button still enabled, no timer, so the user can
    // put the disk in and click again.
    EXPECT_EQ(Lines(run.wizard->messageMemo), before);
    EXPECT_TRUE(run.wizard->nextButton->isEnabled());
    EXPECT_FALSE(run.wizard->floppyTimer->isActive());

    std::filesystem::create_directory(drive);  // the disk is in
    ASSERT_TRUE(Click(run.wizard->nextButton));
    EXPECT_EQ(Lines(run.wizard->messageMemo), Strings{"E4"});
    // Finish in the second button's place shows that boot.bat has ended well.
    EXPECT_TRUE(WaitFor([&] { return run.wizard->backButton->Caption() == "E15"; }));
    EXPECT_TRUE(std::filesystem::exists(drive + "/AUTOEXEC.BAT"));
}

TEST_F(FirstRun, WholeFirstHalf) {
    // An image left from an earlier boot must go when the floppy is made, or the later read-back
    // could take it for the new one.
    env_.Floppy("bios.bin", "FROM AN EARLIER BOOT");
    env_.program.Write("dos/pot.txt", "");  // a marker left by an earlier run never counts
    WizardRun run;
    SetupWizard& w = *run.wizard;
    StartReadOutFloppy(run);
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E4"});
    EXPECT_FALSE(w.nextButton->isEnabled());
    EXPECT_TRUE(w.floppyTimer->isActive());
    EXPECT_EQ(desktop::MapPath(w.markerPath), env_.program.File("dos/pot.txt"));
    // The wizard works from inside the dos folder; Surroundings goes back to the old directory at
    // the end.
    EXPECT_EQ(std::filesystem::current_path(), env_.program.File("dos"));
    EXPECT_FALSE(Click(w.nextButton));  // disabled while the floppy is made

    // The timer stops when the floppy is finished or has failed; the memo checked next tells
    // which.
    ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); }));
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E13", "E14", "E24"}));
    // Next has become the way out; the second button finishes.
    EXPECT_TRUE(w.nextButton->isVisible());
    EXPECT_TRUE(w.nextButton->isEnabled());
    EXPECT_EQ(w.nextButton->Caption(), "E16");
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E15");
    EXPECT_EQ(w.currentStep, setup::StepBootDisk);
    // The read-out floppy.
    EXPECT_NE(env_.FloppyFile("AUTOEXEC.BAT").find("CBROM"), std::string::npos);
    // This second start file is the one the read-back later renames to AUTOEXEC.BAT.
    EXPECT_TRUE(env_.OnFloppy("AUTOEXEC1.BAT"));
    EXPECT_FALSE(env_.OnFloppy("bios.bin"));
    EXPECT_EQ(env_.Setting("bios"), "<no key>");

    // The first Finish says how the floppy gets booted; only the second restarts.
    ASSERT_TRUE(Click(w.backButton));
    EXPECT_EQ(Lines(w.messageMemo),
              (Strings{"Leave the floppy in drive A: (" + env_.drive.path() +
                           ") and set the board to start from the floppy first (in the BIOS setup's boot order).",
                       "Finish now registers Quintrel and restarts the computer."}));
    // The first Finish changes only the text; the caption stays Finish, so that the same button
    // goes on.
    EXPECT_EQ(env_.Setting("bios"), "<no key>");
    EXPECT_TRUE(env_.restarts.empty());
    EXPECT_EQ(w.backButton->Caption(), "E15");
    ASSERT_TRUE(Click(w.backButton));
    EXPECT_EQ(env_.Setting("bios"), "Award");
    EXPECT_EQ(env_.Setting("lang"), "eng");
    // The key now exists without an epa value. That is what makes the next start a read-back and
    // not another first run.
    EXPECT_EQ(env_.Setting("epa"), "<none>");
    desktop::Registry reg;
    EXPECT_TRUE(reg.KeyExists("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR"));
    EXPECT_TRUE(std::filesystem::exists(env_.home.path() + "/Desktop/io.github.quintrel.Quintrel.desktop"));
    ASSERT_EQ(env_.restarts.size(), 1u);
    EXPECT_EQ(env_.restarts[0], Strings{"true"});
    EXPECT_TRUE(run.Ended());
}

TEST_F(FirstRun, WaitsForAFloppyThatIsStillBeingMade) {
    // A toolset that takes its time; an old marker must not count meanwhile.
    env_.program.Write("dos/boot.bat", "#!/bin/sh\nsleep 30\n");
    std::filesystem::permissions(env_.program.File("dos/boot.bat"), std::filesystem::perms::owner_all);
    env_.program.Write("dos/pot.txt", "");
    testsupport::MessageAnswerer answers;
    WizardRun run;
    SetupWizard& w = *run.wizard;
    StartReadOutFloppy(run);
    // Half a second leaves time for two looks of the 200 millisecond timer. Neither may take the
    // floppy for finished or failed.
    EXPECT_FALSE(WaitFor([&] { return !w.floppyTimer->isActive(); }, 500));
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E4"});
    EXPECT_FALSE(w.nextButton->isEnabled());
    EXPECT_EQ(answers.Count(), 0);
    // The old marker is deleted at the start, so a marker found later can only come from this run.
    EXPECT_FALSE(std::filesystem::exists(env_.program.File("dos/pot.txt")));
    // The way out stays while it runs: nothing registered, no restart.
    ASSERT_TRUE(Click(w.backButton));
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(env_.Setting("bios"), "<no key>");
    EXPECT_TRUE(env_.restarts.empty());
}

// boot.bat ends without the marker: the message window gives its reason, Next tries again
// and the second button leaves.
TEST_F(FirstRun, FailedFloppySaysWhyThenTriesAgain) {
    // Each case breaks one thing with spoil, expects its reason in the message, repairs it with
    // mend and then tries again in the same wizard.
    struct Case {
        const char* what;
        std::function<void(Surroundings&)> spoil;
        std::function<void(Surroundings&)> mend;
        const char* reason;
    };
    const Case cases[] = {
        {"drive A: cannot be made",
         [](Surroundings& e) {
             e.Floppy("blocker", "a file");
             // The drive now lies below a plain file, where no folder can be made. The variable is
             // set directly because it must stay changed after the lambda has returned, until mend
             // sets it back.
             setenv("QUINTREL_DRIVE_A", (e.drive.path() + "/blocker/a").c_str(), 1);
         },
         [](Surroundings& e) { setenv("QUINTREL_DRIVE_A", e.drive.path().c_str(), 1); },
         "boot.bat: cannot reach drive A:"},
        {"boot.bat is missing",
         [](Surroundings& e) {
             std::filesystem::rename(e.program.File("dos/boot.bat"), e.program.File("dos/boot.off"));
         },
         [](Surroundings& e) {
             std::filesystem::rename(e.program.File("dos/boot.off"), e.program.File("dos/boot.bat"));
         },
         "boot.bat is missing."},
    };
    // Kept to check at the end that the repairs have left the drive as Surroundings set it.
    const std::string driveBefore = getenv("QUINTREL_DRIVE_A");
    for (const auto& c : cases) {
        c.spoil(env_);
        testsupport::MessageAnswerer answers;
        WizardRun run;
        SetupWizard& w = *run.wizard;
        StartReadOutFloppy(run);
        // MessageAnswerer closes the message, which would otherwise stop the test in its modal
        // loop.
        ASSERT_TRUE(WaitFor([&] { return answers.Count() == 1; })) << c.what;
        EXPECT_EQ(answers.Last().rfind("E27\n\n", 0), 0u) << c.what << ": " << answers.Last();
        EXPECT_NE(answers.Last().find(c.reason), std::string::npos) << c.what << ": " << answers.Last();
        EXPECT_FALSE(w.floppyTimer->isActive());
        EXPECT_EQ(Lines(w.messageMemo), Strings{"E27"});
        EXPECT_TRUE(w.nextButton->isEnabled());
        // Next keeps its caption and the step stays, so a click starts boot.bat again.
        EXPECT_EQ(w.nextButton->Caption(), "E17");
        EXPECT_EQ(w.backButton->Caption(), "E16");
        EXPECT_EQ(w.currentStep, setup::StepBootDisk);

        c.mend(env_);
        ASSERT_TRUE(Click(w.nextButton)) << c.what;
        ASSERT_TRUE(WaitFor([&] { return !w.floppyTimer->isActive(); })) << c.what;
        // Still one message, the one of the first try: the second went through without a word.
        EXPECT_EQ(answers.Count(), 1) << c.what;
        EXPECT_EQ(Lines(w.messageMemo), (Strings{"E13", "E14", "E24"})) << c.what;
        EXPECT_TRUE(env_.OnFloppy("AUTOEXEC1.BAT")) << c.what;
        // Leaving the ready screen registers nothing and restarts nothing.
        ASSERT_TRUE(Click(w.nextButton));
        EXPECT_TRUE(run.Ended());
        EXPECT_EQ(env_.Setting("bios"), "<no key>");
        EXPECT_FALSE(std::filesystem::exists(env_.home.path() + "/Desktop/io.github.quintrel.Quintrel.desktop"));
        EXPECT_TRUE(env_.restarts.empty());
    }
    EXPECT_EQ(getenv("QUINTREL_DRIVE_A"), driveBefore);
}

TEST_F(FirstRun, LeavingBeforeTheFloppyIsMadeRegistersNothing) {
    WizardRun run;
    ToBiosCheck(run);
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_EQ(run.wizard->currentStep, setup::StepBootDisk);
    // The second button has been Exit since this screen appeared; boot.bat has not been started
    // yet.
    ASSERT_TRUE(Click(run.wizard->backButton));
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(env_.Setting("bios"), "<no key>");
    EXPECT_FALSE(env_.OnFloppy("AUTOEXEC.BAT"));
    EXPECT_TRUE(env_.restarts.empty());
}

TEST_F(FirstRun, FinishStopsWhereTheRegistryFailsAndRunsAgain) {
    // A registry file that cannot be parsed, and one that cannot be written at all.
    enum class Fault { Unparseable, Unwritable };
    for (const Fault fault : {Fault::Unparseable, Fault::Unwritable}) {
        // A registry for each fault, so that the first round's registration does not turn the
        // second into something other than a first run.
        testsupport::TempRegistry registry;
        // The Surroundings are shared by both rounds, so the restart recorded in the first has to
        // be cleared.
        env_.restarts.clear();
        WizardRun run;
        SetupWizard& w = *run.wizard;
        StartReadOutFloppy(run);
        ASSERT_TRUE(WaitFor([&] { return w.backButton->Caption() == "E15"; }));
        ASSERT_TRUE(Click(w.backButton));  // the screen before the restart
        {
            testsupport::TempDir blocked;
            blocked.Write("file", "");
            // A path below a plain file: neither the folder nor the registry file can be made
            // there.
            const std::string below = blocked.File("file") + "/registry.reg";
            testsupport::TempEnv unwritable("QUINTREL_REGISTRY",
                                            fault == Fault::Unwritable ? below.c_str() : registry.file().c_str());
            // The file is spoiled only now, so the way to this screen ran with a good registry and
            // the fault meets Finish alone.
            if (fault == Fault::Unparseable) registry.Write("this is no registry file\n");
            testsupport::MessageBoxRecorder boxes;
            testsupport::MessageAnswerer answers;
            ASSERT_TRUE(Click(w.backButton));
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_NE(boxes.LastText().find("Failed to set data for"), std::string::npos);
            // The first value that cannot be written ends the finish: one box, no restart, and the
            // window stays open with its Finish.
            EXPECT_TRUE(env_.restarts.empty());
            EXPECT_FALSE(run.Ended());
            EXPECT_TRUE(w.backButton->isVisible());
            EXPECT_EQ(w.backButton->Caption(), "E15");
        }
        // Once the registry can be written, the same button runs the whole finish.
        std::filesystem::remove(registry.file());
        // The variable points to the registry's own file again, and the spoiled text has been
        // removed with that file.
        ASSERT_TRUE(Click(w.backButton));
        EXPECT_EQ(env_.Setting("bios"), "Award");
        EXPECT_EQ(env_.Setting("lang"), "eng");
        EXPECT_EQ(env_.restarts.size(), 1u);
        EXPECT_TRUE(run.Ended());
    }
}

// A registry with bios and lang but no epa puts the wizard in its second mode, which takes in what
// the read-out boot left on the floppy. The logo file TEST.EPA is left out here, because its kind,
// or its absence, is what the tests vary.
class ReadBackRun : public ::testing::Test {
protected:
    void SetUp() override {
        env_.registry.SetValue("Software\\QTR", "bios", "Award");
        env_.registry.SetValue("Software\\QTR", "lang", "eng");
        // A recognisable old image, so that a test can tell whether the floppy's image has
        // replaced it.
        env_.program.Write("dos/bios.bin", "OLD IMAGE");
        // What the read-out boot leaves on the floppy.
        env_.Floppy("AUTOEXEC.BAT", "READ-OUT");
        env_.Floppy("AUTOEXEC1.BAT", "AFTER READ-OUT");
        env_.Floppy("bios.bin", "THIS MACHINE'S BIOS");
    }
    // The four letters at the start make a logo of kind 2; the bytes after them do not matter to
    // these tests.
    static std::string Epa2() { return "AWBM" + std::string(200, '\x11'); }
    static std::string Epa1() {
        // A logo of kind 1 for a grid of 17 by 9: 15 * 17 * 9 + 72 makes 2367 bytes. The first two
        // bytes give the same 17 and 9, and the size has to agree with them.
        std::string bytes(15 * 17 * 9 + 72, '\0');
        bytes[0] = 17;
        bytes[1] = 9;
        return bytes;
    }
    Surroundings env_;
};

TEST_F(ReadBackRun, Creation) {
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E12"});
    EXPECT_FALSE(w.languageList->isVisible());
    EXPECT_EQ(w.messageMemo->height(), 110);
    EXPECT_EQ(w.nextButton->Caption(), "Next >>");
    EXPECT_FALSE(w.backButton->isVisible());
    EXPECT_EQ(w.nextButton->Tag(), 1);
    // The step has the same value as on the first run's language screen, so the mode has to be
    // told by the tag.
    EXPECT_EQ(w.currentStep, setup::StepLanguage);
    EXPECT_EQ(w.windowsFamily, 0);  // no detection in this mode
    EXPECT_EQ(w.biosIdText, "");
    EXPECT_EQ(run.state.biosKind, "nieznany");
}

TEST_F(ReadBackRun, CreationReadsLinesOfUpTo499) {
    env_.program.Write("lang/config..lang", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n" + std::string(450, 'y') + "\n");
    WizardRun run;  // no lang stored: the code is empty
    EXPECT_EQ(Lines(run.wizard->messageMemo), Strings{std::string(450, 'y')});
}

TEST_F(ReadBackRun, CompleteSetupMakesNoReadBack) {
    // With an epa value the setup is complete, and the wizard opens with the language screen, but
    // without looking for the BIOS.
    env_.registry.SetValue("Software\\QTR", "epa", "1");
    WizardRun run("eng");
    EXPECT_EQ(Lines(run.wizard->messageMemo), Strings{"Choose language/Wybierz j\xC4\x99zyk:"});
    EXPECT_EQ(run.wizard->nextButton->Tag(), 0);
    EXPECT_EQ(run.wizard->windowsFamily, 0);
}

TEST_F(ReadBackRun, WholeSecondHalf) {
    env_.Floppy("TEST.EPA", Epa2());
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E2", "E21", "E23"}));
    EXPECT_TRUE(w.flashProgramList->isVisible());
    EXPECT_FALSE(w.backButton->isVisible());
    EXPECT_EQ(w.nextButton->Caption(), "Next >>");
    EXPECT_EQ(w.currentStep, setup::StepFlashDisk);
    // The mark at the start of Epa2 gives kind 2, kept both in the program's state and in the
    // registry.
    EXPECT_EQ(run.state.epaKind, "2");
    EXPECT_EQ(env_.Setting("epa"), "2");
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT2"), "READ-OUT");
    // Two renames: AUTOEXEC.BAT to AUTOEXEC.BAT2, which frees the name, and then AUTOEXEC1.BAT to
    // AUTOEXEC.BAT.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), "AFTER READ-OUT");
    EXPECT_FALSE(env_.OnFloppy("AUTOEXEC1.BAT"));
    EXPECT_EQ(Slurp(env_.program.File("dos/bios.bin")), "THIS MACHINE'S BIOS");

    // Entry 1 is chosen at the start and entry 3 while the floppy is being made. The floppy must
    // end with help4.bat, the file of entry 3.
    ASSERT_TRUE(Pick(w.flashProgramList, 1));
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(Lines(w.messageMemo), (Strings{"E2", "E21", "E23"}));  // unchanged
    EXPECT_FALSE(w.nextButton->isEnabled());
    EXPECT_TRUE(w.floppyTimer->isActive());
    // The tool is the one chosen when the floppy is ready; the list still answers meanwhile.
    ASSERT_TRUE(Pick(w.flashProgramList, 3));

    // The step changes only after the help file and the image are on the floppy, so the files can
    // be checked right after it.
    ASSERT_TRUE(WaitFor([&] { return w.currentStep == setup::StepDone; }));
    EXPECT_FALSE(w.floppyTimer->isActive());
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E22"});
    EXPECT_TRUE(w.nextButton->isVisible());
    EXPECT_TRUE(w.nextButton->isEnabled());
    EXPECT_EQ(w.nextButton->Caption(), "E17");
    EXPECT_FALSE(w.backButton->isVisible());
    // The flash floppy: boot.bat's files, then the help file and the BIOS image.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), Slurp(env_.program.File("dos/help4.bat")));
    EXPECT_EQ(env_.FloppyFile("bios.bin"), "THIS MACHINE'S BIOS");
    // The floppy is made anew, so the logo of the read-out is no longer on it.
    EXPECT_FALSE(env_.OnFloppy("TEST.EPA"));

    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_TRUE(run.Ended());
    // This half ends without a restart, unlike the Finish of the first.
    EXPECT_TRUE(env_.restarts.empty());
    EXPECT_EQ(env_.Setting("epa"), "2");
}

TEST_F(ReadBackRun, FailedFlashFloppySaysWhyThenTriesAgainOrLeaves) {
    env_.Floppy("TEST.EPA", Epa2());
    const std::string script = env_.program.File("dos/boot.bat");
    // The real script is put aside, because the second try below needs it.
    std::filesystem::rename(script, script + ".real");
    env_.program.Write("dos/boot.bat",
                       "#!/bin/sh\necho 'cp: cannot create regular file: No space left on device' >boot.log\nexit 1\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    testsupport::MessageAnswerer answers;
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    // The first Next takes in the read-out, the second starts the flash floppy.
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(WaitFor([&] { return answers.Count() == 1; }));
    // The reason comes from boot.log, below the table's line and a blank one.
    EXPECT_EQ(answers.Last(), "E27\n\ncp: cannot create regular file: No space left on device");
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E27"});
    EXPECT_TRUE(w.nextButton->isEnabled());
    // The way out takes the flash-tool list's place until the next try.
    EXPECT_FALSE(w.flashProgramList->isVisible());
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");
    // The step stays, so Next repeats the making of the floppy and not the read-back, which is
    // already done.
    EXPECT_EQ(w.currentStep, setup::StepFlashDisk);

    std::filesystem::remove(script);
    std::filesystem::rename(script + ".real", script);
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_TRUE(w.flashProgramList->isVisible());
    EXPECT_FALSE(w.backButton->isVisible());
    ASSERT_TRUE(WaitFor([&] { return w.currentStep == setup::StepDone; }));
    // The second try brings no message of its own.
    EXPECT_EQ(answers.Count(), 1);
    EXPECT_EQ(env_.FloppyFile("bios.bin"), "THIS MACHINE'S BIOS");
}

TEST_F(ReadBackRun, NoReadOutOnTheFloppy) {
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    // The floppy has a bios.bin but no TEST.EPA, and that is not enough for a read-out.
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E3"});
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_EQ(w.backButton->Caption(), "E16");
    EXPECT_EQ(w.currentStep, setup::StepNoReadBack);
    EXPECT_FALSE(w.flashProgramList->isVisible());
    // The check comes before the changes: neither the renames nor the copy have happened, so the
    // floppy can still be used for the read-out boot.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), "READ-OUT");
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC1.BAT"), "AFTER READ-OUT");
    EXPECT_EQ(Slurp(env_.program.File("dos/bios.bin")), "OLD IMAGE");
    EXPECT_EQ(env_.Setting("epa"), "<none>");

    // Next tries the whole read-back again.
    env_.Floppy("TEST.EPA", Epa1());
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(w.currentStep, setup::StepFlashDisk);
    EXPECT_EQ(env_.Setting("epa"), "1");
    EXPECT_FALSE(w.backButton->isVisible());
}

TEST_F(ReadBackRun, ALogoWithoutTheBiosImageIsNoReadOut) {
    // The other half of the condition: a logo of a known kind, but no image beside it.
    std::filesystem::remove(env_.drive.File("bios.bin"));
    env_.Floppy("TEST.EPA", Epa1());
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    EXPECT_EQ(w.currentStep, setup::StepNoReadBack);
    EXPECT_EQ(Lines(w.messageMemo), Strings{"E3"});
    EXPECT_EQ(Slurp(env_.program.File("dos/bios.bin")), "OLD IMAGE");
    EXPECT_EQ(env_.Setting("epa"), "<none>");
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), "READ-OUT");
}

TEST_F(ReadBackRun, NoReadOutThenExit) {
    WizardRun run("eng");
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_TRUE(Click(run.wizard->backButton));
    EXPECT_TRUE(run.Ended());
    // Still no epa value, so the next start is a read-back again.
    EXPECT_EQ(env_.Setting("epa"), "<none>");
}

TEST_F(ReadBackRun, LogoOfUnknownKind) {
    env_.Floppy("TEST.EPA", "not a logo");
    env_.program.Write("lang/messages.eng.lang", "");
    WizardRun run("eng");
    testsupport::MessageAnswerer answers;
    ASSERT_TRUE(Click(run.wizard->nextButton));
    EXPECT_EQ(answers.Texts(), Strings{"E1"});
    // One more round of events, so that the closing begun by the click is finished before Ended is
    // asked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.Ended());
    // The kind is known to be unusable, so it stays out of the registry and is kept in the state
    // alone.
    EXPECT_EQ(env_.Setting("epa"), "<none>");
    EXPECT_EQ(run.state.epaKind, "nieznane");
    // The renames and the copy are done all the same.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT2"), "READ-OUT");
    // The image was copied before the logo's kind was looked at, so it stays replaced although the
    // wizard ends.
    EXPECT_EQ(Slurp(env_.program.File("dos/bios.bin")), "THIS MACHINE'S BIOS");
}

// The read-back compares TEST.EPA with the logo modules of the BIOS image beside it: a logo
// the image does not hold is a warning, and the read-back goes on.
TEST_F(ReadBackRun, TestEpaThatIsNotTheImagesLogo) {
    using testsupport::Bytes;
    using testsupport::ReadBytes;
    const Bytes image = biostest::TestImage();  // its EPA 1.0 logos are the starter library's quintrel.epa
    const Bytes same = ReadBytes(biostest::StarterLogo("Classic/quintrel.epa"));
    const Bytes other = ReadBytes(biostest::StarterLogo("Classic/sunrise.epa"));
    struct Case {
        const char* name;
        std::string bios;
        Bytes logo;
        bool warned;
    };
    // Only a logo that differs from one the image really holds brings the warning. An image
    // without modules offers nothing to compare with, so even the other logo passes in silence.
    const Case cases[] = {
        {"the image's logo", std::string(image.begin(), image.end()), same, false},
        {"another logo", std::string(image.begin(), image.end()), other, true},
        {"an image without modules", "THIS MACHINE'S BIOS", other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env_.Floppy("bios.bin", c.bios);
        env_.Floppy("TEST.EPA", std::string(c.logo.begin(), c.logo.end()));
        // The round before has renamed this file away, so it is written again.
        env_.Floppy("AUTOEXEC1.BAT", "AFTER READ-OUT");
        // A read-back again each time: no logo kind stored yet.
        env_.registry.Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\"\n\"lang\"=\"eng\"\n");
        WizardRun run("eng");
        testsupport::MessageAnswerer answers;
        ASSERT_TRUE(Click(run.wizard->nextButton));
        EXPECT_EQ(answers.Texts(), c.warned ? Strings{"E28"} : Strings{});
        EXPECT_EQ(run.wizard->currentStep, setup::StepFlashDisk);
        EXPECT_EQ(env_.Setting("epa"), "1");
    }
}

TEST_F(ReadBackRun, EarlierRenameKeepsAllThree) {
    env_.Floppy("TEST.EPA", Epa1());
    // The name for the first rename is already taken.
    env_.Floppy("AUTOEXEC.BAT2", "EARLIER");
    WizardRun run("eng");
    ASSERT_TRUE(Click(run.wizard->nextButton));
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), "READ-OUT");
    // The second rename is left out with the first, so no start file is lost; the read-back itself
    // goes on and stores the kind.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC1.BAT"), "AFTER READ-OUT");
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT2"), "EARLIER");
    EXPECT_EQ(env_.Setting("epa"), "1");
}

TEST_F(ReadBackRun, EpaThatCannotBeWritten) {
    env_.Floppy("TEST.EPA", Epa2());
    WizardRun run("eng");
    // The closing quote after Award is left out, so the file cannot be parsed. It is spoiled after
    // the wizard is made, because the good registry had to choose the mode first.
    env_.registry.Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"bios\"=\"Award\n");
    testsupport::MessageBoxRecorder boxes;
    ASSERT_TRUE(Click(run.wizard->nextButton));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.LastText().find("Failed to set data for 'epa'"), std::string::npos);
    // The text has changed but the step has not: the value is written after the screen is filled
    // and before the step moves on.
    EXPECT_EQ(run.wizard->currentStep, setup::StepLanguage);
    EXPECT_EQ(Lines(run.wizard->messageMemo), (Strings{"E2", "E21", "E23"}));
}

TEST_F(ReadBackRun, MessageWindowShowsWhileTheTimerRuns) {
    env_.Floppy("TEST.EPA", Epa2());
    WizardRun run("eng");
    SetupWizard& w = *run.wizard;
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(Click(w.nextButton));
    ASSERT_TRUE(w.floppyTimer->isActive());
    bool doneWhileShown = false;
    auto previous = look::Form::SetModalObserver([&](look::Form& form) {
        // Waits inside the message's own modal loop. The step can get to the end there only if the
        // timer keeps firing while the message is open.
        doneWhileShown = WaitFor([&] { return w.currentStep == setup::StepDone; });
        // Ends the modal loop; without it ShowMessageText would not return.
        form.Close();
    });
    run.messageWindow->ShowMessageText("while the floppy is made");
    // The observer refers to locals of this test, so the one before it is put back.
    look::Form::SetModalObserver(previous);
    EXPECT_TRUE(doneWhileShown);
    // No tool was picked, so entry 0 counts and its file is help1.bat.
    EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), Slurp(env_.program.File("dos/help1.bat")));
}

}  // namespace

namespace {

using namespace wizardtest;

// The first two screens leave by Escape, wherever the focus is, and by their Exit, whose
// caption on the language screen follows the list; nothing is written or restarted. On the
// BIOS screen Escape does nothing.
TEST(FirstTwoScreens, EscapeAndExitLeaveWithNothingDone) {
    struct Case {
        const char* what;
        int nexts;    // how many Next clicks before
        bool escape;  // Escape (else the Exit button)
        bool focusList;
        bool ends;
    };
    // The last row is the exception: after two clicks on Next the BIOS check is shown, and Escape
    // must leave the window open.
    const Case cases[] = {
        {"language, Escape", 0, true, false, true}, {"language, Escape in the list", 0, true, true, true},
        {"language, Exit", 0, false, false, true},  {"welcome, Escape", 1, true, false, true},
        {"welcome, Exit", 1, false, false, true},   {"BIOS check, Escape", 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New Surroundings for every row, so that no registry or floppy is carried over from the
        // one before.
        Surroundings env;
        WizardRun run;
        SetupWizard& w = *run.wizard;
        for (int i = 0; i < c.nexts; ++i) ASSERT_TRUE(Click(w.nextButton));
        if (c.escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
            // The key goes either to the list, as if it had the focus, or to the window itself;
            // both must end the wizard.
            QApplication::sendEvent(c.focusList ? static_cast<QWidget*>(w.languageList) : &w, &press);
            QCoreApplication::processEvents();
        } else {
            ASSERT_TRUE(Click(w.backButton));
        }
        EXPECT_EQ(run.Ended(), c.ends);
        EXPECT_EQ(env.Setting("lang"), "<no key>");
        EXPECT_TRUE(env.restarts.empty());
        EXPECT_FALSE(env.OnFloppy("pot.txt"));
    }
}

TEST(FirstTwoScreens, TheLanguageScreensExitFollowsTheList) {
    Surroundings env;
    WizardRun run;
    SetupWizard& w = *run.wizard;
    EXPECT_EQ(w.backButton->Caption(), "E16");
    ASSERT_TRUE(Pick(w.languageList, 1));
    // The table of the entry picked is used at once for this caption, before Next is clicked.
    EXPECT_EQ(w.backButton->Caption(), "P16");
    EXPECT_TRUE(w.backButton->isVisible());
    EXPECT_FALSE(w.backButton->geometry().intersects(w.nextButton->geometry()));
    EXPECT_FALSE(w.backButton->geometry().intersects(w.languageList->geometry()));
}

// An unrecognised BIOS keeps the line that tells how to go on.
TEST(FirstTwoScreens, TheBiosScreenSaysWhetherTheBiosWasRecognised) {
    for (const bool award : {true, false}) {
        Surroundings env;
        env.SetFirmware(award ? "Award Modular BIOS v6.00PG" : "Phoenix Technologies");
        WizardRun run;
        SetupWizard& w = *run.wizard;
        ASSERT_TRUE(Click(w.nextButton));
        ASSERT_TRUE(Click(w.nextButton));
        EXPECT_EQ(Lines(w.messageMemo).back(), award ? "L17" : "E9");
    }
}

}  // namespace
