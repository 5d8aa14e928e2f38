// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/registration.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "desktop/registry.h"
#include "desktop/shortcuts.h"
#include "support/desktop_fixture.h"

using namespace testsupport;

namespace {

// Runs the finish's registration in a temporary user's surroundings and checks what it leaves:
// registry values, the desktop and menu entries, and the MIME package. Expected lists the registry
// values for a program path, and ExpectRegistered compares them and the written files, so several
// tests share one definition of a complete registration. Further tests provoke failures and show
// the order of the steps: shortcuts first, then the registry, then the desktop's file types. The
// last ones take the folder lookup, the status texts and the quoting of program paths by
// themselves.
struct ExpectedValue {
    desktop::RegistryRoot root;
    const char* key;
    const char* name;
    std::string value;
};

// Every key and value the finish writes, for a program at `exe`.
std::vector<ExpectedValue> Expected(const std::string& exe) {
    // The program and the file are quoted separately, so blanks in either path do not split the
    // command line.
    const std::string open = "\"" + exe + "\" \"%1\"";
    const auto C = desktop::RegistryRoot::ClassesRoot;
    const auto M = desktop::RegistryRoot::LocalMachine;
    return {
        {C, ".EPA", "", "Epa logo file"},
        {C, "Epa logo file", "", "This is bios logo file"},
        {C, "Epa logo file\\shell", "", "open"},
        {C, "Epa logo file\\shell\\open", "", "&Open"},
        {C, "Epa logo file\\shell\\open\\command", "", open},
        {C, "Epa logo file\\DefaultIcon", "", exe + ",0"},
        {C, ".LAY", "", "Lay logo file"},
        {C, "Lay logo file", "", "This is bios logo file"},
        {C, "Lay logo file\\shell", "", "open"},
        {C, "Lay logo file\\shell\\open", "", "&Open"},
        {C, "Lay logo file\\shell\\open\\command", "", open},
        {C, "Lay logo file\\DefaultIcon", "", exe + ",0"},
        {M, "Software\\QTR", "bios", "Award"},
        {M, "Software\\QTR", "lang", "eng"},
        {M, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR", "DisplayName", "Quintrel 1.1"},
        {M, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR", "UninstallString",
         "\"" + exe + "\" -uninstall"},
    };
}

// Checks a complete registration for the user's program path, whatever it contains. An ASSERT in
// here leaves this helper but not the calling test, which goes on with its next line.
void ExpectRegistered(const TempUser& user) {
    for (const ExpectedValue& e : Expected(user.programFile())) {
        desktop::Registry reg(e.root);
        // Opened read-only, so that the check itself does not create a key it is looking for.
        ASSERT_TRUE(reg.OpenKeyReadOnly(e.key)) << e.key;
        EXPECT_EQ(reg.ReadString(e.name), e.value) << e.key << " / " << e.name;
        if (e.root == desktop::RegistryRoot::ClassesRoot) {
            // A key's default value has the empty name; nothing else may stand beside it in the
            // class keys, not even a leftover from before.
            EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{""}) << e.key;
        }
    }
    desktop::Registry settings(desktop::RegistryRoot::LocalMachine);
    ASSERT_TRUE(settings.OpenKeyReadOnly("Software\\QTR"));
    EXPECT_FALSE(settings.ValueExists("epa"));  // its absence makes the next start read back

    // Uses the program's own quoting, so this holds for paths with and without blanks; the quoting
    // itself is checked against fixed texts in ExecArguments.
    const std::string exec = "Exec=" + desktop::DesktopExecArgument(user.programFile());
    for (const std::string& entry : {user.desktopEntry(), user.menuEntry()}) {
        const std::string text = ReadAll(entry);
        EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos) << entry;
        EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << entry;
        EXPECT_NE(text.find("\nName=Quintrel\n"), std::string::npos) << entry;
        // No line end after the command, because the menu entry goes on with " %f" where the
        // desktop entry stops.
        EXPECT_NE(text.find("\n" + exec), std::string::npos) << text;
        EXPECT_NE(text.find("\nPath=" + user.programFolder() + "/\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nIcon="), std::string::npos) << entry;
    }
    // Only the menu entry is the logos' handler.
    EXPECT_NE(ReadAll(user.menuEntry()).find("\nMimeType=application/x-quintrel-epa;application/x-quintrel-lay;\n"),
              std::string::npos);
    // %f is where the desktop puts the file to open. The entry that names the logo types needs it,
    // or the program would start without the logo.
    EXPECT_NE(ReadAll(user.menuEntry()).find(exec + " %f\n"), std::string::npos);
    EXPECT_EQ(ReadAll(user.desktopEntry()).find("MimeType="), std::string::npos);
    EXPECT_EQ(ReadAll(user.desktopEntry()).find("%f"), std::string::npos);

