// SPDX-License-Identifier: GPL-3.0-or-later
// The message window and the About window, made as start-up makes them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <fstream>

#include "look/application.h"
#include "shell/about_window.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"
#include "version.h"

namespace {

using Polygon = std::vector<QPoint>;

// Checks the layout, texts and modal behaviour of the message and About windows against a live Qt
// application. The fixture owns the state, the links and the application, and each test makes its
// window through that application. Showing a message blocks until it is closed, so tests that look
// at an open one do so from callbacks or a timer set up beforehand. The language can be changed in
// the shared state at any time, and the message window follows it.
struct WindowFixture : ::testing::Test {
    testsupport::TempProgramFolder folder;
    shell::ProgramState state;
    shell::WindowLinks links;
    // Refers to state and links rather than copying them, so it is declared after both, and a test
    // that changes state changes what the windows see.
    shell::Program program{state, links};
    look::Application app;

    // Start-up never makes these two first: a stand-in main window comes before them.
    WindowFixture() {
        state.langCode = "eng";
        app.CreateForm(new look::Form);
    }
    shell::MessageWindow* MakeMessageWindow() { return app.MakeForm<shell::MessageWindow>(program); }

    static std::string ShippedLine(int line) {
        std::ifstream in(std::string(QUINTREL_SOURCE_DIR) + "/dist/lang/messages.eng.lang", std::ios::binary);
        return shell::ReadTableLines(in, shell::MessageWindow::kTableLines, 800)[static_cast<size_t>(line - 1)];
    }
    static QPoint Centred(QSize size) {
        // Measured on the whole screen and not on the area left free by panels.
        return look::CentredPosition(QGuiApplication::primaryScreen()->geometry().size(), size);
    }
};

TEST_F(WindowFixture, MessageWindowFrameAndControls) {
    auto* messageWindow = MakeMessageWindow();
    EXPECT_EQ(messageWindow->size(), QSize(200, 148));
    EXPECT_EQ(messageWindow->pos(), Centred({200, 148}));
    // The body starts at y 14, and a tab for the caption rises to y 0 between x 26 and 150, with a
    // slope 13 pixels wide on either side.
    EXPECT_EQ(messageWindow->RegionPolygon(),
              (Polygon{{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {200, 14}, {200, 148}, {0, 148}}));
    EXPECT_EQ(messageWindow->GetMoveMode(), look::MoveMode::None);
    EXPECT_EQ(messageWindow->Caption(), "kom");
    EXPECT_EQ(messageWindow->messageMemo->geometry(), QRect(7, 22, 185, 89));
    // No text cursor: nothing to type or to move a cursor through, no I-beam over the text.
    const Qt::TextInteractionFlags flags = messageWindow->messageMemo->textInteractionFlags();
    // The mask covers both flags, so either one being set fails the test.
    EXPECT_FALSE(flags & (Qt::TextEditable | Qt::TextSelectableByKeyboard));
    EXPECT_EQ(messageWindow->messageMemo->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(messageWindow->messageMemo->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Centred to within a pixel: 62 on the left, and 200 - 62 - 75 = 63 on the right.
    EXPECT_EQ(messageWindow->okButton->geometry(), QRect(62, 114, 75, 25));
    EXPECT_EQ(messageWindow->okButton->Caption(), "OK");
    EXPECT_FALSE(messageWindow->isVisible());
}

// A message with a choice: the second button beside OK, side by side without overlap; it
// tells which one closed it, and the window is as before afterwards.
TEST_F(WindowFixture, AMessageWithAChoiceTellsWhichButtonClosedIt) {
    auto* messageWindow = MakeMessageWindow();
    // Both rounds use the same window, so the second also shows that the first left nothing
    // behind.
    for (const bool undo : {true, false}) {
        bool seen = false;
        testsupport::MessageAnswerer answers([](look::Form& f) { f.Close(); });
        // Runs while the message is open, the only time its buttons can be checked and clicked.
        // The observer replaced here is kept so that it can be put back.
        look::Form::ModalObserver previous = look::Form::SetModalObserver([&](look::Form&) {
            seen = true;
            EXPECT_TRUE(messageWindow->choiceButton->isVisible());
            EXPECT_EQ(messageWindow->choiceButton->Caption(), "Undo");
            EXPECT_FALSE(messageWindow->choiceButton->geometry().intersects(messageWindow->okButton->geometry()));
            EXPECT_TRUE(messageWindow->rect().contains(messageWindow->choiceButton->geometry()));
            EXPECT_EQ(messageWindow->messageMemo->Text(), "Moved to the trash: a.epa.");
            (undo ? messageWindow->choiceButton : messageWindow->okButton)->click();
        });
        // Returns only after the click in the observer: true for the choice button, false for OK.
        EXPECT_EQ(messageWindow->ShowMessageWithChoice("Moved to the trash: a.epa.", "Undo"), undo);
        // The lambda refers to locals of this pass, so it must not stay installed after them.
        look::Form::SetModalObserver(std::move(previous));
        EXPECT_TRUE(seen);
        EXPECT_FALSE(messageWindow->isVisible());
        // isVisible would be false anyway inside a hidden window; isVisibleTo tells whether the
        // button itself is hidden.
        EXPECT_FALSE(messageWindow->choiceButton->isVisibleTo(messageWindow));
        EXPECT_EQ(messageWindow->okButton->geometry(), QRect(62, 114, 75, 25));
    }
}

TEST_F(WindowFixture, NumberedMessagesShowTheirLineAndStay) {
    auto* messageWindow = MakeMessageWindow();
    testsupport::MessageAnswerer answers;
    messageWindow->ShowMessageNumber(0);
    messageWindow->ShowMessageNumber(7);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Texts()[0], ShippedLine(1));
    EXPECT_EQ(answers.Texts()[1], ShippedLine(8));
    EXPECT_FALSE(answers.Texts()[0].empty());
    // Closed by OK, and what it last showed stays.
    EXPECT_FALSE(messageWindow->isVisible());
    EXPECT_EQ(messageWindow->messageMemo->Lines(), QStringList{QString::fromStdString(ShippedLine(8))});
    // Numbers outside the table give an empty message rather than a fault.
    messageWindow->ShowMessageNumber(shell::MessageWindow::kTableLines);
    messageWindow->ShowMessageNumber(-1);
    EXPECT_EQ(answers.Texts()[2], "");
    EXPECT_EQ(answers.Texts()[3], "");
}

TEST_F(WindowFixture, TableIsReadWhenTheWindowIsMade) {
    state.langCode = "pl";
    auto* messageWindow = MakeMessageWindow();
    testsupport::MessageAnswerer answers;
    messageWindow->ShowMessageNumber(5);
    EXPECT_EQ(answers.Last(), "Ostatniego folderu biblioteki nie można usunąć.");
    EXPECT_EQ(messageWindow->Messages().size(), static_cast<std::size_t>(shell::MessageWindow::kTableLines));
    // A language chosen later shows from the next message on.
    state.langCode = "eng";
    // No new window is made: the same one shows the English line once the code in the state has
    // changed.
    messageWindow->ShowMessageNumber(5);
    EXPECT_EQ(answers.Last(), ShippedLine(6));
}

TEST_F(WindowFixture, MissingTableStillOpensEmptyAndOkCloses) {
    state.langCode = "";
    auto* messageWindow = MakeMessageWindow();
    testsupport::MessageAnswerer answers;
    messageWindow->ShowMessageNumber(0);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last(), "");
    EXPECT_FALSE(messageWindow->isVisible());
}

TEST_F(WindowFixture, TwoMessagesInARowEachAloneAndInTurn) {
    auto* messageWindow = MakeMessageWindow();
    testsupport::MessageAnswerer answers;
    std::vector<QStringList> seen;
    // Reads the memo while the message is up, which shows what the user would have in front of
    // them.
    answers.OnMessage([&](const std::string&) { seen.push_back(messageWindow->messageMemo->Lines()); });
    bool firstReturned = false;
    messageWindow->ShowMessageText("first");
    firstReturned = true;
    // The first handler is replaced because firstReturned is still false during the first message;
    // the second may only open once that call has returned.
    answers.OnMessage([&](const std::string&) {
        EXPECT_TRUE(firstReturned);
        seen.push_back(messageWindow->messageMemo->Lines());
    });
    messageWindow->ShowMessageText("second");
    // The second entry holds just its own text, so a message replaces the one before it and is not
    // added below.
    EXPECT_EQ(seen, (std::vector<QStringList>{{"first"}, {"second"}}));
}

TEST_F(WindowFixture, ModalWhileTimersAndRepaintingGoOn) {
    auto* messageWindow = MakeMessageWindow();
    // A second window, there to be repainted while the message blocks.
    auto* other = app.MakeForm<shell::AboutWindow>(program);
    int ticks = 0;
    bool wasModal = false;
    QTimer poll;  // stands for the wizard's floppy poll
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        if (ticks == 1) {
            // Asks both the program's own record of the modal form and Qt's, since the two are
            // kept separately.
            wasModal = messageWindow->IsModal() && look::Application::CurrentModalForm() == messageWindow &&
                       messageWindow->isVisible() && QApplication::activeModalWidget() == messageWindow;
            other->update();
        }
        // This click is the only way out of ShowMessageText. It is tied to the third tick, so the
        // loop must have gone on serving the timer meanwhile.
        if (ticks == 3) messageWindow->okButton->click();
    });
    // Started before the message, because the next line does not return until the timer has closed
    // it.
    poll.start();
    messageWindow->ShowMessageText("waiting");
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(messageWindow->IsModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowFixture, LongestLineIsShownWholeAndWrapped) {
    // A second program folder inside the test, so the table comes from here and not from the
    // fixture's folder.
    testsupport::TempProgramFolder own(false);
    std::string longLine;
    while (longLine.size() < 799) longLine += "word ";
    // The loop adds five characters at a time and stops at 800; cutting to 799 drops the last
    // blank, so the line ends in a letter.
    longLine.resize(799);
    // The second line is one character longer, 800, to sit just past the limit.
    own.Write("lang/messages.eng.lang", longLine + "\n" + longLine + "x\n");
    auto* messageWindow = MakeMessageWindow();
    testsupport::MessageAnswerer answers;
    messageWindow->ShowMessageNumber(0);
    messageWindow->ShowMessageNumber(1);
    EXPECT_EQ(answers.Texts()[0], longLine);
    EXPECT_EQ(answers.Texts()[1], longLine);                                 // 800 characters: cut to 799
    EXPECT_EQ(messageWindow->messageMemo->LineCount(), 1);                   // one line, wrapped by the memo
    EXPECT_EQ(messageWindow->messageMemo->verticalScrollBar()->value(), 0);  // its beginning in sight
}

TEST_F(WindowFixture, ShippedMessagesFitTheTextAreaInEveryLanguage) {
    // The text area has no scroll bar: a message taller than it would lose its end.
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        state.langCode = lang;
        auto* messageWindow = MakeMessageWindow();
        testsupport::MessageAnswerer answers;
        std::vector<int> hidden;  // lines out of sight, per message
        // The scroll range is how far the text reaches beyond the area, so 0 means that all of it
        // is in sight.
        answers.OnMessage(
            [&](const std::string&) { hidden.push_back(messageWindow->messageMemo->verticalScrollBar()->maximum()); });
        for (int n = 0; n < shell::MessageWindow::kTableLines; ++n) messageWindow->ShowMessageNumber(n);
        messageWindow->ShowMessageText(std::string(400, 'x'));  // a text too long, to show the check sees it
        // One entry for each table line and one for the long text; a message that never opened
        // would show up here.
        ASSERT_EQ(hidden.size(), static_cast<size_t>(shell::MessageWindow::kTableLines) + 1);
        EXPECT_GT(hidden.back(), 0);
        // The long text has done its work and must not count among the shipped messages.
        hidden.pop_back();
        EXPECT_EQ(hidden, std::vector<int>(shell::MessageWindow::kTableLines, 0)) << lang;
    }
}

