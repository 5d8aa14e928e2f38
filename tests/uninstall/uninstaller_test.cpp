// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstall/uninstaller_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextCursor>
#include <QThread>

#include "desktop/registry.h"
#include "look/application.h"
#include "setup/registration.h"
#include "support/desktop_fixture.h"
#include "support/joined_window.h"

using namespace testsupport;

namespace {

// The tests run the uninstall window against a throwaway user: a TempUser first, then what the
// case needs in registry, files or language, then an Uninstaller, which makes the application
// object and the window. The window is then driven by calls, clicks or mouse events, and the
// outcome is read back from the registry, the file system, the memo lines and the application's
// Terminated flag. The texts below stand in the order of Texts(): 0 and 1 are the first button
// captions, 2 the opening line, 3 the caption after the removal, 4 and 5 the lines around the
// folder.
const std::vector<std::string> kEnglish = {
    "Uninstall",
    "Cancel",
    "This removes Quintrel's menu entry, desktop launcher, logo file types and settings.",
    "Exit",
    "Now delete this folder:",
    "It holds your logos too."};

std::vector<std::string> Lines(const look::FlatTextBox* memo) {
    std::vector<std::string> lines;
    for (const QString& line : memo->Lines()) lines.push_back(line.toStdString());
    return lines;
}

// What the memo holds after a removal, always seven lines. The first four are fixed and come from
// no language table; before and after do, and when they are empty they still take up a line each.
std::vector<std::string> RemovalLines(const std::string& folder, const std::string& before, const std::string& after) {
    return {"Removing the desktop launcher",
            "Removing the menu entry",
            "Removing file types and settings",
            "Done",
            before,
            folder,
            after};
}

// Opens the registry anew for each question, so no key that a test opened earlier plays a part in
// the answer.
bool KeyExists(desktop::RegistryRoot root, const std::string& key) {
    desktop::Registry reg(root);
    return reg.KeyExists(key);
}

// The uninstaller made as the program's start-up makes it: by the application object.
struct Uninstaller {
    // The first form the application makes becomes its main form. So with asMainWindow false a
    // plain form is made first, and the uninstaller comes second; otherwise mainWindow stays null.
    // The tests declare the TempUser before this object, so it is destroyed after it.
    explicit Uninstaller(TempUser& user, bool asMainWindow = true) {
        if (!asMainWindow) mainWindow = app.MakeForm<look::Form>();
        window = testsupport::MakeJoined<uninstall::UninstallWindow>(app, user.program);
    }
    look::Application app;
    look::Form* mainWindow = nullptr;
    uninstall::UninstallWindow* window = nullptr;
};

}  // namespace

TEST(Uninstaller, CreationShapesCentresAndTakesItsTexts) {
    TempUser user;
    Uninstaller u(user);
    uninstall::UninstallWindow& w = *u.window;
    // Joining has entered the window in the links; the main window reaches it that way.
    EXPECT_EQ(user.links.uninstaller, &w);
    EXPECT_EQ(u.app.MainForm(), &w);
    EXPECT_EQ(w.Caption(), "uninstall");
    EXPECT_EQ(QSize(w.WindowWidth(), w.WindowHeight()), QSize(200, 193));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Each half is rounded down by itself, which can differ by one from halving the difference: on
    // a screen 768 high the top is 384 - 96 = 288, while (768 - 193) / 2 would give 287.
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(screen.width() / 2 - 200 / 2, screen.height() / 2 - 193 / 2));
    // A body from y = 14 down with a tab on its upper edge: the tab is flat from x = 26 to 110 and
    // slopes down to x = 13 and 123. Above y = 14 the rest is cut away, so (5, 5) lies outside and
    // (60, 5) inside.
    EXPECT_EQ(w.RegionPolygon(),
              (std::vector<QPoint>{{0, 14}, {13, 14}, {26, 0}, {110, 0}, {123, 14}, {200, 14}, {200, 193}, {0, 193}}));
    EXPECT_FALSE(w.WindowRegion().contains(QPoint(5, 5)));
    EXPECT_TRUE(w.WindowRegion().contains(QPoint(60, 5)));
    EXPECT_EQ(w.GetMoveMode(), look::MoveMode::HitTest);
    EXPECT_EQ(w.messageMemo->geometry(), QRect(8, 24, 185, 129));
    // Lines to read, with no text cursor in them.
    EXPECT_FALSE(w.messageMemo->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard));
    EXPECT_EQ(w.messageMemo->focusPolicy(), Qt::NoFocus);
    // The two pixels are the first and the last of the 185 x 129 picture, where a frame would
    // show.
    const QImage memo = w.messageMemo->grab().toImage();
    EXPECT_EQ(memo.pixelColor(0, 0), QColor(Qt::black));  // no frame of its own
    EXPECT_EQ(memo.pixelColor(184, 128), QColor(Qt::black));
    EXPECT_EQ(w.uninstallButton->geometry(), QRect(21, 156, 70, 25));
    EXPECT_EQ(w.cancelButton->geometry(), QRect(109, 156, 70, 25));
    EXPECT_EQ(w.uninstallButton->Caption(), "Uninstall");
    EXPECT_EQ(w.cancelButton->Caption(), "Cancel");
    EXPECT_EQ(Lines(w.messageMemo), std::vector<std::string>{kEnglish[2]});
    EXPECT_EQ(w.Texts(), kEnglish);
    EXPECT_FALSE(w.uninstalled);
}

