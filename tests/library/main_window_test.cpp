// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame: start, language texts, settings, top buttons.
#include "library/main_table.h"
#include "library_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <cmath>

#include "desktop/paths.h"
#include "desktop/process.h"
#include "look/flat_controls.h"

using namespace librarytest;

// The expectations cover the window's place, its cut-out shape and the settings as they stand
// before any test changes them: the two labels show readable names, while state holds the raw
// values they are made from, so "EPA 1.0" stands for epaKind "1".
TEST_F(LibraryTest, StartsCentredShapedWithTheSettingsShown) {
    Folder("Alpha");
    auto& w = Open();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(w.size(), QSize(632, 390));
    // Halves of the expected 632 by 390 size are taken off the screen's middle, in whole pixels:
    // an 800 by 600 screen gives (84, 105).
    EXPECT_EQ(w.pos(), QPoint(screen.width() / 2 - 316, screen.height() / 2 - 195));
    EXPECT_EQ(w.Caption(), "               Quintrel");
    // All the probes lie on row 5, above the body of the window, where only the tabs belong to the
    // region.
    const QRegion region = w.WindowRegion();
    EXPECT_TRUE(region.contains(QPoint(100, 5)));   // left tab
    EXPECT_TRUE(region.contains(QPoint(400, 5)));   // right tab
    EXPECT_FALSE(region.contains(QPoint(10, 5)));   // cut-away corner
    EXPECT_FALSE(region.contains(QPoint(270, 5)));  // between the tabs
    EXPECT_FALSE(region.contains(QPoint(620, 5)));
    EXPECT_EQ(w.biosLabel->text(), "Award");
    EXPECT_EQ(w.logoFormatLabel->text(), "EPA 1.0");
    EXPECT_EQ(state.biosKind, "Award");
    EXPECT_EQ(state.epaKind, "1");
}

TEST_F(LibraryTest, LanguageTableReplacesCaptionsExceptForPolish) {
    struct Case {
        std::string lang;
        std::string biosType, deleteCaption, hideCaption, newName, folder;
    };
    const std::vector<Case> cases = {
        {"eng", "BIOS type:", "Delete", "Hide", "New", "Folder:"},
        {"pl", "Typ biosu:", "Usuń", "Schowaj", "Nowy", "Katalog:"},
        {"rus", "Тип BIOS:", "Удалить", "Скрыть", "Новая", "Папка:"},
        {"xx", "", "", "", "", ""},  // no table: empty captions
    };
    // A Polish table that differs from the built-in texts shows it is not read for "pl".
    prog.Write("lang/qtr.pl.lang", "WRONG\nWRONG\n");
    for (const Case& c : cases) {
        // The language is set before the window is built, and each case gets a window of its own,
        // so no text is left over from the case before.
        state.langCode = c.lang;
        library::MainWindow w(program);
        w.Create();
        EXPECT_EQ(w.biosTypeCaption->text().toStdString(), c.biosType) << c.lang;
        EXPECT_EQ(w.deleteFolderButton->text().toStdString(), c.deleteCaption) << c.lang;
        EXPECT_EQ(w.deleteLogoButton->text().toStdString(), c.deleteCaption) << c.lang;
        EXPECT_EQ(w.hideLogoPanelButton->text().toStdString(), c.hideCaption) << c.lang;
        EXPECT_EQ(w.newFolderEdit->text().toStdString(), c.newName) << c.lang;
        EXPECT_EQ(w.folderPanel->title().toStdString(), c.folder) << c.lang;
        // These three texts are the same in every case, even for "xx", which has no table, so they
        // do not come from one.
        EXPECT_EQ(w.logoPanel->title(), "Logo");
        EXPECT_EQ(w.aboutButton->text(), "Info");
        EXPECT_EQ(w.homePageButton->text(), "WWW");
    }
}

