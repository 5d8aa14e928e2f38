// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

#include "look/application.h"
#include "look/flat_controls.h"
#include "look/form.h"
#include "look/gui_support.h"
#include "look/image_box.h"

using look::Application;
using look::Form;
using look::MoveMode;

namespace {

// Counts the calls to its virtual handlers, so a test can tell how often the form ran each one.
// The create, show and close overrides do not call the base class; the mouse override does.
class CountingForm : public Form {
public:
    int creates = 0, shows = 0, closes = 0, mouseDowns = 0;
    Qt::MouseButton lastButton = Qt::NoButton;
    bool throwOnCreate = false;

protected:
    void FormCreate() override {
        // Counted before the throw, so a creation that fails still shows up in the count.
        ++creates;
        if (throwOnCreate) throw std::runtime_error("no table");
    }
    void FormShow() override { ++shows; }
    void FormClose() override { ++closes; }
    void FormMouseDown(Qt::MouseButton button, QPoint pos) override {
        ++mouseDowns;
        lastButton = button;
        // The base handler has to run as well: the MousePress mode is expected to start its drag
        // from there, and without this call the window would stay where it is.
        Form::FormMouseDown(button, pos);
    }
};

std::vector<QPoint> Frame(std::initializer_list<QPoint> points) { return points; }

// One window outline with points to probe. Left and top edges belong to the region, right and
// bottom ones do not: in a window 200 wide, x = 199 is inside and x = 200 is outside.
struct RegionCase {
    const char* window;
    int w, h;
    std::vector<QPoint> polygon;
    std::vector<QPoint> inside;
    std::vector<QPoint> outside;
};

// The probes sit close to the edges on purpose. In "editor" the lower left part is cut away at y =
// 130 and x = 213, so (0, 129) and (213, 200) are inside while (0, 130) and (212, 131) are
// outside. In "drawing" the slope from (0, 51) to (14, 65) is at y = 56 for x = 5, which puts (5,
// 60) below it and outside.
std::vector<RegionCase> RegionCases() {
    return {
        {"message",
         200,
         148,
         Frame({{0, 14}, {13, 14}, {26, 0}, {150, 0}, {163, 14}, {200, 14}, {200, 148}, {0, 148}}),
         {{30, 1}, {100, 7}, {0, 14}, {199, 147}, {5, 60}, {199, 14}},
         {{5, 5}, {12, 13}, {160, 5}, {199, 13}, {200, 100}, {100, 148}}},
        {"About",
         200,
         265,
         Frame({{0, 14}, {13, 14}, {26, 0}, {84, 0}, {97, 14}, {200, 14}, {200, 265}, {0, 265}}),
         {{50, 2}, {150, 20}, {199, 264}},
         {{92, 4}, {150, 5}, {5, 5}}},
        {"uninstaller",
         200,
         193,
         Frame({{0, 14}, {13, 14}, {26, 0}, {110, 0}, {123, 14}, {200, 14}, {200, 193}, {0, 193}}),
         {{100, 2}, {150, 14}},
         {{120, 5}, {190, 8}}},
        {"main",
         632,
         390,
         Frame({{0, 14},
                {35, 14},
                {48, 0},
                {222, 0},
                {236, 14},
                {304, 14},
                {317, 0},
                {595, 0},
                {608, 14},
                {632, 14},
                {632, 390},
                {0, 390}}),
         {{100, 3}, {400, 3}, {270, 14}, {631, 389}},
         {{270, 5}, {20, 5}, {620, 5}, {40, 3}}},
        {"editor",
         352,
         262,
         Frame({{0, 14},
                {13, 14},
                {26, 0},
                {125, 0},
                {138, 14},
                {246, 14},
                {261, 0},
                {328, 0},
                {341, 14},
                {352, 14},
                {352, 262},
                {213, 262},
                {213, 130},
                {0, 130}}),
         {{50, 5}, {300, 5}, {100, 100}, {213, 200}, {351, 261}, {0, 129}},
         {{190, 5}, {100, 200}, {212, 131}, {0, 130}, {345, 5}}},
        {"drawing",
         154,
         130,
         Frame({{0, 0}, {154, 0}, {154, 130}, {14, 130}, {14, 65}, {0, 51}}),
         {{0, 0}, {2, 40}, {14, 129}, {153, 129}},
         {{2, 100}, {13, 129}, {5, 60}}},
    };
}

}  // namespace

