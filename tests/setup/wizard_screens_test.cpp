// SPDX-License-Identifier: GPL-3.0-or-later
// Both halves of the wizard with the real pointer on a real X display, a screenshot of every
// screen. Runs only when asked:
//   QUINTREL_SCREENSHOT_DIR=<folder> xvfb-run -a -s "-screen 0 1024x768x24"
//     env QT_QPA_PLATFORM=xcb ./test_setup --gtest_filter='WizardScreens.*'
// (needs xdotool and ImageMagick's import).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QProcess>

#include "wizard_support.h"

namespace {

using namespace wizardtest;

// The clicks come from xdotool and the pictures from import, both run as child processes. They are
// polled with WaitFor, which keeps Qt's events running; a blocking wait would freeze the wizard,
// and it could neither take the click nor paint the screen to be pictured.
class WizardScreens : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("QUINTREL_SCREENSHOT_DIR");
        // Both conditions are needed: without a folder there is nowhere to save, and on a platform
        // other than xcb there is no X server for the pointer and the pictures.
        if (!dir || QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "screenshots not asked for";
        dir_ = dir;
        std::filesystem::create_directories(dir_);
        // The pictures need the shipped texts. Surroundings has already written marker tables
        // under the same folder, so existing files must be overwritten or the copy would fail.
        std::filesystem::copy(
            std::string(QUINTREL_SOURCE_DIR) + "/dist/lang", env_.program.File("lang"),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // A slower toolset, so that the waiting screens can be seen.
        std::filesystem::rename(env_.program.File("dos/boot.bat"), env_.program.File("dos/boot-real.bat"));
        // The wrapper finds the real script beside itself and replaces its own shell with it, so
        // the wizard still sees one process with the real script's exit status, just a second
        // later.
        env_.program.Write("dos/boot.bat", "#!/bin/sh\nsleep 1\nexec \"$(dirname \"$0\")/boot-real.bat\"\n");
        std::filesystem::permissions(env_.program.File("dos/boot.bat"), std::filesystem::perms::owner_all);
    }

    // Moves the pointer to the middle of the widget and clicks, through the X server.
    void ClickAt(QWidget* widget, QPoint at = QPoint(-1, -1)) {
        ASSERT_TRUE(widget->isVisible());
        // A negative x, the default, stands for the middle; a point given by the caller is in the
        // widget's own coordinates.
        if (at.x() < 0) at = widget->rect().center();
        const QPoint global = widget->mapToGlobal(at);
        QProcess xdotool;
        xdotool.start("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
        // xdotool's end says that the click was sent, not that the wizard has handled it, so
        // Settle follows.
        ASSERT_TRUE(WaitFor([&] { return xdotool.state() == QProcess::NotRunning; }));
        Settle();
    }
    void PickAt(QComboBox* list, int index) {
        ClickAt(list);
        ASSERT_TRUE(WaitFor([&] { return list->view()->isVisible(); }));
        Settle();
        QAbstractItemView* view = list->view();
        // visualRect gives coordinates inside the viewport, so the click is aimed at the viewport
        // and not at the view around it.
        ClickAt(view->viewport(), view->visualRect(list->model()->index(index, 0)).center());
        // The drop-down must be gone before the next click or picture, or it would cover the
        // window.
        ASSERT_TRUE(WaitFor([&] { return !view->isVisible(); }));
    }
    static void Settle() {
        // The condition never holds, so this runs events for the full 150 milliseconds; the false
        // that comes back is expected.
        WaitFor([] { return false; }, 150);
    }
    void Shot(const std::string& name) {
        Settle();
        // The counter goes up before it is used: the first picture is 1-language.png, the next
        // 2-language-chosen.png.
        const std::string file = dir_ + "/" + std::to_string(++count_) + "-" + name + ".png";
        QProcess import;
        import.start("import", {"-window", "root", QString::fromStdString(file)});
        ASSERT_TRUE(WaitFor([&] { return import.state() == QProcess::NotRunning; }, 10000));
        // A process that could not be started is not running either, so the picture itself is
        // looked for.
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }

    Surroundings env_;
    std::string dir_;
    int count_ = 0;
};

TEST_F(WizardScreens, FirstRunThenReadBack) {
    {
        WizardRun run;
        setup::SetupWizard& w = *run.wizard;
        Shot("language");
        // Polish and back to English: the run goes on in English, but with a language that was
        // really picked.
        PickAt(w.languageList, 1);
        PickAt(w.languageList, 0);
        Shot("language-chosen");
        ClickAt(w.nextButton);
        Shot("welcome");
        ClickAt(w.nextButton);
        Shot("bios-check");
        // On the BIOS check the second button is Force, which leads to the screen pictured next.
        ClickAt(w.backButton);
        Shot("forced-award");
        ClickAt(w.nextButton);
        Shot("boot-disk");
        ClickAt(w.nextButton);
        Shot("making-floppy");
        // Exit shows from the boot-disk screen on; the ready floppy turns it into Finish.
        ASSERT_TRUE(WaitFor([&] { return w.backButton->Caption().toStdString() == w.Line(setup::kLineFinish); }));
        Shot("floppy-ready");
        ClickAt(w.backButton);
        ASSERT_TRUE(run.Ended());
        ASSERT_EQ(env_.restarts.size(), 1u);
    }
    {
        env_.SetFirmware("Phoenix Technologies");
        // An empty registry makes the wizard start as a first run again. It is declared before the
        // run and so outlives it.
        testsupport::TempRegistry fresh;
        WizardRun run;
        ClickAt(run.wizard->nextButton);
        ClickAt(run.wizard->nextButton);
        Shot("bios-check-unknown");
        ClickAt(run.wizard->nextButton);
        Shot("not-award");
    }
    {
        testsupport::TempRegistry fresh;
        WizardRun run;
        PickAt(run.wizard->languageList, 1);
        Shot("language-pl");
        ClickAt(run.wizard->nextButton);
        Shot("welcome-pl");
        ClickAt(run.wizard->nextButton);
        Shot("bios-check-pl");
    }
    for (const char* code : {"rus", "bra"}) {
        testsupport::TempRegistry fresh;
        // A key with a language but no epa value starts the read-back in place of the first run.
        fresh.SetValue("Software\\QTR", "lang", code);
        WizardRun run(code);
        Shot(std::string("read-back-") + code);
        ClickAt(run.wizard->nextButton);
        Shot(std::string("no-read-out-") + code);
    }
    // The read-out boot.
    env_.Floppy("TEST.EPA", "AWBM" + std::string(100, '\x22'));
    env_.Floppy("bios.bin", "BIOS IMAGE");
    // With the logo moved away the first Next finds no read-out and shows that screen; once the
    // file is back, Next on the same wizard succeeds.
    std::filesystem::rename(env_.drive.File("TEST.EPA"), env_.drive.File("TEST.EPA.away"));
    {
        WizardRun run(env_.Setting("lang"));
        setup::SetupWizard& w = *run.wizard;
        Shot("read-back");
        ClickAt(w.nextButton);
        Shot("no-read-out");
        std::filesystem::rename(env_.drive.File("TEST.EPA.away"), env_.drive.File("TEST.EPA"));
        ClickAt(w.nextButton);
        Shot("read-back-done");
        PickAt(w.flashProgramList, 2);
        Shot("flash-tool-chosen");
        ClickAt(w.nextButton);
        Shot("making-flash-floppy");
        ASSERT_TRUE(WaitFor([&] { return w.currentStep == setup::StepDone; }));
        Shot("flash-floppy-ready");
        // Entry 2 of the list goes with help3.bat: the help files count from 1, the list from 0.
        EXPECT_EQ(env_.FloppyFile("AUTOEXEC.BAT"), Slurp(env_.program.File("dos/help3.bat")));
        ClickAt(w.nextButton);
        EXPECT_TRUE(run.Ended());
        EXPECT_EQ(env_.Setting("epa"), "2");
    }
    {
        env_.Floppy("TEST.EPA", "neither kind");
        testsupport::TempRegistry fresh;
        fresh.SetValue("Software\\QTR", "lang", "eng");
        WizardRun run("eng");
        bool shown = false;
        // The message is modal, so the click on Next does not return until it is closed. The
        // observer runs while it is open, takes the picture and presses OK.
        auto previous = look::Form::SetModalObserver([&](look::Form& form) {
            Shot("unknown-logo-message");
            shown = true;
            auto* messageWindow = dynamic_cast<shell::MessageWindow*>(&form);
            ASSERT_TRUE(messageWindow);
            ClickAt(messageWindow->okButton);
        });
        ClickAt(run.wizard->nextButton);
        // The observer refers to local variables of this block, so it must be taken out before
        // they go.
        look::Form::SetModalObserver(previous);
        EXPECT_TRUE(shown);
    }
}

}  // namespace
