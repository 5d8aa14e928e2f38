// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "look/color_grid.h"
#include "look/dialogs.h"
#include "look/flat_controls.h"
#include "look/form.h"
#include "look/glyphs.h"
#include "look/gui_support.h"
#include "look/image_box.h"

using look::ColorGrid;

namespace {

void Key(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPoint CellCentre(const ColorGrid& grid, int index) { return grid.CellRect(index).center(); }

}  // namespace

TEST(GuiColorGrid, CellsAreNumberedByRowsOfFour) {
    ColorGrid grid;
    grid.setGeometry(7, 7, 64, 64);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(grid.CellRect(i), QRect((i % 4) * 16, (i / 4) * 16, 16, 16)) << i;
        EXPECT_EQ(grid.IndexAt(CellCentre(grid, i)), i);
    }
    EXPECT_EQ(grid.IndexAt({63, 0}), 3);
    EXPECT_EQ(grid.IndexAt({0, 63}), 12);
    EXPECT_EQ(grid.IndexAt({64, 10}), -1);
    EXPECT_EQ(grid.ColorAt(7), QColor(128, 128, 128));  // grey before silver
    EXPECT_EQ(grid.ColorAt(8), QColor(192, 192, 192));
}

TEST(GuiColorGrid, LeftPicksForegroundRightPicksBackground) {
    ColorGrid grid;
    grid.setGeometry(0, 0, 64, 64);
    EXPECT_EQ(grid.ForegroundIndex(), 0);
    EXPECT_EQ(grid.BackgroundIndex(), 0);
    std::vector<int> fg, bg;
    QObject::connect(&grid, &ColorGrid::ForegroundChanged, [&](int i) { fg.push_back(i); });
    QObject::connect(&grid, &ColorGrid::BackgroundChanged, [&](int i) { bg.push_back(i); });

    gui_test::Press(&grid, CellCentre(grid, 6));
    EXPECT_EQ(grid.ForegroundIndex(), 6);
    // Dragging with the left button held picks what it passes over.
    gui_test::SendMouse(&grid, QEvent::MouseMove, CellCentre(grid, 11), {}, Qt::NoButton, Qt::LeftButton);
    gui_test::Release(&grid, CellCentre(grid, 11));
    EXPECT_EQ(grid.ForegroundIndex(), 11);
    gui_test::Press(&grid, CellCentre(grid, 13), Qt::RightButton);
    EXPECT_EQ(grid.BackgroundIndex(), 13);
    EXPECT_EQ(grid.ForegroundIndex(), 11);
    // Moving without the left button changes nothing.
    gui_test::SendMouse(&grid, QEvent::MouseMove, CellCentre(grid, 2), {}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(fg, (std::vector<int>{6, 11}));
    EXPECT_EQ(bg, (std::vector<int>{13}));

    grid.SetForegroundIndex(16);
    grid.SetForegroundIndex(-1);
    EXPECT_EQ(grid.ForegroundIndex(), 11);
    grid.SetForegroundIndex(4);  // the colour picker's way in
    EXPECT_EQ(fg.back(), 4);
}

TEST(GuiColorGrid, ArrowKeysMoveTheForegroundAndStopAtTheEdges) {
    ColorGrid grid;
    grid.setGeometry(0, 0, 64, 64);
    struct Step {
        int key;
        int expected;
    };
    const Step steps[] = {{Qt::Key_Left, 0},   {Qt::Key_Up, 0},     {Qt::Key_Right, 1}, {Qt::Key_Down, 5},
                          {Qt::Key_Down, 9},   {Qt::Key_Down, 13},  {Qt::Key_Down, 13}, {Qt::Key_Right, 14},
                          {Qt::Key_Right, 15}, {Qt::Key_Right, 15}, {Qt::Key_Up, 11},   {Qt::Key_Left, 10}};
    for (const Step& s : steps) {
        Key(&grid, s.key);
        EXPECT_EQ(grid.ForegroundIndex(), s.expected);
    }
    EXPECT_EQ(grid.BackgroundIndex(), 0);
}

TEST(GuiColorGrid, FlatCellsAreFilledToTheirCornersAndMarked) {
    ColorGrid grid;
    grid.setGeometry(0, 0, 64, 64);
    grid.SetForegroundIndex(5);
    grid.SetBackgroundIndex(10);
    const QImage raised = grid.grab().toImage();
    grid.SetFlat(true);
    const QImage flat = grid.grab().toImage();
    const QRect cell = grid.CellRect(3);
    EXPECT_EQ(flat.pixelColor(cell.topLeft()), grid.ColorAt(3));
    EXPECT_EQ(flat.pixelColor(cell.bottomRight()), grid.ColorAt(3));
    EXPECT_NE(raised.pixelColor(cell.topLeft()), grid.ColorAt(3));
    // The "FG" and "BG" marks put other colours into their cells.
    auto marked = [&](int index) {
        const QRect r = grid.CellRect(index);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (flat.pixelColor(x, y) != grid.ColorAt(index)) return true;
        return false;
    };
    EXPECT_TRUE(marked(5));
    EXPECT_TRUE(marked(10));
    EXPECT_FALSE(marked(3));
}

TEST(GuiFlatControls, RadioButtonsFormOneGroupPerParent) {
    QWidget window;
    QWidget panelA(&window), panelB(&window);
    look::FlatRadioButton a1(&panelA, "BMP", 0, 0, 53, 17), a2(&panelA, "EPA 1.0", 0, 20, 68, 17),
        a3(&panelA, "EPA 2.0 (LAY)", 0, 40, 92, 17);
    look::FlatRadioButton b1(&panelB, "1x1", 0, 0, 40, 17), b2(&panelB, "2x2", 0, 20, 40, 17);
    a2.SetChecked(true);
    b1.SetChecked(true);
    int clicks = 0;
    a3.OnClick([&] { ++clicks; });
    a3.click();
    EXPECT_FALSE(a2.Checked());
    EXPECT_TRUE(a3.Checked());
    EXPECT_TRUE(b1.Checked());  // the other group is left alone
    a3.click();                 // clicking the checked one keeps it checked
    EXPECT_TRUE(a3.Checked());
    EXPECT_EQ(clicks, 2);
    gui_test::Press(&b2, {30, 8});  // the caption is part of the button
    gui_test::Release(&b2, {30, 8});
    EXPECT_TRUE(b2.Checked());
    EXPECT_FALSE(b1.Checked());
    EXPECT_TRUE(a3.Checked());
}

TEST(GuiFlatControls, ButtonCaptionGlyphEnabledAndPlace) {
    look::Form form;
    form.SetWindowSize(352, 262);
    look::FlatButton button(&form, "Nowy", 8, 7, 70, 18);
    EXPECT_EQ(button.geometry(), QRect(8, 7, 70, 18));
    EXPECT_EQ(button.Caption(), "Nowy");
    button.SetCaption("New");
    EXPECT_EQ(button.Caption(), "New");
    int clicks = 0;
    button.OnClick([&] { ++clicks; });
    button.click();
    button.SetEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.font().pixelSize(), 11);  // from the window

    look::FlatButton glyph(&form);
    look::SetBounds(&glyph, 305, 3, 20, 16);
    glyph.SetGlyph(look::MakeGlyph(look::Glyph::Cross, {20, 16}));
    const QImage shown = glyph.grab().toImage();
    bool red = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 3; x < 17; ++x) red = red || shown.pixelColor(x, y).red() > 200;
    EXPECT_TRUE(red);
}

