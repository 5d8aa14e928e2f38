// SPDX-License-Identifier: GPL-3.0-or-later
// The language chosen in the main window after the setup: stored as the setup stores it, this
// window's texts at once, every other window's at its next opening. The windows are made as
// a normal run makes them, with the shipped tables.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include <fstream>
#include <string>
#include <vector>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/main_window.h"
#include "logo/editor_table.h"
#include "look/application.h"
#include "shell/lang_table.h"
#include "shell/library_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "support/joined_window.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"
#include "uninstall/uninstaller_table.h"
#include "uninstall/uninstaller_window.h"

namespace {

// Opens the list and clicks the entry, as the user picks it.
void Pick(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    // Ends only this function when the entry is missing; the caller goes on to its own checks.
    ASSERT_GE(index, 0) << text.toStdString();
    list->showPopup();
    // Lets the popup be laid out, since the position of the entry is asked for next.
    QCoreApplication::processEvents();
    QAbstractItemView* view = list->view();
    // The rectangle is in coordinates of the view's viewport, which is why the mouse events go to
    // the viewport and not to the list itself.
    const QPoint at = view->visualRect(list->model()->index(index, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
    // Handles whatever the click has queued before the caller looks at the results.
    QCoreApplication::processEvents();
}

std::string Shipped(const std::string& table, const std::string& lang, int line, int lines, int buffer) {
    return shell::ReadLanguageTable(table, lang, lines, buffer)[static_cast<std::size_t>(line - 1)];
}

// Opens the registry afresh, so it sees what was stored and not what the program holds in memory.
// The text for a missing key tells that case apart from a value that does not match.
std::string Setting(const char* name) {
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (!reg.OpenKeyReadOnly("Software\\QTR")) return "<no key>";
    return reg.ReadString(name);
}

TEST(LanguageChange, StoredAndTakenByEveryWindowAtItsNextOpening) {
    testsupport::TempProgramFolder program;
    testsupport::TempDriveA drive;
    testsupport::TempRegistry registry;
    // The values a finished setup would have left. The language agrees with the code put into the
    // state below, and "Award" is what the BIOS label must go on showing through the changes of
    // language.
    registry.SetValue("Software\\QTR", "bios", "Award");
    registry.SetValue("Software\\QTR", "lang", "eng");
    registry.SetValue("Software\\QTR", "epa", "1");
    program.Write("logoepa/Alpha/readme.txt", "x");
    shell::ProgramState state;
    state.langCode = "eng";
    shell::WindowLinks links;
    shell::Program p{state, links};
    // Declared after the state, the links and the program, so the application and the windows it
    // owns are destroyed before the objects they were made with.
    look::Application app;
    auto* main = testsupport::MakeJoined<library::MainWindow>(app, p);
    auto* messages = testsupport::MakeJoined<shell::MessageWindow>(app, p);
    auto* editor = testsupport::MakeJoined<editor::EditorWindow>(app, p);
    testsupport::MakeJoined<editor::DrawingWindow>(app, p);
    auto* uninstaller = testsupport::MakeJoined<uninstall::UninstallWindow>(app, p);
    main->show();
    QCoreApplication::processEvents();

    // The four languages that ship, each by its own name; the current one shown.
    EXPECT_EQ(main->languageList->Items(), (QStringList{"English", "Polski", "Русский", "Português"}));
    EXPECT_EQ(main->languageList->Text(), "English");
    EXPECT_EQ(main->deleteFolderButton->text(), "Delete");

    testsupport::MessageAnswerer answers;
    struct Step {
        const char* name;
        const char* code;
        const char* deleteCaption;  // this window's, at once
        const char* folderCaption;
    };
    // Each step differs from the language before it, so every pick is a real change. The last one
    // returns to English, which shows that the texts also change back.
    for (const Step& s : {Step{"Polski", "pl", "Usuń", "Katalog:"}, Step{"Русский", "rus", "Удалить", "Папка:"},
                          Step{"English", "eng", "Delete", "Folder:"}}) {
        SCOPED_TRACE(s.code);
        // Forgets the messages of the step before, so that the count of one below belongs to this
        // pick.
        answers.Clear();
        Pick(main->languageList, QString::fromUtf8(s.name));
        EXPECT_EQ(Setting("lang"), s.code);
        // The state in memory must change together with the stored value, as the other windows are
        // to follow it without a restart.
        EXPECT_EQ(state.langCode, s.code);
        EXPECT_EQ(main->deleteFolderButton->text().toStdString(), s.deleteCaption);
        EXPECT_EQ(main->folderPanel->title().toStdString(), s.folderCaption);
        EXPECT_EQ(main->biosLabel->text(), "Award");  // the settings shown stay
        // Stops the test if there was no message, because the next line looks at the last one.
        ASSERT_EQ(answers.Count(), 1);
        // The notice itself must already be in the language just chosen, not in the one being
        // left.
        EXPECT_EQ(answers.Last(), Shipped("library.", s.code, shell::kLineLanguageNextOpening,
                                          shell::kLibraryTableLines, shell::kLibraryTableBuffer));
        // The others at their next opening.
        editor->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->newButton->text().toStdString(),
                  Shipped("editor.", s.code, logo::kLineNew, logo::kEditorTableLines, logo::kEditorTableBuffer));
        // Hidden again so that the next step is a new opening; showing a window that is still
        // visible does not run its FormShow, and the texts would not be taken anew.
        editor->hide();
        uninstaller->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(uninstaller->cancelButton->text().toStdString(),
                  Shipped("uninstall.", s.code, uninstall::kLineCancel, uninstall::kUninstallerTableLines,
                          uninstall::kUninstallerTableBuffer));
        uninstaller->hide();
        answers.Clear();
        messages->ShowMessageNumber(logo::kMsgLastFolder);
        // Compared twice: with the program's own lookup and, below, with the table as shipped, so
        // an error shared by the window and the lookup would still be noticed.
        EXPECT_EQ(answers.Last(), shell::MessageText(state, logo::kMsgLastFolder));
        // Message numbers count from 0 and the lines given to Shipped from 1, hence the added one;
        // message n ends up as element n of the table.
        EXPECT_EQ(answers.Last(), Shipped("messages.", s.code, logo::kMsgLastFolder + 1, logo::kMessagesTableLines,
                                          logo::kMessagesTableBuffer));
    }
    main->hide();
}

}  // namespace
