// SPDX-License-Identifier: GPL-3.0-or-later
// The two command panels sliding to the pointer, and the boot-screen preview.
#include "library_fixture.h"
#include "logo/awbm_files.h"

#include <QKeyEvent>

#include "library/float_panel.h"
#include "screen/boot_screen.h"

using namespace librarytest;

TEST(FloatPanel, StepsThreePixelsTopFirstAndStopsWithinTwo) {
    const std::vector<QPoint> steps = library::FloatSteps(QPoint(10, 10), QPoint(17, 11));
    // From 10 to 17 the x distance is 7, then 4, then 1, so two steps of three are made. The y
    // distance of 1 is already within two and y stays at 10.
    EXPECT_EQ(steps, (std::vector<QPoint>{QPoint(13, 10), QPoint(16, 10)}));
    EXPECT_TRUE(library::FloatSteps(QPoint(5, 5), QPoint(7, 3)).empty());
    // The way is 136 left and 144 up. 136 is not a multiple of 3, so the last step cannot land on
    // 400 exactly, hence the tolerance of 2.
    const QPoint end = library::FloatSteps(QPoint(536, 204), QPoint(400, 60)).back();
    EXPECT_LE(std::abs(end.x() - 400), 2);
    EXPECT_LE(std::abs(end.y() - 60), 2);
    // Lifted when list top + y + reach reaches the window's height.
    EXPECT_EQ(library::FloatTarget(QPoint(387, 190), QPoint(10, 50), 150, 132, 390), QPoint(397, 240 - 132));
    EXPECT_EQ(library::FloatTarget(QPoint(387, 190), QPoint(10, 49), 150, 132, 390), QPoint(397, 239));
}

TEST_F(LibraryTest, FolderPanelFloatsOnARightReleaseAndGoesHome) {
    Folder("Alpha");
    auto& w = Open();
    ClickAt(w.folderList, QPoint(20, 10), Qt::RightButton);
    EXPECT_TRUE(w.hideFolderPanelButton->isVisibleTo(&w));
    EXPECT_EQ(w.folderPanel->height(), 132);
    const QPoint target = w.folderList->pos() + QPoint(20, 10);
    EXPECT_LE(std::abs(w.folderPanel->x() - target.x()), 2);
    EXPECT_LE(std::abs(w.folderPanel->y() - target.y()), 2);
    w.hideFolderPanelButton->click();
    EXPECT_EQ(w.folderPanel->pos(), library::kFolderPanelHome);
    EXPECT_EQ(w.folderPanel->height(), 105);
    EXPECT_FALSE(w.hideFolderPanelButton->isVisibleTo(&w));
    // Low in the list the panel opens above the pointer.
    ClickAt(w.folderList, QPoint(20, 170), Qt::RightButton);
    EXPECT_LE(std::abs(w.folderPanel->y() - (190 + 170 - 132)), 2);
}

// Home, the two panels stand apart: the logo panel ends above the folder panel's caption.
TEST_F(LibraryTest, HiddenPanelsGoHomeWhereNeitherCoversTheOther) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    const QPoint logoAt = w.logoList->visualItemRect(LogoItem("a.epa")).center();
    for (int round = 0; round < 2; ++round) {
        ClickAt(w.folderList, QPoint(30, 5), Qt::RightButton);
        Press(w.logoList, logoAt, Qt::RightButton);
        Release(w.logoList, logoAt, Qt::RightButton);
        // Either order of the two "Hide"s.
        (round == 0 ? w.hideLogoPanelButton : w.hideFolderPanelButton)->click();
        (round == 0 ? w.hideFolderPanelButton : w.hideLogoPanelButton)->click();
        EXPECT_EQ(w.logoPanel->pos(), library::kLogoPanelHome);
        EXPECT_EQ(w.folderPanel->pos(), library::kFolderPanelHome);
        EXPECT_LT(w.logoPanel->geometry().bottom(), w.folderPanel->y()) << round;
        const QRect bios(w.acceptIntoBiosButton->mapTo(&w, QPoint(0, 0)), w.acceptIntoBiosButton->size());
        EXPECT_FALSE(bios.intersects(w.folderPanel->geometry())) << round;
    }
}