TEST(GuiFlatControls, GlyphsAreDrawnAtTheRequestedSize) {
    using look::Glyph;
    for (Glyph g : {Glyph::Round, Glyph::Bar, Glyph::Cross, Glyph::Pencil, Glyph::Pipette, Glyph::CellGrid,
                    Glyph::PaintBucket, Glyph::Magnifier, Glyph::StrokeAndBlot}) {
        const QSize size = g <= Glyph::Cross ? QSize(20, 16) : QSize(25, 25);
        const QImage image = look::MakeGlyphImage(g, size);
        EXPECT_EQ(image.size(), size);
        int painted = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(painted, 8) << static_cast<int>(g);
        EXPECT_LT(painted, size.width() * size.height() / 2) << static_cast<int>(g);
    }
}

TEST(GuiFlatControls, TextBoxHoldsLinesThatWrapWithoutAScrollBar) {
    look::Form form;
    form.SetWindowSize(200, 148);
    look::FlatTextBox memo(&form);
    look::SetBounds(&memo, 7, 22, 185, 89);
    memo.Add("old");
    memo.Clear();
    EXPECT_TRUE(memo.Lines().isEmpty());
    const QString longText = QString("word ").repeated(200);
    memo.Add(longText);
    EXPECT_EQ(memo.Lines(), QStringList{longText});
    memo.Add("second");
    EXPECT_EQ(memo.LineCount(), 2);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(memo.isReadOnly());
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0);  // the start of the text is in sight
}

