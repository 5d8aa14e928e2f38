// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the windows of each mode in order, the links, the run and its errors.
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "shell/about_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"

namespace {

using shell::WindowKind;
using W = WindowKind;
using Kinds = std::vector<WindowKind>;

// A stand-in for a window that is not part of the shell: records its creation; the main one
// closes itself once shown, which ends the run.
class FakeForm : public look::Form {
public:
    // The two lists belong to the Factories object and are held by reference, so that object must
    // outlive every form it makes.
    FakeForm(WindowKind kind, Kinds& made, Kinds& visible, shell::Program& program)
        : kind_(kind), made_(made), visible_(visible), program_(program) {}
    WindowKind kind_;
    bool sawMessages = false;

protected:
    void FormCreate() override {
        made_.push_back(kind_);
        // Taken once, at creation: a message window linked later does not change it, which is how
        // the order of creation can be tested.
        sawMessages = program_.links.messages != nullptr;
    }
    void FormShow() override {
        // Only the main form looks around and closes, so a run ends once and the visible windows
        // are listed once.
        if (!IsMainForm()) return;
        // The zero timer puts the look-around off until the event loop runs, after the current
        // show has finished. With this form as its context, the callback is dropped if the form is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            for (const auto& form : Owner()->Forms()) {
                // An entry can be null, so it is tested before it is used.
                if (!form || !form->isVisible()) continue;
                if (auto* fake = dynamic_cast<FakeForm*>(form.data()))
                    visible_.push_back(fake->kind_);
                else
                    visible_.push_back(dynamic_cast<shell::MessageWindow*>(form.data()) ? W::Messages : W::About);
            }
            // Closing the main form is what lets RunProgram return; without it the test would hang
            // in the event loop.
            Close();
        });
    }

private:
    Kinds& made_;
    Kinds& visible_;
    shell::Program& program_;
};

// Every kind: fakes for the others, the real message and About windows.
struct Factories {
    Kinds made;
    Kinds visibleWhenMainShown;
    // These three lists are filled by the fakes alone, so they have no entry for the message and
    // About windows.
    std::vector<std::string> firstArgs;
    std::vector<std::string> langCodes;
    std::vector<std::string> epaKinds;
    shell::WindowFactories f;

    Factories() {
        // The outer lambda fixes the kind and the inner one is the factory itself. Both hold this,
        // so a copied Factories would go on recording into the original.
        auto fake = [this](WindowKind kind) {
            return [this, kind](shell::Program& p) -> shell::MadeWindow {
                // The state is read before the form is constructed, so the lists show what a
                // window could already know while being made.
                firstArgs.push_back(p.state.FirstArg());
                langCodes.push_back(p.state.langCode);
                epaKinds.push_back(p.state.epaKind);
                auto* form = new FakeForm(kind, made, visibleWhenMainShown, p);
                // The uninstaller offers itself to the main window's button.
                if (kind == W::Uninstaller) return {form, {.uninstaller = form}};
                return form;
            };
        };
        f.wizard = fake(W::Wizard);
        f.main = fake(W::Main);
        f.editor = fake(W::Editor);
        f.drawing = fake(W::Drawing);
        f.preview = fake(W::Preview);
        f.uninstaller = fake(W::Uninstaller);
        const auto shellFactories = shell::ShellWindowFactories();
        // The real factory is copied into the lambda because shellFactories ends with this
        // constructor. The kind is recorded before the call, as the real windows cannot record
        // themselves.
        f.messages = [this, make = shellFactories.messages](shell::Program& p) {
            made.push_back(W::Messages);
            return make(p);
        };
        f.about = [this, make = shellFactories.about](shell::Program& p) {
            made.push_back(W::About);
            return make(p);
        };
    }
};

// Puts the program name in front, as on a real command line: {"-uninstall", "ignored"} becomes
// three arguments, with "-uninstall" at index 1.
int RunWith(std::vector<const char*> args, const shell::WindowFactories& f) {
    args.insert(args.begin(), "quintrel");
    return shell::RunProgram(static_cast<int>(args.size()), const_cast<char**>(args.data()), f);
}

struct StartupFixture : ::testing::Test {
    testsupport::TempRegistry registry;
    testsupport::TempProgramFolder folder;
    testsupport::MessageBoxRecorder boxes;
    Factories factories;

    // A null lang leaves the value out altogether, which is not the same as storing an empty one.
    // With no call to this at all the run finds no key and is a first run.
    void Settle(bool key, bool epa, const char* lang) {
        if (key) registry.CreateKey("Software\\QTR");
        if (epa) registry.SetValue("Software\\QTR", "epa", "1");
        if (lang) registry.SetValue("Software\\QTR", "lang", lang);
    }
};