TEST(GuiForm, RegionIsThePolygonWithWindingFill) {
    for (const RegionCase& c : RegionCases()) {
        SCOPED_TRACE(c.window);
        Form form;
        form.SetWindowSize(c.w, c.h);
        form.SetRegion(c.polygon);
        // The polygon must come back point for point, although the region made from it is a set of
        // pixels.
        EXPECT_EQ(form.RegionPolygon(), c.polygon);
        const QRegion region = form.WindowRegion();
        for (QPoint p : c.inside) EXPECT_TRUE(region.contains(p)) << p.x() << "," << p.y();
        for (QPoint p : c.outside) EXPECT_FALSE(region.contains(p)) << p.x() << "," << p.y();
    }
}

TEST(GuiForm, WindingFillKeepsSelfOverlappingPartsInside) {
    // A star drawn in one stroke: with odd-even fill its centre would be a hole.
    Form form;
    form.SetWindowSize(100, 100);
    // A ray from (50, 50) to the right crosses two edges, near x = 66 and x = 77, and both run
    // downwards. The winding number is therefore 2, which is not zero and so inside, while an even
    // number of crossings would count as outside.
    form.SetRegion({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    EXPECT_TRUE(form.WindowRegion().contains(QPoint(50, 50)));
}

TEST(GuiForm, BackgroundIsBlackWithARedLineAlongTheOutline) {
    Form form;
    form.SetWindowSize(352, 262);
    // The same outline as "editor" in RegionCases: two tabs and a step, so the line is also
    // checked around inward corners.
    form.SetRegion({{0, 14},
                    {13, 14},
                    {26, 0},
                    {125, 0},
                    {138, 14},
                    {246, 14},
                    {261, 0},
                    {328, 0},
                    {341, 14},
                    {352, 14},
                    {352, 262},
                    {213, 262},
                    {213, 130},
                    {0, 130}});
    const QImage bg = form.BackgroundImage();
    // An assertion that stops the test, because the pixel reads below need an image of this size.
    ASSERT_EQ(bg.size(), QSize(352, 262));
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    // On the outline, including the right and bottom edges and the step at 213,130.
    for (QPoint p : {QPoint(100, 0), QPoint(0, 100), QPoint(351, 200), QPoint(300, 261), QPoint(213, 200),
                     QPoint(100, 129), QPoint(5, 14)})
        EXPECT_EQ(bg.pixel(p), red) << p.x() << "," << p.y();
    // Inside and outside the region.
    for (QPoint p : {QPoint(100, 60), QPoint(300, 200), QPoint(5, 5), QPoint(100, 200)})
        EXPECT_EQ(bg.pixel(p), black) << p.x() << "," << p.y();
    // The slope of the first tab has one outline pixel on each row.
    int onRow7 = 0;
    // The slope from (13, 14) to (26, 0) crosses row 7 at about x = 19.5. Columns 10 to 29 take in
    // that slope and no other part of the outline; one or two red pixels are accepted, as the
    // crossing falls between two columns.
    for (int x = 10; x < 30; ++x) onRow7 += bg.pixel(x, 7) == red;
    EXPECT_GE(onRow7, 1);
    EXPECT_LE(onRow7, 2);
}

TEST(GuiForm, CentringUsesIntegerDivisionOfScreenAndWindow) {
    EXPECT_EQ(look::CentredPosition({1024, 768}, {200, 148}), QPoint(412, 310));
    // Each half is rounded down: 1023 / 2 - 201 / 2 = 511 - 100 = 411 and 767 / 2 - 149 / 2 = 383
    // - 74 = 309.
    EXPECT_EQ(look::CentredPosition({1023, 767}, {201, 149}), QPoint(411, 309));
    EXPECT_EQ(look::CentredPosition({800, 600}, {632, 390}), QPoint(84, 105));

    Form form;
    form.SetWindowSize(201, 149);
    form.Centre();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The 100 and 74 are 201 / 2 and 149 / 2. The order of the operations matters: on a screen 800
    // wide this gives 400 - 100 = 300, whereas halving the difference of 599 would give 299.
    EXPECT_EQ(form.pos(), QPoint(screen.width() / 2 - 100, screen.height() / 2 - 74));
}

TEST(GuiForm, CreateFormMakesTheFirstFormTheMainFormAndRunsFormCreateOnce) {
    Application app;
    auto* first = app.MakeForm<CountingForm>();
    auto* second = app.MakeForm<CountingForm>();
    EXPECT_EQ(app.MainForm(), first);
    EXPECT_TRUE(first->IsMainForm());
    EXPECT_FALSE(second->IsMainForm());
    // MakeForm has already run FormCreate, as the count of the second form shows without a call of
    // its own. A further Create must leave the count at one.
    first->Create();
    EXPECT_EQ(first->creates, 1);
    EXPECT_EQ(second->creates, 1);
    EXPECT_FALSE(first->isVisible());

    // Not deleted here: the application takes ownership in CreateForm even when FormCreate throws,
    // so a delete in this test would free the form twice.
    auto* failing = new CountingForm;
    failing->throwOnCreate = true;
    EXPECT_THROW(app.CreateForm(failing), std::runtime_error);
    EXPECT_EQ(app.Forms().size(), 3u);  // still owned: deleted with the application
}

TEST(GuiForm, ClosingTheMainFormEndsTheRunOtherFormsOnlyHide) {
    Application app;
    auto* main = app.MakeForm<CountingForm>();
    auto* other = app.MakeForm<CountingForm>();
    bool otherHidAndRunWent = false;
    // Queued with a delay of zero, so it runs only once Run has entered the event loop. Calling it
    // directly would find the main form not yet shown.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(main->isVisible());  // Run showed the main form
        other->show();
        other->Close();
        // Taken before the main form closes, since closing it ends the run and changes both flags.
        // It also records that the lambda ran at all, which the check after Run relies on.
        otherHidAndRunWent = !other->isVisible() && app.Running() && !app.Terminated();
        main->Close();
    });
    // Ends the run after five seconds if closing the main form does not, so that the test fails
    // instead of hanging.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [&] {
        // Has to come before FAIL, which returns from the lambda.
        app.Terminate();
        FAIL() << "still running";
    });
    failsafe.start(5000);
    app.Run();
    EXPECT_TRUE(otherHidAndRunWent);
    EXPECT_EQ(other->closes, 1);
    EXPECT_EQ(main->closes, 1);
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(app.Running());
}

