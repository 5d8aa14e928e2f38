// SPDX-License-Identifier: GPL-3.0-or-later
// "As the board shows it": the drawing window's toggle shows the picture as the board displays
// it, beside the window, and changes no pixel of the picture.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "editor/board_view_popup.h"
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "logo/colors.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "pictures/picture_image.h"
#include "screen/board_view.h"
#include "shell/program_state.h"
#include "support/files.h"
#include "support/joined_window.h"
#include "support/temp_env.h"

namespace {

// Code 4 all over, with one cell (column 2, row 0) of codes 1 and 14.
logo::Picture Sample() {
    logo::Picture p(logo::kCodeColors[4]);
    for (int y = 0; y < 14; ++y)
        for (int x = 16; x < 24; ++x) p.Set(x, y, logo::kCodeColors[x < 20 ? 1 : 14]);
    return p;
}

TEST(BoardView, ShowsTheCellGapsAndTheDisplayColours) {
    const logo::RgbImage epa1 = screen::BoardView(Sample(), logo::LogoFormat::Epa1);
    ASSERT_EQ(epa1.width, 153);
    ASSERT_EQ(epa1.height, 144);
    EXPECT_EQ(epa1.At(0, 0), logo::kTextModeColors[4]);  // code 4 in the VGA's red
    EXPECT_EQ(epa1.At(8, 0), logo::kBlack);              // a one-code cell's background is 0
    EXPECT_EQ(epa1.At(0, 14), logo::kBlack);
    EXPECT_EQ(epa1.At(18, 0), logo::kTextModeColors[1]);
    EXPECT_EQ(epa1.At(2 * 9 + 8, 5), logo::kTextModeColors[1]);  // the background of codes 1 and 14
    EXPECT_EQ(epa1.At(9, 16), logo::kTextModeColors[4]);         // the next row starts 16 lower

    logo::Picture six(logo::kCodeColors[6]);
    const logo::RgbImage epa2 = screen::BoardView(six, logo::LogoFormat::Epa2);
    ASSERT_EQ(epa2.width, 136);
    ASSERT_EQ(epa2.height, 126);
    EXPECT_EQ(epa2.At(70, 70), logo::kCodeColors[4]);  // code 6 shows entry 4
}

class BoardViewToggle : public ::testing::Test {
protected:
    void SetUp() override {
        state.langCode = "eng";
        state.epaKind = "1";
        app = std::make_unique<look::Application>();
        app->CreateForm(new look::Form);
        ed = testsupport::MakeJoined<editor::EditorWindow>(*app, program);
        drawing = testsupport::MakeJoined<editor::DrawingWindow>(*app, program);
    }
    void TearDown() override {
        app.reset();
        QGuiApplication::processEvents();
    }
    testsupport::TempProgramFolder folder;
    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    std::unique_ptr<look::Application> app;
    editor::EditorWindow* ed = nullptr;
    editor::DrawingWindow* drawing = nullptr;
};

TEST_F(BoardViewToggle, ShowsThePictureAsTheBoardDoesAndChangesNoPixel) {
    ed->newButton->click();
    drawing->SetNormalPicture(pictures::ToQImage(Sample()));
    const QImage before = drawing->NormalPicture();
    ASSERT_TRUE(drawing->boardViewButton->isVisible());
    drawing->boardViewButton->click();
    ASSERT_TRUE(drawing->boardView->isVisible());
    EXPECT_EQ(drawing->boardView->windowTitle(), "As the board shows it");
    EXPECT_EQ(drawing->boardView->BoardPicture(),
              pictures::ToQImage(screen::BoardView(Sample(), logo::LogoFormat::Epa1)));
    EXPECT_EQ(drawing->boardView->size(), QSize(306, 288));
    EXPECT_EQ(drawing->NormalPicture(), before);

    // In the zoomed view it follows what the tools draw there, and keeps beside the grown
    // drawing window instead of covering it.
    ed->zoomButton->click();
    EXPECT_FALSE(drawing->boardView->frameGeometry().intersects(drawing->frameGeometry()));
    drawing->move(drawing->pos() + QPoint(30, 20));
    EXPECT_FALSE(drawing->boardView->frameGeometry().intersects(drawing->frameGeometry()));
    drawing->boardView->Refresh();
    EXPECT_EQ(drawing->boardView->BoardPicture().pixel(18, 0) & 0xFFFFFF,
              pictures::QRgbFromRgb(logo::kTextModeColors[1]) & 0xFFFFFF);
    ed->zoomButton->click();
    EXPECT_EQ(drawing->NormalPicture(), before);

    // An EPA 2.0 library shows the palette's colours, 136x126 at twice the size.
    state.epaKind = "2";
    drawing->boardView->Refresh();
    EXPECT_EQ(drawing->boardView->size(), QSize(272, 252));

    drawing->boardViewButton->click();
    EXPECT_FALSE(drawing->boardView->isVisible());
    drawing->boardViewButton->click();
    drawing->hide();
    EXPECT_FALSE(drawing->boardView->isVisible());
}

}  // namespace