TEST_F(StartupFixture, MakeWindowsInTheOrderOfEachModeAndLinksThem) {
    const Kinds normal{W::Main, W::Editor, W::Drawing, W::Preview, W::About, W::Messages, W::Uninstaller};
    for (const auto& [settings, arg] :
         std::vector<std::pair<shell::Settings, std::string>>{{{false, false, false, "", ""}, ""},
                                                              {{false, false, false, "", ""}, "-uninstall"},
                                                              {{true, false, false, "", ""}, "-uninstall"},
                                                              {{true, true, true, "eng", ""}, ""},
                                                              {{true, true, true, "eng", ""}, "x.epa"}}) {
        SCOPED_TRACE(arg);
        // Fresh factories, state, links and application for each case, so no window, link or main
        // form is left over from the case before.
        Factories fs;
        shell::ProgramState state;
        shell::WindowLinks links;
        shell::Program program{state, links};
        look::Application app;
        const auto plan = shell::DecideStart(settings, arg);
        const auto forms = shell::MakeWindows(app, program, plan, fs.f);
        EXPECT_EQ(fs.made, plan.windows);
        ASSERT_EQ(forms.size(), plan.windows.size());
        // The first window of the plan becomes the main form, so the order of the plan also
        // decides which window ends the program when closed.
        EXPECT_EQ(app.MainForm(), forms.front());
        // MakeWindows only makes and links; nothing is shown at this point.
        for (auto* form : forms) EXPECT_FALSE(form->isVisible());
        const bool hasMessages = std::count(plan.windows.begin(), plan.windows.end(), W::Messages) > 0;
        EXPECT_EQ(links.messages != nullptr, hasMessages);
        if (hasMessages) {
            EXPECT_NE(dynamic_cast<shell::MessageWindow*>(links.messages), nullptr);
        }
        const bool hasAbout = std::count(plan.windows.begin(), plan.windows.end(), W::About) > 0;
        EXPECT_EQ(links.about != nullptr, hasAbout);
        if (hasAbout) {
            EXPECT_NE(dynamic_cast<shell::AboutWindow*>(links.about), nullptr);
        }
        EXPECT_EQ(links.uninstaller != nullptr,
                  std::count(plan.windows.begin(), plan.windows.end(), W::Uninstaller) > 0);
        // Windows made before the message window cannot use it during their start-up.
        if (plan.windows == normal) {
            // Index 0 is the main window and index 6 the uninstaller, made right after the message
            // window at index 5. Both are fakes, which the static casts rely on.
            EXPECT_FALSE(static_cast<FakeForm*>(forms[0])->sawMessages);
            EXPECT_TRUE(static_cast<FakeForm*>(forms[6])->sawMessages);
        }
    }
}

TEST_F(StartupFixture, FactoryThatIsNotBuiltYetIsSkipped) {
    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    look::Application app;
    // An empty factory stands for a window that cannot be made; the plan still asks for all seven.
    factories.f.main = nullptr;
    factories.f.drawing = nullptr;
    const auto forms =
        shell::MakeWindows(app, program, shell::DecideStart({true, true, true, "eng", ""}, ""), factories.f);
    EXPECT_EQ(factories.made, (Kinds{W::Editor, W::Preview, W::About, W::Messages, W::Uninstaller}));
    // With the main window skipped, the first window really made, here the editor, takes its place
    // as main form.
    EXPECT_EQ(app.MainForm(), forms.front());
}

TEST_F(StartupFixture, NormalRunReadsLanguageAndEndsWhenMainWindowCloses) {
    Settle(true, true, "eng");
    EXPECT_EQ(RunWith({}, factories.f), 0);
    EXPECT_EQ(factories.made,
              (Kinds{W::Main, W::Editor, W::Drawing, W::Preview, W::About, W::Messages, W::Uninstaller}));
    EXPECT_EQ(factories.visibleWhenMainShown, (Kinds{W::Main}));
    // The language is in the state before the first factory runs, so every fake sees it.
    for (const auto& code : factories.langCodes) EXPECT_EQ(code, "eng");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(StartupFixture, FileModeTakesOnlyTheFirstArgumentAsItIs) {
    Settle(true, true, nullptr);
    // The first argument differs from "-uninstall" in case and so is a file name; the second would
    // match but is not looked at.
    EXPECT_EQ(RunWith({"-UNINSTALL", "-uninstall"}, factories.f), 0);
    EXPECT_EQ(factories.made.front(), W::Editor);
    EXPECT_EQ(factories.made.size(), 7u);
    EXPECT_EQ(factories.visibleWhenMainShown, (Kinds{W::Editor}));  // the main window stays hidden
    EXPECT_EQ(factories.firstArgs.front(), "-UNINSTALL");
    EXPECT_EQ(factories.langCodes.front(), "");  // no lang: empty langCode
}

// The editor of file mode fits a photo for this BIOS before any main window has been shown:
// every window is made knowing the logo format the settings hold.
TEST_F(StartupFixture, EveryWindowIsMadeKnowingTheBiosLogoFormat) {
    for (const char* epa : {"1", "2"}) {
        SCOPED_TRACE(epa);
        Factories fs;
        // The registry belongs to the fixture and lasts through both passes, so the second pass
        // overwrites the value of the first.
        registry.SetValue("Software\\QTR", "epa", epa);
        EXPECT_EQ(RunWith({"photo.jpg"}, fs.f), 0);
        ASSERT_EQ(fs.made.front(), W::Editor);
        // The expected list is one value repeated to the length of the recorded one, so a single
        // fake made with another format fails the test.
        EXPECT_EQ(fs.epaKinds, std::vector<std::string>(fs.epaKinds.size(), epa));
    }
    // Read-back mode has no format yet.
    Factories readBack;
    // Writes the whole file anew, so the epa value left by the loop is gone and the key has only
    // its language.
    registry.Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"lang\"=\"eng\"\n");
    EXPECT_EQ(RunWith({}, readBack.f), 0);
    EXPECT_EQ(readBack.epaKinds.front(), shell::kUnknownEpa);
}