TEST(GuiForm, TerminateBeforeRunMeansRunReturnsAtOnce) {
    Application app;
    auto* main = app.MakeForm<CountingForm>();
    // The request must be remembered until Run. Nothing else would end the loop here, so a Run
    // that forgot it would not return.
    app.Terminate();
    app.Run();
    EXPECT_FALSE(main->isVisible());
}

TEST(GuiForm, FormShowRunsOnEveryShowButNotWhenAlreadyVisible) {
    CountingForm form;
    form.SetWindowSize(50, 50);
    form.show();
    form.show();
    // The second show finds the form visible already and must not count; only a change from hidden
    // to visible does.
    EXPECT_EQ(form.shows, 1);
    form.hide();
    form.show();
    EXPECT_EQ(form.shows, 2);
    // Closing only hides the form, so the same object can be shown again and FormShow runs a third
    // time.
    form.Close();  // not a main form: hides
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closes, 1);
    form.show();
    EXPECT_EQ(form.shows, 3);
}

TEST(GuiForm, ShowModalRunsTimersAndReturnsWhenTheFormHides) {
    CountingForm form;
    form.SetWindowSize(200, 148);
    Form other;
    other.SetWindowSize(50, 50);
    other.show();

    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // Compared with exactly 3 so that the checks and the Close run once.
        if (ticks == 3) {
            EXPECT_EQ(Form::CurrentModalForm(), &form);
            EXPECT_EQ(QApplication::activeModalWidget(), &form);
            EXPECT_TRUE(form.IsModal());
            form.Close();
        }
    });
    timer.start();
    // Blocks in an event loop of its own. The timer can only tick in there, since the test handles
    // no events elsewhere, so reaching three ticks proves that the loop serves timers.
    form.ShowModal();
    // Stopped before any further events are handled, which keeps the count at three.
    timer.stop();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Form::CurrentModalForm(), nullptr);
    // The modality must be taken back after the showing, or a later plain show would block the
    // other windows.
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    EXPECT_EQ(form.shows, 1);
}