TEST_F(WindowFixture, AboutWindowFrameAndTexts) {
    auto* about = app.MakeForm<shell::AboutWindow>(program);
    EXPECT_EQ(about->size(), QSize(200, 265));
    EXPECT_EQ(about->pos(), Centred({200, 265}));
    // The same outline as the message window with a narrower tab, whose top ends at x 84 instead
    // of 150, and a body reaching down to 265.
    EXPECT_EQ(about->RegionPolygon(),
              (Polygon{{0, 14}, {13, 14}, {26, 0}, {84, 0}, {97, 14}, {200, 14}, {200, 265}, {0, 265}}));
    EXPECT_EQ(about->GetMoveMode(), look::MoveMode::None);
    EXPECT_EQ(about->Caption(), "About");
    EXPECT_EQ(about->nameLabel->Caption(), QString("QTR Quintrel ") + quintrel::kVersion);
    EXPECT_EQ(about->namePanel->geometry(), QRect(4, 20, 192, 52));
    EXPECT_EQ(about->iconImage->geometry(), QRect(157, 4, 32, 31));
    EXPECT_EQ(about->iconImage->Picture().size(), QSize(32, 31));
    EXPECT_EQ(about->nameLabel->parentWidget(), about->namePanel);
    // The labels are checked by position, and two of them by how far down they reach, as their
    // size depends on the font.
    EXPECT_EQ(about->madeByLabel->pos(), QPoint(6, 20));
    EXPECT_EQ(about->makerLabel->pos(), QPoint(6, 34));
    EXPECT_EQ(about->helpLabel->pos(), QPoint(35, 72));
    EXPECT_EQ(about->creditsLabel->pos(), QPoint(58, 120));
    EXPECT_LE(about->helpLabel->geometry().bottom(), 120);  // contact lines stay clear of the credits
    EXPECT_LE(about->creditsLabel->geometry().bottom(), 234);
    EXPECT_EQ(about->okButton->geometry(), QRect(62, 234, 75, 25));
    EXPECT_EQ(about->okButton->Caption(), "OK");
}

TEST_F(WindowFixture, AboutShownTwiceIsOneNonModalWindowAndOkHides) {
    auto* about = app.MakeForm<shell::AboutWindow>(program);
    // Counts visible windows over the whole application, so an extra one opened by a second call
    // would be found.
    const auto aboutWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<shell::AboutWindow*>(w) && w->isVisible()) ++n;
        return n;
    };
    shell::ShowNonModal(about);
    // Called again while the window is already open: it has to reuse it and must not block.
    shell::ShowNonModal(about);
    EXPECT_EQ(aboutWindows(), 1);
    EXPECT_FALSE(about->IsModal());
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    // Kept to show that opening the window again puts it back in the same place.
    const QPoint place = about->pos();
    about->okButton->click();
    EXPECT_FALSE(about->isVisible());
    // The fixture's plain form was made first and is the main form, so closing this one does not
    // end the application.
    EXPECT_FALSE(app.Terminated());  // not the main window: it only hides
    shell::ShowNonModal(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), place);
}

}  // namespace