TEST_F(LibraryTest, OutlineIsSeenAlongTheWholeShape) {
    library::MainWindow w(program);
    w.Create();
    const QImage& background = w.background->Picture();
    const QRegion region = w.WindowRegion();
    // The region is asked first for two reasons: red outside it would be cut away and not seen,
    // and a point off the picture, such as x -1, must not reach pixel().
    auto lit = [&](int x, int y) { return region.contains(QPoint(x, y)) && background.pixel(x, y) == qRgb(255, 0, 0); };
    // Each slanted side of the two tabs shows in every row, inside the region.
    for (const int from : {35, 222, 304, 595}) {
        // The side may lie anywhere in an 18 pixel wide strip, x 33 to 50 for the side from 35, so
        // its slant is not pinned down; what counts is that no row is without red.
        for (int y = 0; y <= 14; ++y) {
            bool seen = false;
            for (int x = from - 2; x <= from + 15; ++x) seen = seen || lit(x, y);
            EXPECT_TRUE(seen) << "side from x " << from << ", row " << y;
        }
    }
    for (const QPoint at : {QPoint(100, 0), QPoint(400, 0), QPoint(20, 14), QPoint(270, 14), QPoint(620, 14),
                            QPoint(0, 200), QPoint(631, 200), QPoint(300, 389)}) {
        // The line may be one pixel off the given point. At row 200 the points lie on the upright
        // sides, so the step goes across; elsewhere it goes up and down. For (300, 389) that tries
        // rows 388, 389 and 390.
        bool seen = false;
        for (int d = -1; d <= 1; ++d)
            seen = seen || lit(at.x() + (at.y() == 200 ? d : 0), at.y() + (at.y() == 200 ? 0 : d));
        EXPECT_TRUE(seen) << at.x() << "," << at.y();
    }
}

TEST_F(LibraryTest, ShippedCaptionsFitTheirControlsInEveryLanguage) {
    for (const char* lang : {"pl", "eng", "rus", "bra"}) {
        state.langCode = lang;
        library::MainWindow w(program);
        w.Create();
        // The buttons are found by type, so one added to the window later is measured without a
        // change here.
        for (look::FlatButton* b : w.findChildren<look::FlatButton*>()) {
            // A word-wrapped caption must fit in its lines, every word within the width.
            const QRect room(0, 0, b->width() - 4, b->WordWrap() ? b->height() - 2 : 1000);
            // Wrapping breaks only between words, so one word wider than the room makes the
            // rectangle wider than asked for, and the width check catches it.
            const QRect used =
                b->fontMetrics().boundingRect(room, b->WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine, b->text());
            EXPECT_LE(used.width(), room.width())
                << lang << " " << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
            EXPECT_LE(used.height(), room.height()) << lang << " " << b->objectName().toStdString();
            EXPECT_EQ(b->Colors().colorFocused, QColor(Qt::black));
            EXPECT_EQ(b->Colors().colorDown, QColor(Qt::black));
        }
        // The end of the text is measured, not that of the label, whose own width may be larger
        // than its text.
        auto right = [](look::Label* l) { return l->x() + l->fontMetrics().horizontalAdvance(l->text()); };
        // The comparison is strict: a caption ending at 70 needs its value label to start at 71 or
        // later.
        EXPECT_LT(right(w.biosTypeCaption), w.biosLabel->x()) << lang;
        EXPECT_LT(right(w.logoFormatCaption), w.logoFormatLabel->x()) << lang;
        EXPECT_LT(right(w.newFolderCaption), w.width()) << lang;
        EXPECT_LT(right(w.newFolderNameCaption), w.width()) << lang;
        // The title needs 12 pixels beyond its own text, so that it does not run to the ends of
        // the frame.
        for (look::GroupBox* box : {w.folderPanel, w.logoPanel})
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 12, box->width()) << lang;
    }
}