TEST(GuiFlatControls, ComboBoxChangeIsTheUsersPickOnly) {
    look::FlatComboBox box;
    box.SetItems({"English (ENG)", "Polish (PL)"});
    box.SetSelectedIndex(0);
    int changes = 0;
    QObject::connect(&box, &look::FlatComboBox::Change, [&] { ++changes; });
    box.SetSelectedIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.Text(), "Polish (PL)");
    emit box.activated(0);  // what a pick from the list sends
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.Items(), (QStringList{"English (ENG)", "Polish (PL)"}));
}

TEST(GuiFlatControls, LabelSizesItselfToItsText) {
    look::Form form;
    look::Label label(&form, "QTR Quintrel 1.1.0.1", 6, 5);
    EXPECT_EQ(label.pos(), QPoint(6, 5));
    const int shortWidth = label.width();
    label.SetCaption("QTR Quintrel 1.1.0.1 and more");
    EXPECT_GT(label.width(), shortWidth);
    EXPECT_GT(label.height(), 8);
    label.SetCaption("<b>tag</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST(GuiImageBox, ShowsThePictureAtItsTopLeftAndReportsPicturePixels) {
    look::ImageBox box(nullptr, 0, 0, 20, 10);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    box.SetPicture(picture);
    QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 2), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(4, 2), QColor(0, 0, 0));
    box.Picture().setPixelColor(0, 0, QColor(255, 255, 255));
    box.Update();
    shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 255, 255));

    std::vector<std::pair<Qt::MouseButton, QPoint>> downs, ups;
    QObject::connect(&box, &look::ImageBox::MouseDown, [&](Qt::MouseButton b, QPoint p) { downs.emplace_back(b, p); });
    QObject::connect(&box, &look::ImageBox::MouseUp, [&](Qt::MouseButton b, QPoint p) { ups.emplace_back(b, p); });
    int clicks = 0;
    QObject::connect(&box, &look::ImageBox::Clicked, [&] { ++clicks; });
    gui_test::Press(&box, {3, 2}, Qt::RightButton);
    gui_test::Release(&box, {5, 6}, Qt::RightButton);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(Qt::RightButton, QPoint(3, 2)));
    EXPECT_EQ(ups[0], std::make_pair(Qt::RightButton, QPoint(5, 6)));
    EXPECT_EQ(clicks, 1);
}

namespace {

struct Answers {
    std::vector<std::tuple<look::DialogKind, std::string, std::string>> asked;
    std::vector<std::optional<std::string>> replies;
    look::DialogAnswerer previous;
    Answers() {
        previous =
            look::SetDialogAnswerer([this](look::DialogKind k, const std::string& filter, const std::string& name) {
                asked.emplace_back(k, filter, name);
                auto reply = replies.front();
                replies.erase(replies.begin());
                return reply;
            });
    }
    ~Answers() { look::SetDialogAnswerer(std::move(previous)); }
};

}  // namespace

TEST(GuiDialogs, TheAnswererChoosesAndTheFileNameIsKept) {
    Answers answers;
    answers.replies = {"/tmp/a/logo.epa", std::nullopt, "/tmp/b/out.bmp"};
    look::OpenDialog open;
    open.SetFilter("Epa files|*.epa;*.lay");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), "/tmp/a/logo.epa");
    EXPECT_FALSE(open.Execute());  // Cancel keeps the last name
    EXPECT_EQ(open.FileName(), "/tmp/a/logo.epa");
    look::SaveDialog save;
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "/tmp/b/out.bmp");
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.asked[0],
              std::make_tuple(look::DialogKind::Open, std::string("Epa files|*.epa;*.lay"), std::string()));
    EXPECT_EQ(std::get<2>(answers.asked[1]), "/tmp/a/logo.epa");
    EXPECT_EQ(std::get<0>(answers.asked[2]), look::DialogKind::Save);
}