    const std::string package = ReadAll(user.mimePackage());
    EXPECT_NE(package.find("<mime-type type=\"application/x-quintrel-epa\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.epa\"/>"), std::string::npos);
    EXPECT_NE(package.find("<mime-type type=\"application/x-quintrel-lay\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.lay\"/>"), std::string::npos);
    // The AWBM letters let a logo be recognized by its content when its name has no known ending.
    EXPECT_NE(package.find("value=\"AWBM\""), std::string::npos);
}

}  // namespace

TEST(Registration, FinishWritesEveryKeyValueAndEntryAndAgainTheSame) {
    TempUser user;
    RecordedBoxes boxes;
    setup::RegisterWithDesktop(user.program);
    ExpectRegistered(user);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(user.messages.shown.empty());

    // The complete texts are kept before the second finish, so that a doubled key, value or line
    // shows up, which searching for single lines would miss.
    const std::string registry = user.registryText();
    const std::string desktop = ReadAll(user.desktopEntry());
    const std::string menu = ReadAll(user.menuEntry());
    const std::string package = ReadAll(user.mimePackage());
    setup::RegisterWithDesktop(user.program);
    EXPECT_EQ(user.registryText(), registry);
    EXPECT_EQ(ReadAll(user.desktopEntry()), desktop);
    EXPECT_EQ(ReadAll(user.menuEntry()), menu);
    EXPECT_EQ(ReadAll(user.mimePackage()), package);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(Registration, ProgramPathWithBlanksStandsQuoted) {
    TempUser user("my programs/Quintrel 1.1");
    RecordedBoxes boxes;
    // The program's icon ships beside it; the entries show it.
    std::filesystem::copy_file(std::string(QUINTREL_SOURCE_DIR) + "/dist/quintrel.png",
                               user.programFolder() + "/quintrel.png");
    // The icon has to lie in the program folder before this call, since the entries are written
    // with its path.
    setup::RegisterWithDesktop(user.program);
    ExpectRegistered(user);
    const std::string exe = user.programFile();
    // Guards the point of the test: without a blank in the path, the quotes expected below would
    // not be written.
    ASSERT_NE(exe.find(' '), std::string::npos);
    // %f stands outside the quotes, because the desktop does not expand field codes inside a
    // quoted argument.
    EXPECT_NE(ReadAll(user.menuEntry()).find("\nExec=\"" + exe + "\" %f\n"), std::string::npos)
        << ReadAll(user.menuEntry());
    for (const std::string& entry : {user.desktopEntry(), user.menuEntry()}) {
        // The icon's path stands without quotes despite its blanks, as it is a plain value and not
        // a command line.
        EXPECT_NE(ReadAll(entry).find("\nIcon=" + user.programFolder() + "/quintrel.png\n"), std::string::npos)
            << ReadAll(entry);
    }

    // What the desktop's own checkers say of the entries and of the MIME package.
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        for (const std::string& entry : {user.desktopEntry(), user.menuEntry()}) {
            QProcess validate;
            validate.setProcessChannelMode(QProcess::MergedChannels);
            validate.start("desktop-file-validate", {QString::fromStdString(entry)});
            ASSERT_TRUE(validate.waitForFinished(10000));
            EXPECT_EQ(validate.exitCode(), 0);
            // Even a warning fails here, since the error stream is merged into the output.
            EXPECT_EQ(validate.readAll().toStdString(), "") << entry;
        }
    }
    const std::string dtd = "/usr/share/mime/packages/freedesktop.org.xml";
    // Both the tool and the system's package are needed; where one is absent this check is left
    // out and the test still counts.
    if (!QStandardPaths::findExecutable("xmllint").isEmpty() && Exists(dtd)) {
        // The package's grammar is the one inside the desktop's own package.
        const std::string text = ReadAll(dtd);
        const auto begin = text.find("<!DOCTYPE mime-info [");
        const auto end = text.find("]>", begin);
        // Covers both searches: if the beginning was not found, begin is npos, and a search from
        // there finds nothing either.
        ASSERT_NE(end, std::string::npos);
        TempDir dir;
        // 21 is the length of "<!DOCTYPE mime-info [", so the text starts right after the bracket
        // and ends before "]>", which leaves the bare declarations xmllint expects in a DTD file.
        dir.Write("mime.dtd", text.substr(begin + 21, end - begin - 21));
        QProcess lint;
        lint.setProcessChannelMode(QProcess::MergedChannels);
        // --noout suppresses the parsed document, so what is printed are the complaints shown on
        // failure.
        lint.start("xmllint", {"--noout", "--dtdvalid", QString::fromStdString(dir.File("mime.dtd")),
                               QString::fromStdString(user.mimePackage())});
        ASSERT_TRUE(lint.waitForFinished(10000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAll().toStdString();
    }
}

TEST(Registration, ValuesReplaceWhatWasThere) {
    TempUser user;
    RecordedBoxes boxes;
    // The names differ in case from those the finish writes (.epa and .EPA, qtr and QTR, BIOS and
    // bios). The registry takes them as the same, so the old values have to be replaced and not
    // joined by second ones.
    user.registry().Write(
        "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.epa]\n@=\"Other\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\qtr]\n\"BIOS\"=\"Phoenix\"\n");
    setup::RegisterWithDesktop(user.program);
    ExpectRegistered(user);
}

TEST(Registration, FailedShortcutShowsItsStatusAndErrorAndTheFinishGoesOn) {
    TempUser user;
    RecordedBoxes boxes;
    // The desktop folder is a file: the shortcut's folder cannot be made.
    std::filesystem::remove_all(user.home() + "/Schreibtisch");
    // A plain file now has the folder's name, so making the folder fails whatever rights the test
    // runs with.
    std::ofstream(user.home() + "/Schreibtisch") << "x";
    setup::RegisterWithDesktop(user.program);
    // One box, for the desktop shortcut; the menu entry goes into another folder and raises none.
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Nie można stworzyć skrótu"});
    EXPECT_EQ(user.messages.shown, std::vector<std::string>{"error"});
    EXPECT_TRUE(Exists(user.menuEntry()));
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR"));
    // The uninstall entry belongs to the registry step, which follows the shortcuts, so its
    // presence shows that the failure did not end the finish.
    EXPECT_EQ(reg.ReadString("DisplayName"), "Quintrel 1.1");
}

TEST(Registration, RegistryFailureRaisesAndStopsTheFinish) {
    TempUser user;
    RecordedBoxes boxes;
    // Neither the root key's name nor the line after it can be understood, so the finish meets a
    // registry it cannot load.
    const std::string broken = "REGEDIT4\n\n[HKEY_NOWHERE\\x]\n\x01\x02 garbage\n";
    user.registry().Write(broken);
    try {
        setup::RegisterWithDesktop(user.program);
        FAIL() << "no registry error";
    } catch (const desktop::RegistryError& e) {
        // The name between the quotes is empty because the failing write is that of a key's
        // default value.
        EXPECT_STREQ(e.what(), "Failed to set data for ''");
    }
    // The text the registry could not read must survive byte for byte and not be replaced by a
    // fresh registry.
    EXPECT_EQ(user.registryText(), broken);
    // The shortcuts come first and are made; the desktop's file types come after the
    // registry's and are not.
    EXPECT_TRUE(Exists(user.desktopEntry()));
    // ExpectRegistered finds this package after a complete finish, so its absence here shows where
    // the run stopped.
    EXPECT_FALSE(Exists(user.mimePackage()));
    EXPECT_EQ(ReadAll(user.menuEntry()).find("MimeType="), std::string::npos);
}

// What a file manager does with a logo after the finish: the desktop knows its type, and its
// handler starts the program with the file.
TEST(Registration, DesktopOpensLogosWithTheProgram) {
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty() ||
        QStandardPaths::findExecutable("gio").isEmpty())
        GTEST_SKIP() << "needs update-mime-database and gio";
    // The folder's name has a blank, so starting the handler also tests the quoting in its Exec
    // line.
    TempUser user("logo tools");
    RecordedBoxes boxes;
    const std::string record = user.home() + "/started-with";
    // The program is a shell script that writes its arguments to the record, one per line, so the
    // test can see what the desktop passed to it.
    std::ofstream(user.programFile()) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << "'\n";
    setup::RegisterWithDesktop(user.program);

    TempDir logos;
    logos.Write("boot logo.LAY", "AWBM\x88\x00\x7e\x00");
    // Without an ending in the name, the type can come from the AWBM letters alone.
    logos.Write("noname", "AWBM\x88\x00\x7e\x00");
    // Here it is the other way round: zero bytes carry no AWBM letters, so the ending .epa
    // decides.
    logos.Write("award.epa", std::string(2367, '\0'));
    EXPECT_NE(ContentType(logos.File("boot logo.LAY")).find("application/x-quintrel-lay"), std::string::npos);
    EXPECT_NE(ContentType(logos.File("noname")).find("application/x-quintrel-lay"), std::string::npos);
    EXPECT_NE(ContentType(logos.File("award.epa")).find("application/x-quintrel-epa"), std::string::npos);

    // The handler is the user's menu entry, not one the system may have for the same types.
    UserDataOnly userDataOnly;
    QProcess gio;
    gio.start("gio", {"open", QString::fromStdString(logos.File("boot logo.LAY"))});
    // The end of gio means that the handler was launched, not that it has done its work, so the
    // record is waited for separately below.
    ASSERT_TRUE(gio.waitForFinished(30000));
    EXPECT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
    // The handler runs on its own; a loaded machine may take seconds to start it.
    for (int i = 0; i < 3000 && ReadAll(record).empty(); ++i) QThread::msleep(10);
    // The whole path on a single line shows that the blank in "boot logo.LAY" did not split it
    // into two arguments.
    EXPECT_EQ(ReadAll(record), logos.File("boot logo.LAY") + "\n");
}

TEST(SpecialFolders, DesktopAndMenuFoldersOfTheUser) {
    TempDir home;
    TempEnv homeEnv("HOME", home.path().c_str());
    TempEnv config("XDG_CONFIG_HOME", home.File("cfg").c_str());
    // Unset, so the menu folder falls back to .local/share below the home.
    TempEnv data("XDG_DATA_HOME", nullptr);
    // No user-dirs.dirs exists yet, so the desktop folder has its default name.
    EXPECT_EQ(desktop::SpecialFolderPath(0), home.File("Desktop"));
    EXPECT_EQ(desktop::SpecialFolderPath(11), home.File(".local/share/applications"));
    home.Write("cfg/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    {
        // The slash at the end must not lead to a doubled one in the result. The variable is set
        // for this block alone.
        TempEnv data2("XDG_DATA_HOME", home.File("d/").c_str());
        EXPECT_EQ(desktop::SpecialFolderPath(11), home.File("d/applications"));
    }
    // Reading the configured desktop name depends on xdg-user-dir, so Bureau is expected where
    // that tool is installed.
    if (!QStandardPaths::findExecutable("xdg-user-dir").isEmpty()) {
        EXPECT_EQ(desktop::SpecialFolderPath(0), home.File("Bureau"));
    }
    // A number without a folder gives an empty text. A link name built on it begins with a
    // backslash, the case MakeShortcut refuses in WritesADesktopEntryForTheLinkName.
    EXPECT_EQ(desktop::SpecialFolderPath(5), "");
}

TEST(Shortcuts, StatusTexts) {
    const std::pair<desktop::ShortcutStatus, const char*> cases[] = {
        {desktop::kShortcutOk, ""},
        {desktop::kShortcutNotImplemented, "Interfejs nie zaimplementowany"},
        {desktop::kShortcutFailed, "Nie można stworzyć skrótu"},
        {desktop::kShortcutUnexpected, "Pojawił się nieoczekiwany błąd"},
        {desktop::kShortcutNoAggregation, "Klasa nie może zostać utworzona jako część"},
        {desktop::kShortcutClassNotRegistered, "Klasa nie jest zarejestrowana w bazie"},
        {desktop::kShortcutOutOfMemory, "Brak pamięci"},
        {desktop::kShortcutInvalidArgument, "Nieprawidłowy parametr"},
        {desktop::kShortcutOtherSuccess, "Nieznany błąd"},
        {static_cast<desktop::ShortcutStatus>(0x80070005u), "Nieznany błąd"},
    };
    // A status outside the known ones, such as 0x80070005, gets the same text as
    // kShortcutOtherSuccess.
    for (const auto& [status, text] : cases) EXPECT_EQ(desktop::ShortcutStatusText(status), text);

    RecordedBoxes boxes;
    EXPECT_TRUE(desktop::ReportShortcutStatus(desktop::kShortcutOk));
    EXPECT_TRUE(desktop::ReportShortcutStatus(desktop::kShortcutOtherSuccess));  // made, and still a box
    EXPECT_FALSE(desktop::ReportShortcutStatus(desktop::kShortcutFailed));
    // Three reports but two boxes: kShortcutOk has an empty text and shows nothing.
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Nieznany błąd", "Nie można stworzyć skrótu"}));
}

TEST(Shortcuts, WritesADesktopEntryForTheLinkName) {
    TempDir dir;
    RecordedBoxes boxes;
    const std::string target = dir.File("a b/it's $1 50%/quintrel");
    // The link is given in the Windows manner. Its backslash becomes a folder separator, .lnk
    // becomes .desktop, and the menu folder, which does not exist yet, is made. The target does
    // not have to exist.
    ASSERT_TRUE(desktop::MakeShortcut("Quintrel \\ test", dir.File("menu\\QTR.lnk"), target, ""));
    EXPECT_FALSE(Exists(dir.File("menu/QTR.lnk")));
    const std::string text = ReadAll(dir.File("menu/QTR.desktop"));
    // The value escape doubles the quoting's backslashes; a percent sign is doubled.
    EXPECT_NE(text.find("\nExec=\"" + dir.File("a b/it's \\\\$1 50%%/quintrel") + "\"\n"), std::string::npos) << text;
    // A name is not a command line, so it gets the value escape alone: one backslash becomes two.
    EXPECT_NE(text.find("\nName=Quintrel \\\\ test\n"), std::string::npos) << text;
    // In Path the dollar and the percent sign stay as they are, since neither shell quoting nor
    // field codes apply there.
    EXPECT_NE(text.find("\nPath=" + dir.File("a b/it's $1 50%/") + "\n"), std::string::npos) << text;
    // Desktops may refuse to start a launcher that lacks the executable bit.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.File("menu/QTR.desktop"))).isExecutable());
    EXPECT_TRUE(boxes.shown.empty());

    // A link without a folder (the special folder was not found) is refused, not put in "/".
    EXPECT_FALSE(desktop::MakeShortcut("Quintrel", "\\QTR.lnk", target, ""));
    EXPECT_FALSE(Exists("/QTR.desktop"));
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Nieprawidłowy parametr"});
}

// Pins the quoting of a single argument, before the escape for entry values is added: /opt/$HOME/x
// becomes "/opt/\$HOME/x" with one backslash. A blank, a quote, a dollar or a backslash brings
// quotes around the whole path, but a percent sign is merely doubled. An empty argument becomes a
// pair of quotes, as it would otherwise vanish from the command line.
TEST(Shortcuts, ExecArguments) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/q/quintrel", "/opt/q/quintrel"},
        {"/opt/my q/quintrel", "\"/opt/my q/quintrel\""},
        {"/opt/\"q\"/x", "\"/opt/\\\"q\\\"/x\""},
        {"/opt/$HOME/x", "\"/opt/\\$HOME/x\""},
        {"/opt/a\\b", "\"/opt/a\\\\b\""},
        {"/opt/100%", "/opt/100%%"},
        {"", "\"\""},
    };
    for (const auto& [argument, quoted] : cases) EXPECT_EQ(desktop::DesktopExecArgument(argument), quoted) << argument;
}
