// The message window and the About window, made as start-up makes them.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "look/application.h"
#include "shell/about_window.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"

namespace {

using Polygon = std::vector<QPoint>;

struct WindowFixture : ::testing::Test {
    testsupport::TempProgramFolder folder;
    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    look::Application app;

    // Start-up never makes these two first: a stand-in main window comes before them.
    WindowFixture() {
        state.LangCode = "eng";
        app.CreateForm(new look::Form);
    }
    shell::MessageWindow* MakeKom() { return app.MakeForm<shell::MessageWindow>(program); }

    static std::string ShippedLine(int line) {
        std::ifstream in(std::string(QUINTREL_SOURCE_DIR) + "/dist/lang/messages.eng.lang", std::ios::binary);
        return shell::ReadTableLines(in, shell::MessageWindow::TableLines, 800)[static_cast<size_t>(line - 1)];
    }
    static QPoint Centred(QSize size) {
        return look::CentredPosition(QGuiApplication::primaryScreen()->geometry().size(), size);
    }
};

TEST_F(WindowFixture, MessageWindowFrameAndControls) {
    auto* kom = MakeKom();
    EXPECT_EQ(kom->size(), QSize(200, 148));
    EXPECT_EQ(kom->pos(), Centred({200, 148}));
    EXPECT_EQ(kom->RegionPolygon(),
              (Polygon{{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {200, 14}, {200, 148}, {0, 148}}));
    EXPECT_EQ(kom->GetMoveMode(), look::MoveMode::None);
    EXPECT_EQ(kom->Caption(), "kom");
    EXPECT_EQ(kom->FlatMemo1->geometry(), QRect(7, 22, 185, 89));
    EXPECT_FALSE(kom->FlatMemo1->isReadOnly());
    EXPECT_EQ(kom->FlatButton1->geometry(), QRect(62, 114, 75, 25));
    EXPECT_EQ(kom->FlatButton1->Caption(), "OK");
    EXPECT_FALSE(kom->isVisible());
}

TEST_F(WindowFixture, NumberedMessagesShowTheirLineAndStay) {
    auto* kom = MakeKom();
    testsupport::MessageAnswerer answers;
    kom->ShowMessageNumber(0);
    kom->ShowMessageNumber(7);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Texts()[0], ShippedLine(1));
    EXPECT_EQ(answers.Texts()[1], ShippedLine(8));
    EXPECT_FALSE(answers.Texts()[0].empty());
    // Closed by OK, and what it last showed stays.
    EXPECT_FALSE(kom->isVisible());
    EXPECT_EQ(kom->FlatMemo1->Lines(), QStringList{QString::fromStdString(ShippedLine(8))});
    // Numbers outside the table give an empty message rather than a fault.
    kom->ShowMessageNumber(shell::MessageWindow::TableLines);
    kom->ShowMessageNumber(-1);
    EXPECT_EQ(answers.Texts()[2], "");
    EXPECT_EQ(answers.Texts()[3], "");
}

TEST_F(WindowFixture, TableIsReadWhenTheWindowIsMade) {
    state.LangCode = "pl";
    auto* kom = MakeKom();
    state.LangCode = "eng";  // a later change takes effect at the next start
    testsupport::MessageAnswerer answers;
    kom->ShowMessageNumber(5);
    EXPECT_EQ(answers.Last(), "Ostatniego folderu biblioteki nie można usunąć.");
    EXPECT_EQ(kom->Messages().size(), static_cast<std::size_t>(shell::MessageWindow::TableLines));
}

TEST_F(WindowFixture, MissingTableStillOpensEmptyAndOkCloses) {
    state.LangCode = "";
    auto* kom = MakeKom();
    testsupport::MessageAnswerer answers;
    kom->ShowMessageNumber(0);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last(), "");
    EXPECT_FALSE(kom->isVisible());
}

TEST_F(WindowFixture, TwoMessagesInARowEachAloneAndInTurn) {
    auto* kom = MakeKom();
    testsupport::MessageAnswerer answers;
    std::vector<QStringList> seen;
    answers.OnMessage([&](const std::string&) { seen.push_back(kom->FlatMemo1->Lines()); });
    bool firstReturned = false;
    kom->ShowMessageText("first");
    firstReturned = true;
    answers.OnMessage([&](const std::string&) {
        EXPECT_TRUE(firstReturned);
        seen.push_back(kom->FlatMemo1->Lines());
    });
    kom->ShowMessageText("second");
    EXPECT_EQ(seen, (std::vector<QStringList>{{"first"}, {"second"}}));
}