TEST(GuiDialogs, FiltersBecomeQtNameFilters) {
    struct Case {
        std::string filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {}},
        {"Bitmap|*.bmp", {"Bitmap (*.bmp *.BMP)"}},
        {"Logos (*.epa, *.lay)|*.epa;*.lay|All|*.*", {"Logos (*.epa, *.lay) (*.epa *.EPA *.lay *.LAY)", "All (*)"}},
        {"Odd|", {"Odd (*)"}},
        {"Last without pattern", {"Last without pattern (*)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(look::QtNameFilters(c.filter), c.expected) << c.filter;
}

#include <QAbstractItemView>

namespace {

const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kBlack = qRgb(0, 0, 0);

// The colour of a row of the open drop-down near its right end, away from its text.
QRgb RowColour(QComboBox& list, int row) {
    QAbstractItemView* view = list.view();
    const QRect r = view->visualRect(list.model()->index(row, 0));
    const QImage shot = view->viewport()->grab().toImage();
    return shot.pixelColor(shot.width() - 4, r.center().y()).rgb();
}

}  // namespace

TEST(GuiFlatControls, DropDownHighlightsTheItemUnderThePointerAndTheArrowKeys) {
    look::Form window;
    window.SetWindowSize(200, 170);
    auto* list = new look::FlatComboBox(&window);
    look::SetBounds(list, 5, 70, 191, 21);
    list->SetItems({"English (ENG)", "Polish (PL)", "Russian (RUS)", "Portuguese (Brazil)"});
    list->SetSelectedIndex(0);
    window.show();
    list->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(RowColour(*list, 0), kNavy);  // the chosen item
    EXPECT_EQ(RowColour(*list, 2), kBlack);
    // The pointer over the third row.
    const QPoint at = view->visualRect(list->model()->index(2, 0)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QCoreApplication::processEvents();
    EXPECT_EQ(RowColour(*list, 2), kNavy);
    EXPECT_EQ(RowColour(*list, 0), kBlack);
    // The arrow key moves it on.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    QCoreApplication::processEvents();
    EXPECT_EQ(RowColour(*list, 3), kNavy);
    EXPECT_EQ(RowColour(*list, 2), kBlack);
    list->hidePopup();
}

// The wizard's and the uninstaller's buttons have black focus, down and highlight colours:
// focused, such a button keeps its frame and shows the focus inside it.
TEST(GuiFlatControls, FocusedButtonKeepsItsFrameAndShowsFocus) {
    look::Form window;
    window.SetWindowSize(200, 170);
    auto* next = new look::FlatButton(&window, "Next >>", 136, 138, 60, 25);
    auto* other = new look::FlatButton(&window, "Exit", 5, 138, 60, 25);
    for (auto* button : {next, other}) {
        button->SetColorFocused(Qt::black);
        button->SetColorDown(Qt::black);
        button->SetColorHighLight(Qt::black);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    auto focusLine = [](const QImage& shot) {
        int red = 0;
        for (int x = 3; x < shot.width() - 3; ++x) red += qRed(shot.pixel(x, 2)) > 0 ? 1 : 0;
        return red;
    };
    for (auto* focused : {next, other}) {
        focused->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(focused->hasFocus());
        auto* unfocused = focused == next ? other : next;
        const QImage on = focused->grab().toImage();
        const QImage off = unfocused->grab().toImage();
        // The frame: dark red on both.
        EXPECT_EQ(on.pixel(0, 12), qRgb(128, 0, 0));
        EXPECT_EQ(off.pixel(0, 12), qRgb(128, 0, 0));
        EXPECT_GT(focusLine(on), 10);
        EXPECT_EQ(focusLine(off), 0);
    }
}