TEST_F(LibraryTest, ShippedTablesHaveTheirShortLines) {
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        const std::string text = ReadAll(std::string(QUINTREL_SOURCE_DIR) + "/dist/lang/qtr." + lang + ".lang");
        int lines = 0;
        std::size_t start = 0;
        // Only lines ended by a newline are counted. "BIOS type:" at the start puts nl at 10, a
        // length of 10, and the next line starts at 11. Lengths are in bytes, so a letter stored
        // in two bytes counts twice towards the 49.
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1, ++lines) {
            EXPECT_LE(nl - start, 49u) << lang << " line " << lines + 1;
            // The count starts from 0, so it is the third line that may be empty.
            if (lines != 2) {
                EXPECT_GT(nl - start, 0u) << lang << " line " << lines + 1;
            }
        }
        EXPECT_EQ(lines, library::kMainTableLines) << lang;
        // This holds only if the last line also ends in a newline; text after the last one would
        // leave start short of the size.
        EXPECT_EQ(start, text.size()) << lang;
    }
}

TEST_F(LibraryTest, FormShowEndsTheProgramOnlyForUnknownEpaWithoutLowerCaseAward) {
    struct Case {
        const char* bios;
        bool ends;
    };
    // The comparison with "award" minds the case: "Award" and an empty value both end the program,
    // and only the lower-case spelling keeps the window open.
    for (const Case& c : {Case{"Award", true}, Case{"award", false}, Case{"", true}}) {
        reg.SetValue("Software\\QTR", "epa", "nieznane");
        reg.SetValue("Software\\QTR", "bios", c.bios);
        library::MainWindow w(program);
        w.Create();
        w.show();
        // Events queued by show() are run before visibility is read, so an ending that was only
        // posted would count too.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !c.ends) << c.bios;
        w.hide();
    }
}

TEST_F(LibraryTest, MissingSettingsKeyLeavesEmptyTextsAndEmptyLists) {
    // The file keeps its header but no keys at all, so each setting is read as missing.
    reg.Write("REGEDIT4\n\n");
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(state.biosKind, "");
    EXPECT_EQ(state.epaKind, "");
    EXPECT_EQ(w.biosLabel->text(), "");
    // The folder list does not depend on the settings. The logo list does: a.epa is on disk, yet
    // it is not listed while the EPA kind is empty.
    EXPECT_EQ(Folders(), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(Logos().empty());
}

TEST_F(LibraryTest, HelpAndHomePageOpenTheLocalHelpPage) {
    std::vector<std::string> opened;
    // The handler takes the place of the desktop and notes what it is asked to open, in order.
    desktop::SetOpenWithDesktopHandler([&](const std::string& what) {
        opened.push_back(what);
        return true;
    });
    struct Case {
        const char* lang;
        const char* page;
    };
    // Only "pl" has a page of its own here; the other languages get the English one.
    for (const Case& c : {Case{"eng", "indexeng.html"}, Case{"pl", "indexpl.html"}, Case{"rus", "indexeng.html"},
                          Case{"bra", "indexeng.html"}}) {
        opened.clear();
        state.langCode = c.lang;
        library::MainWindow w(program);
        w.Create();
        w.helpButton->click();
        w.homePageButton->click();
        ASSERT_EQ(opened.size(), 2u);
        // The page name is added straight to the folder, so ProgramFolder() has to end in a
        // separator.
        const std::string expected =
            QUrl::fromLocalFile(QString::fromStdString(desktop::ProgramFolder() + c.page)).toString().toStdString();
        EXPECT_EQ(opened[0], expected);
        EXPECT_EQ(opened[1], expected);
        EXPECT_EQ(expected.rfind("file:///", 0), 0u);
    }
    // F1 in the main window: the page at the main window's part.
    opened.clear();
    state.langCode = "pl";
    auto& w = Open();
    w.activateWindow();
    // Qt is told directly that this window is active, so the key press does not depend on the
    // window manager granting the focus.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    // The "#okno" is added after the URL has been made into text; given to fromLocalFile() it
    // would be taken as part of the file name and its # escaped.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(desktop::ProgramFolder() + "indexpl.html"))
                                 .toString()
                                 .toStdString() +
                             "#okno");
    // The handler refers to the local list of opened pages, so it is taken out before that list
    // goes away.
    desktop::SetOpenWithDesktopHandler({});
}