TEST_F(StartupFixture, FirstRunWithUninstallShowsWizardAndKeepsUninstallerHidden) {
    EXPECT_EQ(RunWith({"-uninstall"}, factories.f), 0);
    EXPECT_EQ(factories.made, (Kinds{W::Wizard, W::Messages, W::Uninstaller}));
    EXPECT_EQ(factories.visibleWhenMainShown, (Kinds{W::Wizard}));
}

TEST_F(StartupFixture, UninstallModeMakesOnlyTheUninstaller) {
    // The key without epa would lead to read-back mode; "-uninstall" takes precedence over that.
    Settle(true, false, "eng");
    EXPECT_EQ(RunWith({"-uninstall", "ignored"}, factories.f), 0);
    EXPECT_EQ(factories.made, (Kinds{W::Uninstaller}));
}

TEST_F(StartupFixture, ExceptionAtStartUpIsShownAndExitCodeIsZero) {
    Settle(true, true, "eng");
    // The drawing window is third in the plan, so the main window and the editor exist when this
    // throws, and nothing after it is made.
    factories.f.drawing = [](shell::Program&) -> look::Form* { throw std::runtime_error("Drawing failed"); };
    EXPECT_EQ(RunWith({}, factories.f), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, look::MessageBoxKind::Error);
    // The exception text has no full stop; the error display puts one on.
    EXPECT_EQ(boxes.LastText(), "Drawing failed.");
    EXPECT_EQ(factories.made, (Kinds{W::Main, W::Editor}));
}

TEST_F(StartupFixture, RegistryErrorIsShownWithItsTextAndExitCodeIsZero) {
    // A write the registry refuses (the firmware's key is read-only) raises its error.
    factories.f.wizard = [](shell::Program&) -> look::Form* {
        desktop::Registry reg;
        reg.OpenKey("HARDWARE\\DESCRIPTION\\System", false);
        // This call raises the error, so the form below is never made. The wizard is first in the
        // plan, which leaves the list of made windows empty.
        reg.WriteString("SystemBiosVersion", "Award");
        return new look::Form;
    };
    EXPECT_EQ(RunWith({}, factories.f), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, look::MessageBoxKind::Error);
    // The error display adds no full stop after a closing quote.
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to set data for 'SystemBiosVersion'");
    EXPECT_EQ(factories.made, Kinds{});
}

TEST_F(StartupFixture, UnusableRegistryFileIsReportedAtOnceAndLeftAsItIs) {
    const std::string good = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\QTR]\n\"lang\"=\"eng\"\n";
    for (const auto& [name, text, fault] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"cut off", good + "\"epa\"=\"2", "line 5: not a string value"},
             {"binary", good + std::string("\"epa\"=\"\x00\x01\xFF\"\n", 12), "binary bytes"},
             {"unknown root", good + "[HKEY_CURRENT_USER\\Software]\n", "unknown root HKEY_CURRENT_USER"},
             {"not a registry", "garbage", "not a REGEDIT4 file"}}) {
        SCOPED_TRACE(name);
        registry.Write(text);
        Factories fs;
        // A recorder for each row, so the count of one box concerns this run alone.
        testsupport::MessageBoxRecorder shown;
        EXPECT_EQ(RunWith({}, fs.f), 0);
        EXPECT_EQ(fs.made, Kinds{});  // no wizard whose registration would fail at its end
        ASSERT_EQ(shown.Count(), 1);
        EXPECT_EQ(shown.Boxes()[0].kind, look::MessageBoxKind::Error);
        EXPECT_NE(shown.LastText().find("'" + registry.file() + "'"), std::string::npos) << shown.LastText();
        EXPECT_NE(shown.LastText().find(fault), std::string::npos) << shown.LastText();
        EXPECT_EQ(shown.LastText().back(), '.');
        std::ifstream in(registry.file(), std::ios::binary);
        // Read in binary and compared byte for byte, so even a rewrite with the same meaning would
        // fail.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    // A folder in the file's place is reported the same way.
    std::filesystem::remove(registry.file());
    // The file has to be removed first, as a directory cannot be created over it.
    std::filesystem::create_directory(registry.file());
    Factories fs;
    testsupport::MessageBoxRecorder shown;
    // Asking to uninstall does not get past the check: no window is made in this case either.
    EXPECT_EQ(RunWith({"-uninstall"}, fs.f), 0);
    EXPECT_EQ(fs.made, Kinds{});
    EXPECT_NE(shown.LastText().find("not a plain file"), std::string::npos) << shown.LastText();
    EXPECT_TRUE(std::filesystem::is_directory(registry.file()));
}

}  // namespace