TEST(GuiForm, ModalObserverAnswersEachShowingInTurn) {
    Form form;
    form.SetWindowSize(100, 100);
    std::vector<int> seen;
    int showing = 0;
    // The observer hides the form, which is what lets ShowModal return. It is called once per
    // showing, also when the same form is shown again.
    auto previous = Form::SetModalObserver([&](Form& f) {
        seen.push_back(showing);
        f.hide();
    });
    showing = 1;
    form.ShowModal();
    showing = 2;
    form.ShowModal();
    // The observer refers to local variables of this test, so it must be replaced before they go
    // out of scope.
    Form::SetModalObserver(std::move(previous));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(GuiForm, TerminateEndsAModalShowing) {
    Application app;
    auto* main = app.MakeForm<CountingForm>();
    auto* dialog = app.MakeForm<CountingForm>();
    // Fires inside the loop of the first ShowModal, as no other loop runs in this test.
    QTimer::singleShot(0, [&] { app.Terminate(); });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->IsModal());
    // Nothing is queued to hide the dialog this time, so a second loop would not end.
    dialog->ShowModal();  // after Terminate no new modal loop starts
    EXPECT_FALSE(main->isVisible());
}

namespace {

// A form with one child of each kind that matters for dragging, and a helper that drags and
// measures. The click handler keeps a pointer to the fixture, so it must not be copied or moved.
struct MoveFixture {
    CountingForm form;
    look::Label* label;
    look::Label* clickable;
    look::FlatPanel* panel;
    look::FlatButton* button;
    look::ImageBox* picture;
    look::ImageBox* drawing;
    int clicks = 0;

    MoveFixture() {
        form.SetWindowSize(200, 150);
        form.SetPosition(100, 100);
        label = new look::Label(&form, "drag me", 10, 20);
        clickable = new look::Label(&form, "click me", 10, 40);
        clickable->OnClick([this] { ++clicks; });
        panel = new look::FlatPanel(&form);
        panel->setGeometry(100, 20, 80, 40);
        button = new look::FlatButton(&form, "OK", 100, 100, 60, 20);
        picture = new look::ImageBox(&form, 10, 80, 30, 30);
        drawing = new look::ImageBox(&form, 50, 80, 30, 30);
        // The handler does nothing; being connected is what counts. This box has the size of
        // `picture`, which has no receiver, and the two are expected to differ: a press on
        // `picture` drags the window, a press here does not.
        QObject::connect(drawing, &look::ImageBox::MouseDown, [](Qt::MouseButton, QPoint) {});
        form.show();
    }

    // Presses at a point of `target`, drags the pointer by (dx, dy), releases; returns how far
    // the window went.
    QPoint Drag(QWidget* target, QPoint at, int dx, int dy, Qt::MouseButton b = Qt::LeftButton) {
        const QPoint start = form.pos();
        // Worked out before the press, because the window and its children move during the drag
        // while the pointer's path is fixed on the screen.
        const QPoint global = target->mapToGlobal(at);
        gui_test::SendMouse(target, QEvent::MouseButtonPress, at, global, b, b);
        QWidget* receiver = target;
        const QPoint to = global + QPoint(dx, dy);
        // A move changes no button, so the button is NoButton and the pressed one appears only
        // among those held.
        gui_test::SendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(to), to, Qt::NoButton, b);
        // The local point is worked out again, as the window may have moved. A press at (2, 2)
        // dragged by (-10, 5) is at (-8, 7) when the move is sent, and back at (2, 2) once the
        // window has followed.
        gui_test::SendMouse(receiver, QEvent::MouseButtonRelease, receiver->mapFromGlobal(to), to, b, Qt::NoButton);
        // Holds whether or not the press started a drag: after the release no move may be left
        // going.
        EXPECT_FALSE(form.Moving());
        return form.pos() - start;
    }
};

}  // namespace