TEST_F(LibraryTest, TopButtonsReachTheEditorAboutAndUninstaller) {
    Folder("Alpha");
    // Plain widgets are enough, as the window reaches both through links and only their being
    // shown is checked.
    QWidget about, uninstaller;
    links.about = &about;
    links.uninstaller = &uninstaller;
    auto& w = Open();
    w.editorButton->click();
    EXPECT_EQ(editor.showEditor, 1);
    // The editor is shown without a picture being handed over, unlike with the edit button.
    EXPECT_TRUE(editor.edited.empty());
    w.aboutButton->click();
    EXPECT_TRUE(about.isVisible());
    w.uninstallButton->click();
    EXPECT_TRUE(uninstaller.isVisible());
    EXPECT_EQ(links.logoLibrary, &w);
}

// The program does not end while the editor holds changes the user has not let go.
TEST_F(LibraryTest, ClosingAsksTheEditorFirst) {
    Folder("Alpha");
    auto& w = Open();
    editor.mayEnd = false;
    w.closeButton->click();
    EXPECT_TRUE(w.isVisible());
    w.close();  // the window manager's close
    EXPECT_TRUE(w.isVisible());
    // The editor is asked once for each attempt, whether it comes from the button or from close().
    EXPECT_EQ(editor.asked, 2);
    editor.mayEnd = true;
    w.closeButton->click();
    EXPECT_FALSE(w.isVisible());
}

// A logo the editor saved into the listed folder is selected by name, and becomes the logo
// the library's commands act on.
TEST_F(LibraryTest, SelectLogoEntryMakesTheNamedLogoTheSelectedOne) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/b.epa", Epa1Bytes(2));
    auto& w = Open();
    ASSERT_EQ(state.selectedLogoFile, "a.epa");
    w.SelectLogoEntry("b.epa");
    EXPECT_EQ(w.logoList->currentItem()->text().toStdString(), "b.epa");
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
    // A name that is not in the list leaves the selection as it was.
    w.SelectLogoEntry("missing.epa");
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
}

TEST_F(LibraryTest, EditHandsTheEditorACopyOfThePreviewPicture) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    w.editLogoButton->click();
    ASSERT_EQ(editor.edited.size(), 1u);
    EXPECT_EQ(editor.edited[0].size(), QSize(136, 126));
    EXPECT_EQ(editor.edited[0].pixel(0, 0), Code(4));
    // Row 60 lies in the white band of the test logo, so the two pixels show that both the ground
    // colour and the band came over.
    EXPECT_EQ(editor.edited[0].pixel(0, 60), Code(15));
    // This list runs alongside edited; an EPA 1.0 logo leaves its entry empty.
    EXPECT_FALSE(editor.ownPalettes[0]);
}

// A logo in a palette of its own goes over with its file's codes and palette, for the editor
// to keep; the preview's picture in its colours comes too.
TEST_F(LibraryTest, EditHandsTheEditorAnOwnPaletteLogosCodesAndPalette) {
    reg.SetValue("Software\\QTR", "epa", "2");
    Folder("Alpha");
    logo::Picture picture(logo::CodeToColor(3));
    // One pixel of another code makes a shifted or mirrored copy show up.
    picture.Set(5, 7, logo::CodeToColor(12));
    logo::Epa2Palette palette = logo::kCodeColors;
    // The changed entry is the one that fills the picture, so the palette differs from the
    // standard one and pixel (0, 0) shows it.
    palette[3] = logo::AwbmLevelsToRgb(40, 20, 10);
    const std::vector<std::uint8_t> file = logo::EncodeEpa2(picture, palette);
    Put("Alpha/own.lay", Bytes(file));
    auto& w = Open();
    ASSERT_EQ(state.selectedLogoFile, "own.lay");
    w.editLogoButton->click();
    ASSERT_EQ(editor.ownPalettes.size(), 1u);
    ASSERT_TRUE(editor.ownPalettes[0]);
    EXPECT_EQ(editor.ownPalettes[0]->palette, palette);
    EXPECT_EQ(editor.ownPalettes[0]->codes, logo::ToCodes(picture));
    EXPECT_EQ(editor.edited[0].pixel(0, 0),
              qRgb(logo::Red(palette[3]), logo::Green(palette[3]), logo::Blue(palette[3])));
}