// A right click on the folder list's empty space floats the panel and keeps the folder and
// its logos; on an entry it selects that folder.
TEST_F(LibraryTest, RightClickOnEmptySpaceKeepsTheFolderSelected) {
    Folder("Alpha");
    Folder("Beta");
    Put("Beta/b.epa", Epa1Bytes(4));
    auto& w = Open();
    Click(w.folderList, FolderItem("Beta"));
    ASSERT_EQ(Logos(), std::vector<std::string>{"b.epa"});
    const QPoint empty(30, w.folderList->height() - 10);
    ASSERT_EQ(w.folderList->itemAt(empty), nullptr);
    ClickAt(w.folderList, empty, Qt::RightButton);
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    EXPECT_EQ(Logos(), std::vector<std::string>{"b.epa"});
    EXPECT_TRUE(w.hideFolderPanelButton->isVisibleTo(&w));
    Click(w.folderList, FolderItem("Alpha"), Qt::RightButton);
    EXPECT_EQ(w.CurrentFolder(), "Alpha");
    EXPECT_TRUE(Logos().empty());
}

TEST_F(LibraryTest, LogoPanelFloatsOnlyWithAFocusedEntry) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    const QPoint at = w.logoList->visualItemRect(LogoItem("a.epa")).center();
    Press(w.logoList, at, Qt::RightButton);
    Release(w.logoList, at, Qt::RightButton);
    EXPECT_TRUE(w.hideLogoPanelButton->isVisibleTo(&w));
    EXPECT_EQ(w.logoPanel->height(), 158 + library::kBiosButtonRoom);
    EXPECT_LE(std::abs(w.logoPanel->x() - (2 + at.x())), 2);
    EXPECT_LE(std::abs(w.logoPanel->y() - (51 + at.y())), 2);
    // Floating over the thumbnail, the panel hides it: black between its frame and buttons.
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixel(w.logoPanel->pos() + QPoint(4, 30)), qRgb(0, 0, 0));
    w.hideLogoPanelButton->click();
    EXPECT_EQ(w.logoPanel->pos(), library::kLogoPanelHome);
    EXPECT_EQ(w.logoPanel->height(), library::kLogoPanelHeight);
    // An empty folder: no entry has the focus, the panel opens where it stands.
    Click(w.folderList, FolderItem("Beta"));
    Press(w.logoList, QPoint(100, 100), Qt::RightButton);
    EXPECT_EQ(w.logoPanel->pos(), library::kLogoPanelHome);
    EXPECT_TRUE(w.hideLogoPanelButton->isVisibleTo(&w));
    EXPECT_EQ(w.logoPanel->height(), 158 + library::kBiosButtonRoom);
}