TEST(GuiForm, HitTestMoveDragsBySurfaceLabelsAndPicturesOnly) {
    MoveFixture f;
    f.form.SetMoveMode(MoveMode::HitTest);
    // The point (60, 70) is bare surface: the picture boxes begin at y = 80 and the panel at x =
    // 100.
    EXPECT_EQ(f.Drag(&f.form, {60, 70}, 30, 20), QPoint(30, 20));
    EXPECT_EQ(f.Drag(f.label, {2, 2}, -10, 5), QPoint(-10, 5));
    EXPECT_EQ(f.Drag(f.picture, {5, 5}, 4, 4), QPoint(4, 4));
    EXPECT_EQ(f.Drag(f.clickable, {2, 2}, 10, 40), QPoint(0, 0));
    EXPECT_EQ(f.clicks, 0);  // the pointer left the label before the release
    EXPECT_EQ(f.Drag(f.panel, {5, 5}, 10, 10), QPoint(0, 0));
    EXPECT_EQ(f.Drag(f.button, {5, 5}, 10, 10), QPoint(0, 0));
    EXPECT_EQ(f.Drag(f.drawing, {5, 5}, 10, 10), QPoint(0, 0));
    // The left press is the title bar's: it is no mouse-down of the form.
    EXPECT_EQ(f.form.mouseDowns, 0);
    // Only the left button drags. The right one goes through to FormMouseDown, which raises the
    // count from 0 to 1.
    EXPECT_EQ(f.Drag(&f.form, {60, 70}, 10, 10, Qt::RightButton), QPoint(0, 0));
    EXPECT_EQ(f.form.mouseDowns, 1);
}

TEST(GuiForm, MousePressMoveStartsFromFormMouseDownWithTheLeftButton) {
    MoveFixture f;
    f.form.SetMoveMode(MoveMode::MousePress);
    EXPECT_EQ(f.Drag(&f.form, {60, 70}, 7, -3), QPoint(7, -3));
    EXPECT_EQ(f.form.lastButton, Qt::LeftButton);
    EXPECT_EQ(f.Drag(&f.form, {60, 70}, 7, -3, Qt::RightButton), QPoint(0, 0));
    EXPECT_EQ(f.form.lastButton, Qt::RightButton);
    // Both presses reach the handler in this mode, the dragging one included, unlike in HitTest
    // mode where the left press is not counted.
    EXPECT_EQ(f.form.mouseDowns, 2);
}

TEST(GuiForm, WithoutMoveModeTheWindowStaysAndClickableLabelsClick) {
    MoveFixture f;
    EXPECT_EQ(f.Drag(&f.form, {60, 70}, 30, 20), QPoint(0, 0));
    EXPECT_EQ(f.form.mouseDowns, 1);
    gui_test::Press(f.clickable, {2, 2});
    // Press and release both fall on the label, which makes a click; in the HitTest case the
    // release came outside it and did not.
    gui_test::Release(f.clickable, {2, 2});
    EXPECT_EQ(f.clicks, 1);
}

TEST(GuiForm, MinimiseSetsTheMinimisedState) {
    Form form;
    form.SetWindowSize(50, 50);
    form.show();
    form.Minimise();
    // Tested as a bit, because the window state is a set of flags and others may be set beside it.
    EXPECT_TRUE(form.windowState() & Qt::WindowMinimized);
}

TEST(GuiForm, ExceptionsFromHandlersAreShownAndTheProgramGoesOn) {
    // Made first, so that the errors below are recorded from the start.
    gui_test::MessageBoxes boxes;
    look::FlatButton button;
    button.OnClick([] { throw std::runtime_error("Failed to set data for 'lang'"); });
    // The exception must be caught before it leaves the button, because Qt does not support
    // exceptions passing through its signal and event code.
    button.click();
    look::RunGuarded([] { throw std::runtime_error("Disk full"); });
    look::RunGuarded([] { throw std::runtime_error("Done."); });
    ASSERT_EQ(boxes.shown.size(), 3u);
    // A full stop is added after a last character above '.', as the class library does.
    EXPECT_EQ(boxes.shown[0].second, "Failed to set data for 'lang'");
    // 'l' has code 108, above the 46 of '.', so a stop is added. The closing quote of the first
    // text has code 39 and the third text ends in the stop itself, so neither gets one.
    EXPECT_EQ(boxes.shown[1].second, "Disk full.");
    EXPECT_EQ(boxes.shown[2].second, "Done.");
    EXPECT_EQ(boxes.shown[0].first, look::MessageBoxKind::Error);

    look::ShowMessage("plain");
    ASSERT_EQ(boxes.shown.size(), 4u);
    // A plain message is passed on unchanged: it ends in 'n', which would have brought a full stop
    // in an error.
    EXPECT_EQ(boxes.shown[3], std::make_pair(look::MessageBoxKind::Message, std::string("plain")));
}