TEST_F(LibraryTest, StarterLibraryHasLogosOfBothKindsInEveryFolder) {
    // The shipped logos are copied into the test's own program folder, and the window works on the
    // copy.
    std::filesystem::copy(std::string(QUINTREL_SOURCE_DIR) + "/dist/logoepa", prog.File("logoepa"),
                          std::filesystem::copy_options::recursive);
    for (const char* epa : {"1", "2"}) {
        reg.SetValue("Software\\QTR", "epa", epa);
        auto& w = Open();
        ASSERT_GE(Folders().size(), 2u);
        for (const std::string& folder : Folders()) {
            w.SelectFolderEntry(folder);
            w.FillLogoList(folder);
            EXPECT_GE(Logos().size(), 2u) << folder << " epa " << epa;
            // Images of different sizes always compare as unequal, so the black one has the logos'
            // size; otherwise the check would prove nothing.
            QImage black(136, 126, QImage::Format_RGB32);
            black.fill(Qt::black);
            for (const QImage& thumb : w.Thumbnails()) EXPECT_NE(thumb, black) << folder;
        }
    }
    EXPECT_FALSE(QImage(QString::fromStdString(Lib("default.bmp")), "BMP").isNull());
}

// The relative luminance of a colour (sRGB), for the contrast of two colours (1 to 21).
static double Luminance(QRgb c) {
    // Values up to 10 take the straight part of the curve, the rest the power: 255 gives 1, while
    // 128 gives only about 0.22.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
static double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The order of the colours does not matter, and the 0.05 keeps black from dividing by zero.
    // White on black gives 1.05 / 0.05 = 21, pure red on black about 5.3, pure blue on black about
    // 2.4, which counts as faint below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The starter logos that carry the program's name keep their text readable: nearly every
// edge between two colours side by side (a text's strokes against what lies behind) has a
// contrast of at least 3, the least for large text.
TEST_F(LibraryTest, StarterLogosWithTextKeepItReadable) {
    std::filesystem::copy(std::string(QUINTREL_SOURCE_DIR) + "/dist/logoepa", prog.File("logoepa"),
                          std::filesystem::copy_options::recursive);
    struct Case {
        const char* epa;
        const char* name;
    };
    for (const Case& c : {Case{"1", "quintrel.epa"}, Case{"2", "quintrel.lay"}}) {
        reg.SetValue("Software\\QTR", "epa", c.epa);
        auto& w = Open();
        w.SelectFolderEntry("Classic");
        w.FillLogoList("Classic");
        ASSERT_NE(LogoItem(c.name), nullptr) << c.name;
        // The item's user data is the index of its picture among the thumbnails.
        const QImage& logo = w.Thumbnails()[static_cast<std::size_t>(LogoItem(c.name)->data(Qt::UserRole).toInt())];
        int edges = 0, faint = 0;
        for (int y = 0; y < logo.height(); ++y) {
            // Each pixel is compared with its left neighbour, hence the start at 1; edges between
            // rows are not counted.
            for (int x = 1; x < logo.width(); ++x) {
                const QRgb a = logo.pixel(x - 1, y), b = logo.pixel(x, y);
                if (a == b) continue;
                ++edges;
                faint += Contrast(a, b) < 3.0;
            }
        }
        // Without this a blank logo would pass, as 0 faint of 0 edges meets the next check.
        ASSERT_GT(edges, 200) << c.name;
        // At most one edge in 50 may be faint, reckoned in whole numbers: 300 edges allow 6.
        EXPECT_LE(faint * 50, edges) << c.name << ": " << faint << " of " << edges << " edges are faint";
    }
}