TEST(Uninstaller, EveryLanguageHasItsSixTexts) {
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        TempUser user;
        // Set before the window is made, because the window takes its texts at creation.
        user.state.langCode = lang;
        Uninstaller u(user);
        // An ASSERT, since Texts()[0] is read below and must exist. A failure here ends the test
        // for the remaining languages too.
        ASSERT_EQ(u.window->Texts().size(), 6u);
        for (const std::string& text : u.window->Texts()) EXPECT_FALSE(text.empty()) << lang;
        EXPECT_EQ(u.window->uninstallButton->Caption().toStdString(), u.window->Texts()[0]);
    }
}

TEST(Uninstaller, DraggedByItsSurface) {
    TempUser user;
    Uninstaller u(user);
    uninstall::UninstallWindow& w = *u.window;
    w.show();
    const QPoint start(w.Left(), w.Top());
    const QPoint inside(4, 186);  // on the background picture, below the buttons
    const QPoint global = start + inside;
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press goes to the picture that covers the surface, the move and the release to the
    // window itself: the drag starts on the child and is carried on by the window.
    QApplication::sendEvent(w.backgroundImage, &press);
    // If the press did not start a drag of the window's own, the made-up move below would shift
    // nothing, so there is nothing to check.
    if (!w.Moving()) GTEST_SKIP() << "the window system moves the window itself";
    // For a move Qt wants no causing button but the left one as held; for the release it is the
    // other way round.
    QMouseEvent move(QEvent::MouseMove, inside + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, inside + QPoint(30, 20), global + QPoint(30, 20), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    EXPECT_EQ(QPoint(w.Left(), w.Top()), start + QPoint(30, 20));
    EXPECT_FALSE(w.Moving());
}

TEST(Uninstaller, RemovesEverythingTheFinishRegisteredAndLeavesTheProgramFolder) {
    // A folder name long enough that the lines do not all fit the memo.
    TempUser user(
        "Quintrel programs/logo tools for the Award BIOS of the old office machines"
        "/kept in the shared folder of the workshop downstairs");
    // Made before anything that could show a message box, so that the check for an empty list near
    // the end covers the whole run.
    RecordedBoxes boxes;
    setup::RegisterWithDesktop(user.program);
    user.registry().SetValue("Software\\QTR", "epa", "2");
    // A key inside the program's key and, next, a value directly in the parent: the removal has to
    // take the whole Morvane tree, not just empty keys.
    user.registry().SetValue("Software\\Morvane\\Quintrel\\Deep", "x", "1");
    user.registry().SetValue("Software\\Morvane", "y", "2");
    user.registry().SetValue("Software\\Other", "keep", "1");
    {
        desktop::Registry classes(desktop::RegistryRoot::ClassesRoot);
        classes.OpenKey(".txt", true);
        classes.WriteString("", "txtfile");
    }
    // Someone else's menu entry and the desktop's own MIME package stay.
    const std::string other = user.home() + "/data/applications/other.desktop";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the removal reads the folder. Its MIME type gives the cache a line that must survive.
    std::ofstream(other) << "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\n"
                            "MimeType=text/x-other;\n";
    // A stream creates no folders. This one exists because RegisterWithDesktop has run, so the
    // line must stay after that call.
    std::ofstream(user.home() + "/data/mime/packages/other.xml") << "<mime-info/>\n";
    const std::string logo = user.programFolder() + "/logoepa/Default/award.lay";
    std::filesystem::create_directories(user.programFolder() + "/logoepa/Default");
    std::filesystem::create_directories(user.programFolder() + "/dos");
    std::ofstream(logo) << "AWBM";

    Uninstaller u(user);
    uninstall::UninstallWindow& w = *u.window;
    w.Uninstall();

    for (const char* key : {".EPA", ".LAY", "Epa logo file", "Lay logo file"})
        EXPECT_FALSE(KeyExists(desktop::RegistryRoot::ClassesRoot, key)) << key;
    for (const char* key : {"Software\\QTR", "Software\\Morvane", "Software\\Morvane\\Quintrel",
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QTR"})
        EXPECT_FALSE(KeyExists(desktop::RegistryRoot::LocalMachine, key)) << key;
    EXPECT_TRUE(KeyExists(desktop::RegistryRoot::ClassesRoot, ".txt"));
    EXPECT_TRUE(KeyExists(desktop::RegistryRoot::LocalMachine, "Software\\Other"));
    // The Uninstall key is shared with other programs: only the QTR key below it goes.
    EXPECT_TRUE(
        KeyExists(desktop::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));

    EXPECT_FALSE(Exists(user.desktopEntry()));
    EXPECT_FALSE(Exists(user.menuEntry()));
    EXPECT_FALSE(Exists(user.mimePackage()));
    EXPECT_TRUE(Exists(other));
    EXPECT_TRUE(Exists(user.home() + "/data/mime/packages/other.xml"));
    const std::string cache = ReadAll(user.home() + "/data/applications/mimeinfo.cache");
    EXPECT_EQ(cache.find("io.github.quintrel.Quintrel.desktop"), std::string::npos) << cache;
    // Shows that the cache was renewed and not just lost: an empty or missing cache would pass the
    // check before this one.
    EXPECT_NE(cache.find("text/x-other=other.desktop;"), std::string::npos) << cache;

    // Nothing in the program folder is touched, neither program, logos nor language files; the
    // memo asks the user to delete it.
    EXPECT_TRUE(Exists(user.programFile()));
    EXPECT_TRUE(Exists(logo));
    EXPECT_TRUE(Exists(user.programFolder() + "/dos"));
    EXPECT_TRUE(Exists(user.programFolder() + "/lang/uninstall.eng.lang"));

    EXPECT_EQ(Lines(w.messageMemo), RemovalLines(user.programFolder(), kEnglish[4], kEnglish[5]));
    EXPECT_EQ(w.uninstallButton->Caption(), "Exit");
    EXPECT_TRUE(w.cancelButton->isHidden());
    EXPECT_TRUE(w.uninstalled);
    // The removal alone does not end the program; that takes another click on the same button.
    EXPECT_FALSE(u.app.Terminated());
    EXPECT_TRUE(boxes.shown.empty());
    // The folder to delete, at the end of the lines, is in sight.
    w.show();
    QTextCursor end(w.messageMemo->document());
    end.movePosition(QTextCursor::End);
    // cursorRect counts from the viewport's corner, so it can be compared with the viewport's own
    // rectangle directly.
    EXPECT_TRUE(w.messageMemo->viewport()->rect().contains(w.messageMemo->cursorRect(end)));
    // Proves that the lines really overflowed the memo. With a short folder name all would fit,
    // and the check above would pass without any scrolling.
    EXPECT_GT(w.messageMemo->verticalScrollBar()->value(), 0);

    // The desktop no longer knows the logo types.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty() &&
        !QStandardPaths::findExecutable("gio").isEmpty()) {
        std::ofstream(user.home() + "/x.lay") << "AWBM";
        const std::string type = ContentType(user.home() + "/x.lay");
        // Makes sure that a type was reported at all; empty output would pass the next check as
        // well.
        EXPECT_NE(type.find("standard::content-type"), std::string::npos);
        EXPECT_EQ(type.find("quintrel"), std::string::npos) << type;
    }
}

TEST(Uninstaller, RunsThroughWithoutAnInstallation) {
    TempUser user;
    Uninstaller u(user);
    // With nothing registered, each step finds nothing to remove, yet the same seven lines are
    // reported.
    u.window->Uninstall();
    EXPECT_EQ(Lines(u.window->messageMemo), RemovalLines(user.programFolder(), kEnglish[4], kEnglish[5]));
    EXPECT_TRUE(u.window->uninstalled);
    EXPECT_FALSE(Exists(user.home() + "/data/mime"));  // nothing made where nothing was
}

TEST(Uninstaller, WithoutItsTableOnlyTheFixedLinesAndTheFolderShow) {
    TempUser user;
    // No table exists for this code, so the texts are empty and the window must still work.
    user.state.langCode = "xx";
    Uninstaller u(user);
    uninstall::UninstallWindow& w = *u.window;
    EXPECT_EQ(w.uninstallButton->Caption(), "");
    EXPECT_EQ(w.cancelButton->Caption(), "");
    // An empty opening text adds no line at all, unlike the two empty lines around the folder
    // after the removal.
    EXPECT_TRUE(Lines(w.messageMemo).empty());
    w.Uninstall();
    EXPECT_EQ(Lines(w.messageMemo), RemovalLines(user.programFolder(), "", ""));
    EXPECT_EQ(w.uninstallButton->Caption(), "");
}

TEST(Uninstaller, AsMainWindowCancelOrTheEndButtonEndsTheProgram) {
    {
        // Each way of ending gets its own user and application, since Terminated stays set once
        // the program has ended.
        TempUser user;
        Uninstaller u(user);
        u.window->show();
        u.window->Cancel();
        EXPECT_TRUE(u.app.Terminated());
        EXPECT_FALSE(u.window->uninstalled);
    }
    {
        TempUser user;
        Uninstaller u(user);
        u.window->show();
        u.window->uninstallButton->click();
        // The first click removed and changed the button's role; only the second one ends the
        // program.
        EXPECT_FALSE(u.app.Terminated());
        u.window->uninstallButton->click();
        EXPECT_TRUE(u.app.Terminated());
    }
}

TEST(Uninstaller, FromTheMainWindowCancelOnlyHidesAndTheSecondShowingOffersTheEnd) {
    TempUser user;
    RecordedBoxes boxes;
    Uninstaller u(user, false);
    uninstall::UninstallWindow& w = *u.window;
    EXPECT_EQ(u.app.MainForm(), u.mainWindow);
    u.mainWindow->show();
    // Shown through the links, as the main window does it, not through the pointer held by the
    // test.
    user.links.uninstaller->show();  // the main window's uninstall button
    EXPECT_TRUE(w.isVisible());
    w.cancelButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(u.app.Terminated());
    EXPECT_TRUE(u.mainWindow->isVisible());

    user.links.uninstaller->show();
    w.uninstallButton->click();
    EXPECT_TRUE(w.uninstalled);
    // Closing, like Cancel, leaves the program running while another form is the main one, and the
    // window can be shown again.
    w.Close();
    EXPECT_FALSE(u.app.Terminated());

    // Shown again: only the end is offered, and nothing is removed a second time.
    setup::RegisterWithDesktop(user.program);
    user.links.uninstaller->show();
    EXPECT_TRUE(w.cancelButton->isHidden());
    EXPECT_EQ(w.uninstallButton->Caption(), "Exit");
    w.uninstallButton->click();
    // The end button ends the whole program even though this window is not the main form.
    EXPECT_TRUE(u.app.Terminated());
    EXPECT_TRUE(KeyExists(desktop::RegistryRoot::LocalMachine, "Software\\QTR"));
    EXPECT_TRUE(Exists(user.menuEntry()));
}

// Screenshots on a real display: QUINTREL_SCREENSHOT_DIR names the folder for them, e.g.
//   QUINTREL_SCREENSHOT_DIR=shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24"
//   test_uninstall --gtest_filter='UninstallerScreens.*'
TEST(UninstallerScreens, BeforeAndAfterTheRemoval) {
    const char* folder = std::getenv("QUINTREL_SCREENSHOT_DIR");
    // The variable may be unset, which gives null, or empty; both skip the test, as does the
    // offscreen platform, which has no screen that an outside tool could capture.
    if (!folder || !*folder || QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "needs a display and QUINTREL_SCREENSHOT_DIR";
    TempUser user("Quintrel");
    RecordedBoxes boxes;
    setup::RegisterWithDesktop(user.program);
    Uninstaller u(user);
    // ASSERT_TRUE needs a function returning void and leaves only this lambda, so after a failed
    // first picture the second is still tried.
    auto shoot = [&](const char* name) {
        // About 30 x 10 ms = 300 ms of event handling, to let the window system map and paint the
        // window before the picture is taken.
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QProcess import;
        import.start("import", {"-window", "root", QString(folder) + "/" + name});
        // Also false when the tool could not be started, so a missing import command fails here.
        ASSERT_TRUE(import.waitForFinished(20000));
        EXPECT_EQ(import.exitCode(), 0);
    };
    u.window->show();
    shoot("uninstaller-before.png");
    u.window->uninstallButton->click();
    shoot("uninstaller-after.png");
}

// Earlier versions named the shortcuts QTR.desktop: they go too. A package installed into the
// home has its menu entry and MIME types where the finish writes the user's: they stay.
TEST(Uninstaller, RemovesTheOldNamesAndKeepsAPackageInTheHome) {
    TempUser user;
    const std::string data = user.home() + "/data";
    // The desktop folder does not bear the usual English name, so a removal that assumed "Desktop"
    // would miss the launchers placed here.
    const std::string desktopFolder = user.home() + "/Schreibtisch";
    // Nothing is registered in this test, so the folders have to be made by hand before files are
    // written into them.
    std::filesystem::create_directories(data + "/applications");
    std::filesystem::create_directories(data + "/mime/packages");
    for (const std::string& old : {desktopFolder + "/QTR.desktop", data + "/applications/QTR.desktop"})
        std::ofstream(old) << "[Desktop Entry]\nType=Application\nName=Quintrel\nExec=quintrel\n";
    // The program as a home install: <prefix>/bin/quintrel with <prefix>/share = $XDG_DATA_HOME.
    std::filesystem::create_directories(user.home() + "/bin");
    desktop::SetProgramFile(user.home() + "/bin/quintrel");
    // The relative target counts from the link's own folder, so share leads to data in the same
    // home. The package's <prefix>/share/applications and the user's data/applications are thus
    // one folder under two paths.
    std::filesystem::create_symlink("data", user.home() + "/share");
    const std::string packageEntry = data + "/applications/io.github.quintrel.Quintrel.desktop";
    std::ofstream(packageEntry) << "[Desktop Entry]\nType=Application\nName=Quintrel\nExec=quintrel %f\n";
    std::ofstream(data + "/mime/packages/quintrel.xml") << "<mime-info/>\n";
    // Same file name as the package's menu entry, but on the desktop, which is no part of the
    // package: this one goes while the entry stays.
    std::ofstream(desktopFolder + "/io.github.quintrel.Quintrel.desktop") << "[Desktop Entry]\nName=Quintrel\n";

    Uninstaller u(user);
    u.window->Uninstall();
    EXPECT_FALSE(Exists(desktopFolder + "/QTR.desktop"));
    EXPECT_FALSE(Exists(data + "/applications/QTR.desktop"));
    EXPECT_FALSE(Exists(desktopFolder + "/io.github.quintrel.Quintrel.desktop"));
    EXPECT_TRUE(Exists(packageEntry));
    EXPECT_TRUE(Exists(data + "/mime/packages/quintrel.xml"));
}