TEST_F(LibraryTest, PreviewCoversTheScreenWithTheBoardsScreenAndAnyKeyCloses) {
    Folder("Alpha");
    auto& w = Open();
    w.previewButton->click();
    EXPECT_FALSE(preview->isVisible());  // nothing selected since the start
    Put("Alpha/a.epa", Epa1Bytes(4));
    w.FillLogoList("Alpha");
    Click(w.logoList, LogoItem("a.epa"));
    w.previewButton->click();
    ASSERT_TRUE(preview->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(preview->geometry(), QRect(0, 0, screen.width(), screen.height()));
    EXPECT_TRUE(w.isVisible());
    // The EPA 1.0 text screen, the largest whole scale that fits, centred.
    ASSERT_EQ(preview->BootScreen().size(), QSize(720, 400));
    const int s = preview->Scale();
    EXPECT_EQ(s, std::max(1, std::min(screen.width() / 720, screen.height() / 400)));
    const QRect area = preview->ScreenArea();
    EXPECT_EQ(area.size(), QSize(720 * s, 400 * s));
    EXPECT_EQ(area.center(), QRect(0, 0, screen.width(), screen.height()).center());
    // The logo's first cell at text column 60, row 1, in the VGA's red, and its 9th column in
    // the cell's background.
    EXPECT_EQ(preview->BootScreen().pixel(540, 16), qRgb(0xAA, 0, 0));
    EXPECT_EQ(preview->BootScreen().pixel(548, 16), qRgb(0, 0, 0));
    {
        const QImage shot = preview->grab().toImage();
        const QPoint logo = area.topLeft() + QPoint(540, 16) * s;
        EXPECT_EQ(shot.pixel(logo), qRgb(0xAA, 0, 0));
        EXPECT_EQ(shot.pixel(logo + QPoint(s - 1, s - 1)), qRgb(0xAA, 0, 0));
        EXPECT_EQ(shot.pixel(logo + QPoint(8 * s, 0)), qRgb(0, 0, 0));
        if (area.left() > 0) {
            EXPECT_EQ(shot.pixel(area.left() - 1, area.top()), qRgb(0, 0, 0));
        }
        EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() - 1), qRgb(0, 0, 0));
    }
    for (int key : {Qt::Key_Shift, Qt::Key_F13, Qt::Key_A}) {
        w.previewButton->click();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(preview.get(), &press);
        EXPECT_FALSE(preview->isVisible()) << key;
    }
    w.previewButton->click();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(600, 50), QPointF(600, 50), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(preview->screenBox, &click);
    EXPECT_FALSE(preview->isVisible());
}

// A logo of another size and palette: the list shows it whole, the boot screen as the board
// draws it (at 480,16 of the 640x480 screen, its palette the screen's); the logo it hands on
// stays 136x126.
TEST_F(LibraryTest, PreviewShowsAnAwbmPictureAsTheBoardDrawsIt) {
    Folder("Alpha");
    const testsupport::Bytes grey = awbmfiles::Planar(160, 140, awbmfiles::GreyPalette());
    Put("Alpha/big.lay", std::string(grey.begin(), grey.end()));
    reg.SetValue("Software\\QTR", "epa", "2");
    auto& w = Open();
    w.FillLogoList("Alpha");
    Click(w.logoList, LogoItem("big.lay"));
    EXPECT_EQ(w.PreviewPicture().size(), QSize(136, 126));
    w.previewButton->click();
    ASSERT_TRUE(preview->isVisible());
    const screen::BootScreen expected = *screen::RenderLogoFile(grey.data(), grey.size(), screen::CommonRules()).screen;
    EXPECT_EQ(preview->BootScreen(), pictures::ToQImage(expected.picture));
    EXPECT_EQ(expected.logo.width, 160);
    EXPECT_EQ(expected.logo.height, 140);
}

// The read-out BIOS image's board rules: this board draws its EPA 1.0 logo from text row 0.
TEST_F(LibraryTest, PreviewTakesTheRulesOfTheReadOutImage) {
    const std::filesystem::path board =
        std::filesystem::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware" / "award" / "p65up5_ND6I0218.AWD";
    if (!std::filesystem::exists(board)) GTEST_SKIP() << "no test firmware at " << board.string() << ": skipped";
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    w.FillLogoList("Alpha");
    Click(w.logoList, LogoItem("a.epa"));
    w.previewButton->click();
    EXPECT_EQ(preview->BootScreen().pixel(540, 16), qRgb(0xAA, 0, 0));
    EXPECT_EQ(preview->BootScreen().pixel(540, 0), qRgb(0, 0, 0));
    preview->hide();
    const testsupport::Bytes image = testsupport::ReadBytes(board.string());
    prog.Write("dos/bios.bin", std::string(image.begin(), image.end()));
    w.previewButton->click();
    EXPECT_EQ(preview->BootScreen().pixel(540, 0), qRgb(0xAA, 0, 0));
}