TEST_F(WindowFixture, ModalWhileTimersAndRepaintingGoOn) {
    auto* kom = MakeKom();
    auto* other = app.MakeForm<shell::AboutWindow>(program);
    int ticks = 0;
    bool wasModal = false;
    QTimer poll;  // stands for the wizard's floppy poll
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        if (ticks == 1) {
            wasModal = kom->IsModal() && look::Application::CurrentModalForm() == kom &&
                       kom->isVisible() && QApplication::activeModalWidget() == kom;
            other->update();
        }
        if (ticks == 3) kom->FlatButton1->click();
    });
    poll.start();
    kom->ShowMessageText("waiting");
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(kom->IsModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowFixture, LongestLineIsShownWholeAndWrapped) {
    testsupport::TempProgramFolder own(false);
    std::string longLine;
    while (longLine.size() < 799) longLine += "word ";
    longLine.resize(799);
    own.Write("lang/messages.eng.lang", longLine + "\n" + longLine + "x\n");
    auto* kom = MakeKom();
    testsupport::MessageAnswerer answers;
    kom->ShowMessageNumber(0);
    kom->ShowMessageNumber(1);
    EXPECT_EQ(answers.Texts()[0], longLine);
    EXPECT_EQ(answers.Texts()[1], longLine);  // 800 characters: cut to 799
    EXPECT_EQ(kom->FlatMemo1->LineCount(), 1);  // one line, wrapped by the memo
    EXPECT_EQ(kom->FlatMemo1->verticalScrollBar()->value(), 0);  // its beginning in sight
}

TEST_F(WindowFixture, ShippedMessagesFitTheTextAreaInEveryLanguage) {
    // The text area has no scroll bar: a message taller than it would lose its end.
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        state.LangCode = lang;
        auto* kom = MakeKom();
        testsupport::MessageAnswerer answers;
        std::vector<int> hidden;  // lines out of sight, per message
        answers.OnMessage([&](const std::string&) { hidden.push_back(kom->FlatMemo1->verticalScrollBar()->maximum()); });
        for (int n = 0; n < shell::MessageWindow::TableLines; ++n) kom->ShowMessageNumber(n);
        kom->ShowMessageText(std::string(400, 'x'));  // a text too long, to show the check sees it
        ASSERT_EQ(hidden.size(), static_cast<size_t>(shell::MessageWindow::TableLines) + 1);
        EXPECT_GT(hidden.back(), 0);
        hidden.pop_back();
        EXPECT_EQ(hidden, std::vector<int>(shell::MessageWindow::TableLines, 0)) << lang;
    }
}

TEST_F(WindowFixture, AboutWindowFrameAndTexts) {
    auto* about = app.MakeForm<shell::AboutWindow>(program);
    EXPECT_EQ(about->size(), QSize(200, 265));
    EXPECT_EQ(about->pos(), Centred({200, 265}));
    EXPECT_EQ(about->RegionPolygon(),
              (Polygon{{0, 14}, {13, 14}, {26, 0}, {84, 0}, {97, 14}, {200, 14}, {200, 265}, {0, 265}}));
    EXPECT_EQ(about->GetMoveMode(), look::MoveMode::None);
    EXPECT_EQ(about->Caption(), "About");
    EXPECT_EQ(about->Label1->Caption(), "QTR Quintrel 1.1.0.1");
    EXPECT_EQ(about->FlatTabControl1->geometry(), QRect(4, 20, 192, 52));
    EXPECT_EQ(about->Image2->geometry(), QRect(157, 4, 32, 31));
    EXPECT_EQ(about->Image2->Picture().size(), QSize(32, 31));
    EXPECT_EQ(about->Label1->parentWidget(), about->FlatTabControl1);
    EXPECT_EQ(about->Label4->pos(), QPoint(6, 20));
    EXPECT_EQ(about->Label5->pos(), QPoint(6, 34));
    EXPECT_EQ(about->Label2->pos(), QPoint(35, 72));
    EXPECT_EQ(about->Label3->pos(), QPoint(58, 120));
    EXPECT_LE(about->Label2->geometry().bottom(), 120);  // contact lines stay clear of the credits
    EXPECT_LE(about->Label3->geometry().bottom(), 234);
    EXPECT_EQ(about->FlatButton1->geometry(), QRect(62, 234, 75, 25));
    EXPECT_EQ(about->FlatButton1->Caption(), "OK");
}

TEST_F(WindowFixture, AboutShownTwiceIsOneNonModalWindowAndOkHides) {
    auto* about = app.MakeForm<shell::AboutWindow>(program);
    const auto aboutWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<shell::AboutWindow*>(w) && w->isVisible()) ++n;
        return n;
    };
    shell::ShowNonModal(about);
    shell::ShowNonModal(about);
    EXPECT_EQ(aboutWindows(), 1);
    EXPECT_FALSE(about->IsModal());
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    const QPoint place = about->pos();
    about->FlatButton1->click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(app.Terminated());  // not the main window: it only hides
    shell::ShowNonModal(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), place);
}

}  // namespace
