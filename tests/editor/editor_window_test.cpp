// SPDX-License-Identifier: GPL-3.0-or-later
// The editor and drawing windows on the offscreen platform: the controls are clicked, the
// dialogs answered through their seam and the message window closed by the test.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include <sys/stat.h>

#include "desktop/paths.h"
#include "desktop/process.h"
#include "editor/board_view_popup.h"
#include "editor/drawing_window.h"
#include "editor/editing_table.h"
#include "editor/editor_window.h"
#include "editor/tools.h"
#include "editor/window_placement.h"
#include "fit/fit.h"
#include "logo/awbm_files.h"
#include "logo/colors.h"
#include "logo/editor_table.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "look/application.h"
#include "look/choice_box.h"
#include "look/color_grid.h"
#include "look/dialogs.h"
#include "look/flat_controls.h"
#include "look/image_box.h"
#include "pictures/bmp.h"
#include "pictures/picture_image.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/safety_table.h"
#include "support/bmp_file.h"
#include "support/files.h"
#include "support/joined_window.h"
#include "support/message_answerer.h"
#include "support/temp_env.h"

namespace {

using editor::IndexToColor;
using logo::kEditorTableLines;
using logo::kLineChangedToFit;
using logo::kLineColors;
using logo::kLineEpa1Refused;
using logo::kLineHeight;
using logo::kLineMainWindow;
using logo::kLineNew;
using logo::kLineNewIn;
using logo::kLineOpen;
using logo::kLineSave;
using logo::kLineSaveAs;
using logo::kLineSize;
using logo::kLineTooLarge;
using logo::kLineTooManyBits;
using logo::kLineType;
using logo::kLineUnknownKind;
using logo::kLineWidth;
using logo::kLineWriteFailed;

using testsupport::ReadAll;
using testsupport::WriteBytes;

constexpr const char* kOpenFilter =
    "Pictures|*.epa;*.lay;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.webp;*.tif;*.tiff;*.ppm;*.pgm;*.xpm|All files|*";

// A BMP of 1, 4 or 8 bits per pixel; index(x, y) gives each pixel's palette entry, the
// palette is the 16 grid colours (repeated up to 256 entries). sizeField goes to offset 2.
std::string MakeBmp(int w, int h, int bpp, const std::function<int(int, int)>& index, int sizeField = -1) {
    // IndexToColor gives an opaque QRgb; the mask drops its alpha byte so that only the three
    // colour bytes reach the palette. Entry 17 of an 8-bit file repeats entry 1.
    const testsupport::Bytes bytes = testsupport::BmpFile(
        {.width = w, .height = h, .bitsPerPixel = bpp, .sizeField = sizeField},
        [](int i) { return static_cast<std::uint32_t>(IndexToColor(i % 16) & 0xFFFFFFu); },
        testsupport::BmpRows(w, h, bpp, index));
    return std::string(bytes.begin(), bytes.end());
}

logo::Picture Stripes() {
    // Two colours per cell, the darker one a dark code: writable as EPA 1.0.
    logo::Picture p(logo::kWhite);
    // The colour depends on the 8-pixel column, so a cell holds white and one code of 0 to 7. For
    // example x = 17 lies in column 2 and takes code 2 wherever (x + y) % 3 is 0.
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if ((x + y) % 3 == 0) p.Set(x, y, logo::CodeToColor((x / 8) % 8));
    return p;
}

struct LibraryStub : shell::LibraryEntry {
    std::vector<std::string> calls;
    void FillFolderList() override { calls.push_back("FillFolderList"); }
    void SelectFolderEntry(const std::string& caption) override { calls.push_back("Select " + caption); }
    std::string CurrentFolder() override {
        calls.push_back("CurrentFolder");
        return "current";
    }
    void FillLogoList(const std::string& folder) override { calls.push_back("FillLogoList " + folder); }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    void SelectLogoEntry(const std::string& name) override { calls.push_back("SelectLogo " + name); }
};

struct DialogCall {
    look::DialogKind kind;
    std::string filter;
    std::string fileName;
};

// Drops a file manager's list of files on `target`.
bool Drop(QWidget* target, const std::vector<std::string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt delivers no drop to a widget that refused the drag, so the helper stops here as well.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        state.langCode = "eng";
        Make();
        look::SetChoiceAnswerer([this](const std::string& text, const std::vector<std::string>& buttons) {
            questions.push_back(text);
            questionButtons = buttons;
            return choice;
        });
    }
    void TearDown() override {
        look::SetChoiceAnswerer({});
        look::SetDialogAnswerer({});
        desktop::SetOpenWithDesktopHandler({});
        app.reset();
        QGuiApplication::processEvents();
    }

    void Make() {
        app = std::make_unique<look::Application>();
        app->CreateForm(new look::Form);  // stands in for the main window
        ed = testsupport::MakeJoined<editor::EditorWindow>(*app, program);
        drawing = testsupport::MakeJoined<editor::DrawingWindow>(*app, program);
        messageWindow = testsupport::MakeJoined<shell::MessageWindow>(*app, program);
    }

    // The dialogs answer `path` (nullopt: Cancel) and record what they were asked.
    void AnswerDialogs(std::optional<std::string> path) {
        look::SetDialogAnswerer(
            [this, path](look::DialogKind kind, const std::string& filter, const std::string& fileName) {
                dialogs.push_back({kind, filter, fileName});
                return path;
            });
    }

    std::string Line(int n) const { return ed->Lines()[static_cast<std::size_t>(n - 1)]; }
    std::string Editing(int n) const { return ed->EditingLines()[static_cast<std::size_t>(n - 1)]; }
    // The refusal of Save as EPA 1.0 with n broken cells.
    std::string Refused(int n) const {
        std::string text = Editing(editor::kLineSaveRefused);
        return text.replace(text.find("%1"), 2, std::to_string(n));
    }
    std::string Message(int n) const { return messageWindow->Messages()[static_cast<std::size_t>(n)]; }
    std::string Caption(const look::Label* label) const { return label->Caption().toStdString(); }

    void Open(const std::string& path) {
        AnswerDialogs(path);
        ed->openButton->click();
    }
    void SaveAs(look::FlatRadioButton* format, const std::string& path) {
        format->click();
        AnswerDialogs(path);
        ed->saveAsButton->click();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = drawing->zoomedPictureBox;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, {});
        QApplication::sendEvent(target, &event);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, button);
        Mouse(QEvent::MouseButtonRelease, at, button);
    }

    testsupport::TempProgramFolder folder;
    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    testsupport::MessageAnswerer answers;
    std::unique_ptr<look::Application> app;
    editor::EditorWindow* ed = nullptr;
    editor::DrawingWindow* drawing = nullptr;
    shell::MessageWindow* messageWindow = nullptr;
    std::vector<DialogCall> dialogs;
    std::vector<std::string> questions;  // "Save changes?" as asked
    std::vector<std::string> questionButtons;
    int choice = 2;  // the answer: 0 Save, 1 Discard, 2 Cancel
};

TEST_F(EditorWindows, StartLooksAsDesigned) {
    EXPECT_EQ(links.editor, ed);
    EXPECT_EQ(links.formatSink, static_cast<logo::FormatSink*>(ed));
    EXPECT_EQ(ed->Drawing(), drawing);
    EXPECT_EQ(drawing->Editor(), ed);

    EXPECT_EQ(ed->Caption().toStdString(), "             Epa editor");
    EXPECT_EQ(ed->pos(), QPoint(408, 56));
    EXPECT_EQ(ed->size(), QSize(352, 262));
    const std::vector<QPoint> region = {{0, 14},  {13, 14},  {26, 0},   {125, 0},   {138, 14},  {246, 14},  {261, 0},
                                        {328, 0}, {341, 14}, {352, 14}, {352, 262}, {213, 262}, {213, 130}, {0, 130}};
    EXPECT_EQ(ed->RegionPolygon(), region);
    EXPECT_EQ(ed->GetMoveMode(), look::MoveMode::HitTest);

    EXPECT_EQ(ed->newButton->Caption().toStdString(), "New");
    EXPECT_EQ(ed->openButton->Caption().toStdString(), "Open");
    EXPECT_EQ(ed->saveAsButton->Caption().toStdString(), "Save as...");
    EXPECT_EQ(ed->newInButton->Caption().toStdString(), Line(kLineNewIn));
    EXPECT_EQ(Caption(ed->colorsLabel), "Number of Colors : ");
    EXPECT_EQ(Caption(ed->typeLabel), Line(kLineType));
    EXPECT_EQ(Caption(ed->propertiesHeading), "File Properties");
    EXPECT_EQ(ed->saveButton->geometry(), QRect(8, 50, 70, 18));
    EXPECT_EQ(ed->epa2FormatButton->geometry(), QRect(101, 53, 92, 17));
    EXPECT_EQ(ed->toolPanel->geometry(), QRect(224, 21, 117, 233));
    EXPECT_EQ(ed->zoomButton->geometry(), QRect(49, 107, 25, 25));
    EXPECT_EQ(ed->closeButton->geometry(), QRect(305, 3, 20, 16));
    // The brush holder 3 pixels up, the heading 9 down: "4x4" no longer covers the heading.
    EXPECT_EQ(ed->brush1x1Button->mapTo(ed->toolPanel, QPoint(0, 0)), QPoint(5, 72));
    EXPECT_EQ(ed->brush4x4Button->mapTo(ed->toolPanel, QPoint(0, 0)), QPoint(5, 120));
    EXPECT_EQ(ed->propertiesHeading->pos(), QPoint(4, 134));
    EXPECT_EQ(ed->colorsLabel->pos(), QPoint(7, 213));

    EXPECT_FALSE(ed->saveButton->Enabled());  // no picture yet
    EXPECT_FALSE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->floodFillButton->Enabled());
    EXPECT_TRUE(ed->epa1FormatButton->Checked());
    EXPECT_TRUE(ed->brush1x1Button->Checked());
    EXPECT_EQ(ed->colorGrid->ForegroundIndex(), 0);

    EXPECT_EQ(drawing->Caption().toStdString(), "rysunek");
    EXPECT_EQ(drawing->pos(), QPoint(200, 100));
    EXPECT_EQ(drawing->size(), QSize(154, 130));
    // The strip on the left holds close, minimise and the board view's toggle.
    const std::vector<QPoint> small = {{0, 0}, {154, 0}, {154, 130}, {14, 130}, {14, 79}, {0, 65}};
    EXPECT_EQ(drawing->RegionPolygon(), small);
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_FALSE(drawing->isVisible());
    EXPECT_EQ(drawing->normalPictureBox->geometry(), QRect(16, 2, 136, 126));
    EXPECT_EQ(drawing->zoomedPictureBox->geometry(), QRect(16, 2, 408, 378));
    EXPECT_EQ(drawing->minimiseButton->geometry(), QRect(2, 24, 12, 16));
}

TEST_F(EditorWindows, MissingTableGivesEmptyTexts) {
    app.reset();
    state.langCode = "xx";
    Make();
    EXPECT_EQ(ed->newButton->Caption(), QString());
    EXPECT_EQ(Caption(ed->colorsLabel), "");
    EXPECT_EQ(ed->EditorLine(kLineUnknownKind), "");
}

TEST_F(EditorWindows, TablesOfAllLanguagesHaveTheirLines) {
    for (const char* code : {"eng", "pl", "rus", "bra"}) {
        app.reset();
        state.langCode = code;
        Make();
        for (int n :
             {kLineNew, kLineOpen, kLineSave, kLineMainWindow, kLineSaveAs, kLineNewIn, kLineHeight, kLineTooManyBits,
              kLineTooLarge, kLineEpa1Refused, kLineUnknownKind, kLineWriteFailed, kLineChangedToFit})
            EXPECT_FALSE(ed->EditorLine(n).empty()) << code << n;
        for (int n = kLineChangedToFit + 1; n <= kEditorTableLines; ++n) EXPECT_EQ(ed->EditorLine(n), "") << code << n;
    }
}

TEST_F(EditorWindows, ZoomKeepsThePictureAndSwitchesViews) {
    ed->newButton->click();
    EXPECT_TRUE(drawing->isVisible());
    ASSERT_EQ(drawing->NormalPicture().size(), QSize(136, 126));
    EXPECT_EQ(drawing->NormalPicture().pixel(77, 88), 0xFFFFFFFFu);
    drawing->SetNormalPicture(pictures::ToQImage(Stripes()));
    const QImage before = drawing->NormalPicture();

    ed->zoomButton->click();
    EXPECT_FALSE(ed->ZoomUntouched());
    EXPECT_TRUE(drawing->Zoomed());
    EXPECT_EQ(drawing->size(), QSize(426, 382));
    EXPECT_EQ(drawing->RegionPolygon().at(2), QPoint(426, 382));
    EXPECT_TRUE(drawing->zoomedPictureBox->isVisible());
    EXPECT_FALSE(drawing->normalPictureBox->isVisible());

    // The grid lies over the zoomed view: seen on the window, in no picture.
    const QImage zoomed = drawing->ZoomedPicture();
    ed->cellGridButton->click();
    EXPECT_TRUE(drawing->CellGridShown());
    EXPECT_EQ(drawing->ZoomedPicture(), zoomed);
    EXPECT_EQ(drawing->grab().toImage().pixel(16 + 24, 2 + 10), editor::kTeal);
    EXPECT_EQ(drawing->grab().toImage().pixel(16 + 25, 2 + 10), zoomed.pixel(25, 10));
    EXPECT_TRUE(ed->floodFillButton->Enabled());

    ed->zoomButton->click();
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_EQ(drawing->size(), QSize(154, 130));
    EXPECT_TRUE(ed->floodFillButton->Enabled());
    EXPECT_EQ(drawing->NormalPicture(), before);

    // Off again: the zoomed view shows the picture alone.
    ed->cellGridButton->click();
    ed->zoomButton->click();
    EXPECT_FALSE(drawing->CellGridShown());
    EXPECT_EQ(drawing->grab().toImage().pixel(16 + 24, 2 + 10), drawing->ZoomedPicture().pixel(24, 10));
}

// What a tool draws reaches the picture at once: building the zoomed view again keeps it.
TEST_F(EditorWindows, ZoomInAgainKeepsWhatWasDrawn) {
    ed->newButton->click();
    ed->zoomButton->click();
    ed->pencilButton->click();
    Click({30, 30});
    EXPECT_EQ(drawing->NormalPicture().pixel(10, 10), 0xFF000000u);
    drawing->ZoomIn();  // as the EPA 1.0 writer does
    EXPECT_EQ(drawing->ZoomedPicture().pixel(30, 30), 0xFF000000u);
}

TEST_F(EditorWindows, PencilSnapsDrawsWithEveryButtonAndStrokes) {
    ed->newButton->click();
    ed->zoomButton->click();
    ed->colorGrid->SetForegroundIndex(9);  // red
    Click({5, 5});                         // no tool yet: nothing
    EXPECT_EQ(drawing->ZoomedPicture().pixel(6, 6), 0xFFFFFFFFu);

    ed->pencilButton->click();
    Click({5, 4}, Qt::RightButton);  // fills from (6, 3)
    const QImage& z = drawing->ZoomedPicture();
    EXPECT_EQ(z.pixel(6, 3), IndexToColor(9));
    EXPECT_EQ(z.pixel(8, 5), IndexToColor(9));
    EXPECT_EQ(z.pixel(5, 3), 0xFFFFFFFFu);
    EXPECT_EQ(z.pixel(9, 3), 0xFFFFFFFFu);

    ed->brush3x3Button->click();
    EXPECT_EQ(drawing->BrushSize(), 12);
    Mouse(QEvent::MouseButtonPress, {60, 60});
    EXPECT_TRUE(drawing->Stroking());
    Mouse(QEvent::MouseMove, {120, 60});
    Mouse(QEvent::MouseMove, {500, 500});  // outside: joined up to the picture's edge
    Mouse(QEvent::MouseButtonRelease, {120, 60});
    EXPECT_FALSE(drawing->Stroking());
    Mouse(QEvent::MouseMove, {200, 200});  // no stroke any more
    EXPECT_EQ(drawing->ZoomedPicture().pixel(200, 200), 0xFFFFFFFFu);

    ed->zoomButton->click();
    const QImage& n = drawing->NormalPicture();
    EXPECT_EQ(n.pixel(2, 1), IndexToColor(9));
    for (int y = 20; y < 24; ++y)
        for (int x = 20; x < 24; ++x) EXPECT_EQ(n.pixel(x, y), IndexToColor(9));
    EXPECT_EQ(n.pixel(24, 20), IndexToColor(9));  // the squares are joined
    EXPECT_EQ(n.pixel(40, 20), IndexToColor(9));
    EXPECT_EQ(n.pixel(30, 24), 0xFFFFFFFFu);
}

TEST_F(EditorWindows, FillsAndPickerThroughTheWindow) {
    ed->newButton->click();
    ed->zoomButton->click();
    ed->cellGridButton->click();            // the grid stops no fill and changes no colour
    ed->colorGrid->SetForegroundIndex(12);  // blue
    ed->cellFillButton->click();
    Click({30, 50});  // cell fill inside cell (1, 1), grid line places included
    EXPECT_EQ(drawing->ZoomedPicture().pixel(47, 83), IndexToColor(12));
    EXPECT_EQ(drawing->ZoomedPicture().pixel(24, 42), IndexToColor(12));
    EXPECT_EQ(drawing->ZoomedPicture().pixel(48, 83), 0xFFFFFFFFu);
    EXPECT_EQ(drawing->ZoomedPicture().pixel(50, 50), 0xFFFFFFFFu);

    ed->floodFillButton->click();
    ed->colorGrid->SetForegroundIndex(2);
    Click({100, 100});
    EXPECT_EQ(drawing->ZoomedPicture().pixel(97, 85), IndexToColor(2));
    EXPECT_EQ(drawing->ZoomedPicture().pixel(130, 100), IndexToColor(2));
    EXPECT_EQ(drawing->ZoomedPicture().pixel(30, 50), IndexToColor(12));

    ed->pickerButton->click();
    Click({24, 200});  // on a grid line: the picture's colour
    EXPECT_EQ(ed->colorGrid->ForegroundIndex(), 2);
    Click({30, 50});
    EXPECT_EQ(ed->colorGrid->ForegroundIndex(), 12);
}

TEST_F(EditorWindows, NormalViewClickShowsTheFirstMessage) {
    ed->newButton->click();
    drawing->ShowZoomInHint();
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last(), Message(logo::kMsgZoomInToDraw));
}

TEST_F(EditorWindows, OpenBmpLimitsAndLabels) {
    struct Case {
        const char* name;
        int w, h, bpp;
        int sizeField;
        bool fitted;  // larger or deeper than a logo BMP: fitted as any picture is
    };
    const Case cases[] = {
        {"exact.bmp", 136, 126, 4, -1, false},  {"wide.bmp", 137, 126, 4, -1, true},
        {"deep.bmp", 136, 126, 8, -1, true},    {"both.bmp", 200, 200, 8, -1, true},
        {"small.bmp", 100, 50, 4, 4242, false}, {"mono.bmp", 20, 10, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed->newButton->click();  // a white picture to start from
        answers.Clear();
        const std::string path = folder.File(c.name);
        WriteBytes(path, MakeBmp(
                             c.w, c.h, c.bpp, [](int x, int y) { return (x + y) % 2 ? 9 : 4; }, c.sizeField));
        Open(path);
        EXPECT_EQ(dialogs.back().filter, kOpenFilter);
        EXPECT_TRUE(drawing->isVisible());
        EXPECT_TRUE(ed->saveAsButton->Enabled());
        EXPECT_EQ(answers.Count(), 0);
        if (c.fitted) {
            EXPECT_EQ(Caption(ed->typeLabel), "Type : BMP");
            EXPECT_EQ(Caption(ed->widthLabel), "Width : " + std::to_string(c.w) + " pixels");
            logo::CodeRaster codes;
            EXPECT_TRUE(logo::ToCodes(pictures::FromQImage(drawing->NormalPicture()), codes));
            EXPECT_NE(drawing->NormalPicture().pixel(60, 60), 0xFFFFFFFFu);  // the white picture is gone
            continue;
        }
        EXPECT_EQ(Caption(ed->typeLabel), Line(kLineType) + " BMP");
        EXPECT_EQ(Caption(ed->heightLabel), Line(kLineHeight) + std::to_string(c.h) + " pixels");
        EXPECT_EQ(Caption(ed->widthLabel), Line(kLineWidth) + std::to_string(c.w) + " pixels");
        EXPECT_EQ(Caption(ed->colorsLabel), Line(kLineColors) + std::to_string(1 << c.bpp));
        const int size = c.sizeField >= 0 ? c.sizeField : static_cast<int>(ReadAll(path).size());
        EXPECT_EQ(Caption(ed->sizeLabel), Line(kLineSize) + std::to_string(size) + " bytes");
        const QImage& n = drawing->NormalPicture();
        ASSERT_EQ(n.size(), QSize(136, 126));
        const QRgb odd = c.bpp == 1 ? IndexToColor(1) : IndexToColor(9);
        const QRgb even = c.bpp == 1 ? IndexToColor(0) : IndexToColor(4);
        EXPECT_EQ(n.pixel(c.w - 1, 0), (c.w - 1) % 2 ? odd : even);
        EXPECT_EQ(n.pixel(0, 0), even);
        if (c.w < 136) {
            EXPECT_EQ(n.pixel(c.w, 0), 0xFF000000u);
        }
        if (c.h < 126) {
            EXPECT_EQ(n.pixel(0, c.h), 0xFF000000u);
        }
    }
}

TEST_F(EditorWindows, OpenBrokenBmpSaysItCannotBeRead) {
    ed->newButton->click();
    const std::string shortFile = folder.File("short.bmp");
    WriteBytes(shortFile, std::string("BM\x10\x00\x00\x00", 6));
    std::string garbage = MakeBmp(16, 16, 4, [](int, int) { return 1; });
    garbage.resize(60);                  // header fields fine, pixel data missing
    std::memset(&garbage[10], 0x7F, 4);  // pixel data offset far past the end
    const std::string broken = folder.File("broken.bmp");
    WriteBytes(broken, garbage);
    for (const std::string& path : {shortFile, broken}) {
        answers.Clear();
        Open(path);
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{shell::SafetyText("eng", shell::kLinePictureDamaged)})
            << path;
        EXPECT_EQ(drawing->NormalPicture().pixel(3, 3), 0xFFFFFFFFu);
        EXPECT_EQ(Caption(ed->typeLabel), Line(kLineType));
    }
}

// Other makers' AWBM files: the editor's picture keeps 16 colours and 136x126 pixels, and the
// user is told once that the logo was changed to fit.
TEST_F(EditorWindows, OpenAwbmOfOtherColoursOrSizes) {
    using namespace awbmfiles;
    struct Case {
        const char* name;
        Bytes file;
        bool told;
    };
    const Case cases[] = {
        {"standard palette", Planar(136, 126, StandardPalette()), false},
        {"larger, standard palette", Planar(160, 140, StandardPalette()), true},
        {"larger, grey palette", Planar(160, 140, GreyPalette()), true},
        {"256 colours", Indexed(136, 126), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("other.lay");
        WriteBytes(path, std::string(c.file.begin(), c.file.end()));
        answers.Clear();
        Open(path);
        EXPECT_EQ(answers.Texts(),
                  c.told ? std::vector<std::string>{Line(kLineChangedToFit)} : std::vector<std::string>{});
        // Fitted whole for EPA 2.0, as any picture is; a standard one opens as it is.
        const logo::Picture shown = pictures::FromQImage(drawing->NormalPicture());
        const logo::Picture read = *logo::DecodeEpa2(c.file.data(), c.file.size()).picture;
        const std::optional<logo::RgbImage> full = logo::DecodeAwbm(c.file.data(), c.file.size());
        ASSERT_TRUE(full);
        EXPECT_EQ(shown, c.told ? fit::FitPicture(*full, {fit::Target::Epa2}).picture : read);
    }
    EXPECT_EQ(Line(kLineChangedToFit), "The logo was changed to fit: 16 colours, 136 x 126 pixels.");
    EXPECT_EQ(Caption(ed->colorsLabel), "Number of Colors : 256");

    // A library logo in its own colours (its thumbnail) is fitted the same way.
    state.selectedLogoFile = "grey.lay";
    const Bytes grey = Planar(136, 126, GreyPalette());
    const logo::Picture greyPicture = *logo::DecodeEpa2(grey.data(), grey.size()).picture;
    for (const auto& [picture, told] : {std::pair{greyPicture, true}, std::pair{Stripes(), false}}) {
        answers.Clear();
        ed->EditLibraryLogo(pictures::ToQImage(picture));
        EXPECT_EQ(answers.Count(), told ? 1 : 0);
        EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()),
                  told ? fit::FitPicture(picture, {fit::Target::Epa2}).picture : picture);
    }
}

// A logo in another maker's palette: sixteen greys, pixel (x, y) of code (x div 8 + y) mod 16.
awbmfiles::Bytes GreyLogo() { return awbmfiles::Planar(136, 126, awbmfiles::GreyPalette()); }
int GreyCode(int x, int y) { return (x / 8 + y) % 16; }
logo::Rgb Grey(int code) { return logo::AwbmLevelsToRgb(4 * code, 4 * code, 4 * code); }
QRgb Q(logo::Rgb c) { return qRgb(logo::Red(c), logo::Green(c), logo::Blue(c)); }
// The grid index of a code.
int GridIndex(int code) {
    int i = 0;
    while (logo::GridIndexToCode(i) != code) ++i;
    return i;
}
// The grey picture as shown: each code in its palette colour.
logo::Picture GreyShown() {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) p.Set(x, y, Grey(GreyCode(x, y)));
    return p;
}
std::string Text(const awbmfiles::Bytes& b) { return std::string(b.begin(), b.end()); }
const std::uint8_t* Data(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Opened, the logo is its file's codes in its file's palette: no fit and no message. What
// the user sees (both views, the colour grid, the board's view) is the palette's colours,
// the pencil draws a code, Save writes the palette back, Undo and New keep to the document.
TEST_F(EditorWindows, OwnPaletteLogoIsKeptShownAndSavedInItsPalette) {
    const std::string path = folder.File("grey.lay");
    WriteBytes(path, Text(GreyLogo()));
    Open(path);
    EXPECT_EQ(answers.Count(), 0);
    const logo::CodeRaster codes = logo::ToCodes(pictures::FromQImage(drawing->NormalPicture()));
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            ASSERT_EQ(codes[static_cast<std::size_t>(y * logo::kWidth + x)], GreyCode(x, y)) << x << "," << y;
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), GreyShown());
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(ed->colorGrid->ColorAt(GridIndex(code)).rgb(), Q(Grey(code))) << code;

    // The board shows code 6 as entry 4 and code 15 white, even on an EPA 1.0 board.
    drawing->boardViewButton->click();
    const QImage board = drawing->boardView->BoardPicture();
    EXPECT_EQ(board.pixel(6 * 8, 0), Q(Grey(4)));
    EXPECT_EQ(board.pixel(15 * 8, 0), Q(logo::kWhite));
    EXPECT_EQ(board.pixel(3 * 8, 0), Q(Grey(3)));
    drawing->boardViewButton->click();

    ed->zoomButton->click();
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(GridIndex(12));
    Click({3 * 10, 3 * 20});
    EXPECT_EQ(drawing->zoomedPictureBox->grab().toImage().pixel(3 * 10 + 1, 3 * 20 + 1), Q(Grey(12)));
    ed->saveButton->click();
    EXPECT_EQ(answers.Count(), 0);
    const std::string saved = ReadAll(path);
    const logo::Epa2Decoded read = logo::DecodeEpa2(Data(saved), saved.size());
    ASSERT_TRUE(read.ownPalette);
    EXPECT_EQ(saved.substr(saved.size() - 48), Text(awbmfiles::GreyPalette()));
    EXPECT_EQ(read.ownPalette->codes[20 * logo::kWidth + 10], 12);
    EXPECT_EQ(read.ownPalette->codes[20 * logo::kWidth + 11], GreyCode(11, 20));

    // Undo takes back the code, not the palette; New is in the standard palette, and Undo
    // after it brings the grey document back in its own.
    ed->undoButton->click();
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), GreyShown());
    choice = 1;  // the undone stroke is given up
    ed->newButton->click();
    EXPECT_EQ(ed->colorGrid->GetColors(), look::ColorGrid::StandardColors());
    EXPECT_EQ(drawing->normalPictureBox->grab().toImage().pixel(0, 0), qRgb(255, 255, 255));
    ed->undoButton->click();
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), GreyShown());
    EXPECT_EQ(ed->colorGrid->ColorAt(GridIndex(15)).rgb(), Q(Grey(15)));
}

// Opened and saved without a change, a logo's file comes back byte for byte, in the standard
// palette or its own; as a BMP the palette goes into the BMP's, and that BMP opens in it too.
TEST_F(EditorWindows, OpenedLogosSaveAsTheyCame) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"standard", Text(logo::EncodeEpa2(Stripes()))},
        {"own palette", Text(GreyLogo())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".lay");
        WriteBytes(path, c.file);
        Open(path);
        WriteBytes(path, "");
        ed->saveButton->click();
        EXPECT_EQ(ReadAll(path), c.file);
        EXPECT_EQ(answers.Count(), 0);
    }
    const std::string bmp = folder.File("grey.bmp");
    SaveAs(ed->bmpFormatButton, bmp);
    EXPECT_EQ(pictures::OpenBmpLogo(bmp).picture, GreyShown());
    const std::string bmpBytes = ReadAll(bmp);
    ed->newButton->click();
    Open(bmp);
    EXPECT_EQ(ed->colorGrid->ColorAt(GridIndex(15)).rgb(), Q(Grey(15)));
    WriteBytes(bmp, "");
    ed->saveButton->click();
    EXPECT_EQ(ReadAll(bmp), bmpBytes);
    EXPECT_EQ(answers.Count(), 0);
}

// EPA 1.0 holds no palette: the picture as shown is fitted to it, the user is told, and the
// editor goes on with what the file holds; Undo gives the picture in its palette back.
TEST_F(EditorWindows, OwnPaletteLogoSavedAsEpa1IsFittedAndTold) {
    const std::string path = folder.File("grey.lay");
    WriteBytes(path, Text(GreyLogo()));
    Open(path);
    const std::string epa = folder.File("grey.epa");
    SaveAs(ed->epa1FormatButton, epa);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Editing(editor::kLineFittedToEpa1)});
    const logo::Picture fitted = fit::FitPicture(GreyShown(), {fit::Target::Epa1}).picture;
    const std::string saved = ReadAll(epa);
    EXPECT_EQ(logo::DecodeEpa1(Data(saved), saved.size()).picture, fitted);
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), fitted);
    EXPECT_EQ(ed->colorGrid->GetColors(), look::ColorGrid::StandardColors());
    EXPECT_FALSE(ed->Changed());
    ed->undoButton->click();
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), GreyShown());
}

// An AWBM file that holds no picture, or one too large to read whole, is refused with its own
// message in the user's language, not as a logo of the wrong kind.
TEST_F(EditorWindows, OpenAwbmThatCannotBeReadWholeIsRefusedAndSaysWhy) {
    using namespace awbmfiles;
    const struct {
        const char* name;
        Bytes file;
        std::string message;
    } cases[] = {
        {"height 0", Header(300, 0), "The AWBM picture has a width or height of 0: it holds no picture."},
        {"width 0", Header(0, 120), "The AWBM picture has a width or height of 0: it holds no picture."},
        {"too large", Header(65535, 65535), "The AWBM picture is too large to read (65535 by 65535 pixels)."},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("bad.lay");
        Bytes file = c.file;
        file.resize(file.size() + 64, 0x11);
        WriteBytes(path, std::string(file.begin(), file.end()));
        answers.Clear();
        Open(path);
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(drawing->NormalPicture().isNull()) << c.name;
    }
}

TEST_F(EditorWindows, OpenEpaFilesAndOthers) {
    const logo::Picture stripes = Stripes();
    const std::string epa1 = folder.File("one.epa"), epa2 = folder.File("two.lay"), other = folder.File("x.txt");
    WriteBytes(epa1, logo::EncodeEpa1(stripes).bytes);
    WriteBytes(epa2, logo::EncodeEpa2(stripes));
    WriteBytes(other, "hello");

    ed->zoomButton->click();  // zoomed: Open returns to the normal view first
    Open(epa1);
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), stripes);
    EXPECT_EQ(Caption(ed->typeLabel), "Type : EPA 1.0");
    EXPECT_EQ(Caption(ed->sizeLabel), "Size : 2367 bytes");
    EXPECT_EQ(Caption(ed->colorsLabel), "Number of Colors : 16");

    drawing->SetNormalPicture(QImage());
    Open(epa2);
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), stripes);
    EXPECT_EQ(Caption(ed->typeLabel), "Type :EPA 2.0 (LAY)");
    EXPECT_EQ(Caption(ed->heightLabel), "Height : 126 pixels");

    ed->saveAsButton->SetEnabled(false);
    Open(other);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Message(logo::kMsgPictureUnreadable)});
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), stripes);
    EXPECT_EQ(Caption(ed->typeLabel), "Type :EPA 2.0 (LAY)");
    EXPECT_TRUE(ed->saveAsButton->Enabled());

    // A refused EPA 1.0 file: the reader's message; the picture and its property texts stay.
    answers.Clear();
    std::vector<std::uint8_t> bad = logo::EncodeEpa1(stripes).bytes;
    bad[2 + 15 * 153 + 3] = 0x3E;
    WriteBytes(epa1, bad);
    Open(epa1);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Line(kLineEpa1Refused)});
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), stripes);
    EXPECT_EQ(Caption(ed->typeLabel), "Type :EPA 2.0 (LAY)");
    EXPECT_EQ(Caption(ed->heightLabel), "Height : 126 pixels");
    // Zooming an empty picture shows black and comes back as a whole picture.
    drawing->SetNormalPicture(QImage());
    ed->zoomButton->click();
    ed->zoomButton->click();
    EXPECT_EQ(drawing->NormalPicture().size(), QSize(136, 126));
}

TEST_F(EditorWindows, CancelledOpenShowsTheWindowInItsView) {
    ed->newButton->click();
    ed->zoomButton->click();
    drawing->Close();
    ASSERT_TRUE(ed->saveAsButton->Enabled());  // the picture is still there
    AnswerDialogs(std::nullopt);
    ed->openButton->click();
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_TRUE(drawing->Zoomed());
    EXPECT_TRUE(ed->saveAsButton->Enabled());
}

TEST_F(EditorWindows, SaveAsInEachFormat) {
    ed->newButton->click();
    drawing->SetNormalPicture(pictures::ToQImage(Stripes()));
    // Drawn in the zoomed view: Save as leaves it first, so the drawing is saved.
    ed->zoomButton->click();
    ed->pencilButton->click();
    Click({3, 3});  // logo pixel (1, 1) black
    logo::Picture want = Stripes();
    want.Set(1, 1, logo::kBlack);

    const std::string bmp = folder.File("out.bmp"), epa = folder.File("out.epa"), lay = folder.File("out.lay");
    SaveAs(ed->bmpFormatButton, bmp);
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_EQ(dialogs.back().filter, "*.bmp|*.bmp");
    EXPECT_EQ(dialogs.back().fileName, "logo.bmp");
    EXPECT_EQ(pictures::OpenBmpLogo(bmp).picture, want);

    // The next Save as starts from the folder and name of the last one.
    SaveAs(ed->epa1FormatButton, epa);
    EXPECT_EQ(dialogs.back().filter, "*.epa|*.epa");
    EXPECT_EQ(dialogs.back().fileName, folder.File("out.epa"));
    const std::string epaBytes = ReadAll(epa);
    ASSERT_EQ(epaBytes.size(), 2367u);
    EXPECT_EQ(logo::DecodeEpa1(reinterpret_cast<const std::uint8_t*>(epaBytes.data()), epaBytes.size()).picture, want);

    SaveAs(ed->epa2FormatButton, lay);
    EXPECT_EQ(dialogs.back().filter, "*.epa,*.lay|*.epa;*.lay");
    EXPECT_EQ(dialogs.back().fileName, folder.File("out.lay"));
    const std::string layBytes = ReadAll(lay);
    EXPECT_EQ(layBytes.substr(0, 4), "AWBM");
    EXPECT_EQ(logo::DecodeEpa2(reinterpret_cast<const std::uint8_t*>(layBytes.data()), layBytes.size()).picture, want);

    // Cancel writes nothing; a name is used as chosen, without an extension added.
    AnswerDialogs(std::nullopt);
    ed->saveAsButton->click();
    SaveAs(ed->epa2FormatButton, folder.File("plain"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("plain")));
    EXPECT_EQ(answers.Count(), 0);
}

TEST_F(EditorWindows, SaveAsThatCannotWriteSaysSoAndKeepsTheOldFile) {
    ed->newButton->click();
    const std::string missing = folder.File("no/such/folder/logo.bmp");
    SaveAs(ed->bmpFormatButton, missing);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Line(kLineWriteFailed)});
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Save as EPA 1.0 with cells the format cannot hold: refused at once with their count, before
// a name is asked for, and every such cell stays marked; EPA 2.0 and BMP are never blocked.
TEST_F(EditorWindows, SaveAsEpa1IsRefusedWithTheCountAndTheMarksStay) {
    ed->newButton->click();
    logo::Picture p(logo::kWhite);
    p.Set(8 * 2 + 1, 14 * 1 + 1, logo::kBlack);
    p.Set(8 * 2 + 2, 14 * 1 + 2, logo::MakeRgb(255, 0, 0));  // three codes in cell (2, 1)
    p.Set(3, 3, logo::CodeToColor(8));                       // a bright background in cell (0, 0)
    drawing->SetNormalPicture(pictures::ToQImage(p));
    const std::string path = folder.File("refused.epa");
    WriteBytes(path, "old");

    std::size_t marksDuringMessage = 0;  // the marks are there while the message is read
    answers.OnMessage([&](const std::string&) { marksDuringMessage = drawing->BrokenCellMarks().size(); });
    SaveAs(ed->epa1FormatButton, path);
    answers.OnMessage({});
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Refused(2)});
    EXPECT_EQ(marksDuringMessage, 2u);
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(drawing->BrokenCellMarks(), (std::vector<int>{0, 17 + 2}));
    EXPECT_TRUE(drawing->brokenCellsLabel->isVisible());
    EXPECT_EQ(drawing->brokenCellsLabel->Caption().toStdString(), Editing(editor::kLineBrokenCells) + "2");
    // The marks lie on the cells in the window, in a colour none of the logo's.
    const QImage shown = drawing->grab().toImage();
    EXPECT_EQ(shown.pixel(16 + 16, 2 + 14), qRgb(255, 128, 0));
    EXPECT_EQ(shown.pixel(16 + 16 + 7, 2 + 14 + 13), qRgb(255, 128, 0));
    EXPECT_EQ(shown.pixel(16 + 40, 2 + 14), qRgb(255, 255, 255));

    answers.Clear();
    SaveAs(ed->epa2FormatButton, folder.File("fine.lay"));
    SaveAs(ed->bmpFormatButton, folder.File("fine.bmp"));
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_EQ(pictures::OpenBmpLogo(folder.File("fine.bmp")).picture, p);
    EXPECT_EQ(ReadAll(folder.File("fine.lay")).substr(0, 4), "AWBM");
}

class LibraryFixture : public EditorWindows {
protected:
    void SetUp() override {
        EditorWindows::SetUp();
        links.logoLibrary = &library;
        state.selectedLogoFolder = "mine";
        WriteBytes(folder.File("logoepa/mine/a.epa"), logo::EncodeEpa1(logo::Picture(logo::kBlack)).bytes);
        WriteBytes(folder.File("logoepa/mine/b.lay"), logo::EncodeEpa2(logo::Picture(logo::kBlack)));
        WriteBytes(folder.File("logoepa/mine/c.bmp"), MakeBmp(8, 8, 4, [](int, int) { return 0; }));
    }
    const std::vector<std::string> refresh = {"FillFolderList", "Select mine", "CurrentFolder", "FillLogoList current"};
    LibraryStub library;
};

TEST_F(LibraryFixture, SaveWritesTheSelectedLogoAndRefreshesTheLibrary) {
    state.selectedLogoFile = "a.epa";
    ed->EditLibraryLogo(pictures::ToQImage(Stripes()));
    EXPECT_TRUE(ed->isVisible());
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_TRUE(ed->saveButton->Enabled());
    EXPECT_TRUE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->ZoomUntouched());

    ed->saveButton->click();
    EXPECT_EQ(library.calls, refresh);
    const std::string a = ReadAll(folder.File("logoepa/mine/a.epa"));
    EXPECT_EQ(logo::DecodeEpa1(reinterpret_cast<const std::uint8_t*>(a.data()), a.size()).picture, Stripes());

    // Drawn after a zoom: Save leaves the zoomed view first.
    library.calls.clear();
    state.selectedLogoFile = "b.lay";
    ed->zoomButton->click();
    ed->pencilButton->click();
    Click({0, 0});
    ed->saveButton->click();
    EXPECT_EQ(library.calls, refresh);
    EXPECT_TRUE(drawing->NormalView());
    logo::Picture want = Stripes();
    want.Set(0, 0, logo::kBlack);
    const std::string b = ReadAll(folder.File("logoepa/mine/b.lay"));
    EXPECT_EQ(logo::DecodeEpa2(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()).picture, want);

    // New is a picture of no file: Save asks where it goes, and the library logo stays.
    ed->newButton->click();
    EXPECT_TRUE(ed->saveButton->Enabled());
    AnswerDialogs(folder.File("white.lay"));
    ed->epa2FormatButton->click();
    ed->saveButton->click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.back().kind, look::DialogKind::Save);
    EXPECT_EQ(ReadAll(folder.File("logoepa/mine/b.lay")), b);
    const std::string w = ReadAll(folder.File("white.lay"));
    EXPECT_EQ(logo::DecodeEpa2(reinterpret_cast<const std::uint8_t*>(w.data()), w.size()).picture,
              logo::Picture(logo::kWhite));
}

// A library logo handed over with its codes and palette is kept as they are, and Save writes
// it back in that palette.
TEST_F(LibraryFixture, EditOfAnOwnPaletteLogoKeepsItsPalette) {
    const awbmfiles::Bytes grey = GreyLogo();
    WriteBytes(folder.File("logoepa/mine/grey.lay"), Text(grey));
    state.selectedLogoFile = "grey.lay";
    const logo::Epa2Decoded decoded = logo::DecodeEpa2(grey.data(), grey.size());
    ed->EditLibraryLogo(pictures::ToQImage(*decoded.picture), decoded.ownPalette);
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_EQ(pictures::FromQImage(drawing->normalPictureBox->grab().toImage()), GreyShown());
    EXPECT_EQ(logo::ToCodes(pictures::FromQImage(drawing->NormalPicture())), decoded.ownPalette->codes);
    ed->zoomButton->click();
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(GridIndex(1));
    Click({0, 0});
    ed->saveButton->click();
    const std::string saved = ReadAll(folder.File("logoepa/mine/grey.lay"));
    logo::Epa2Codes want = *decoded.ownPalette;
    want.codes[0] = 1;
    const std::optional<logo::Epa2Codes> read = logo::DecodeEpa2(Data(saved), saved.size()).ownPalette;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->codes, want.codes);
    EXPECT_EQ(read->palette, want.palette);
}

TEST_F(LibraryFixture, DrawingAfterARefusedSaveIsWrittenByTheNextSave) {
    logo::Picture p(logo::kWhite);
    p.Set(8 * 2 + 1, 14 * 1 + 1, logo::kBlack);
    p.Set(8 * 2 + 2, 14 * 1 + 2, logo::MakeRgb(255, 0, 0));  // three codes in cell (2, 1)
    state.selectedLogoFile = "a.epa";
    const std::string before = ReadAll(folder.File("logoepa/mine/a.epa"));
    ed->EditLibraryLogo(pictures::ToQImage(p));
    ed->saveButton->click();
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Refused(1)});
    EXPECT_EQ(ReadAll(folder.File("logoepa/mine/a.epa")), before);
    EXPECT_EQ(drawing->BrokenCellMarks(), std::vector<int>{17 + 2});

    // The fix is drawn in the zoomed view; Save writes it.
    ed->zoomButton->click();
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(0);
    Click({3 * (8 * 2 + 2), 3 * (14 * 1 + 2)});
    answers.Clear();
    ed->saveButton->click();
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_TRUE(drawing->NormalView());
    p.Set(8 * 2 + 2, 14 * 1 + 2, logo::kBlack);
    const std::string a = ReadAll(folder.File("logoepa/mine/a.epa"));
    EXPECT_EQ(logo::DecodeEpa1(reinterpret_cast<const std::uint8_t*>(a.data()), a.size()).picture, p);
}

TEST_F(LibraryFixture, SaveOnABmpOrNothingWritesNothingButRefreshes) {
    const std::string before = ReadAll(folder.File("logoepa/mine/c.bmp"));
    state.selectedLogoFile = "c.bmp";
    ed->EditLibraryLogo(pictures::ToQImage(Stripes()));
    ed->saveButton->click();
    EXPECT_EQ(ReadAll(folder.File("logoepa/mine/c.bmp")), before);
    EXPECT_EQ(library.calls, refresh);
    EXPECT_EQ(answers.Count(), 0);

    library.calls.clear();
    state.selectedLogoFile = "gone.epa";
    ed->saveButton->click();
    EXPECT_FALSE(std::filesystem::exists(folder.File("logoepa/mine/gone.epa")));
    EXPECT_EQ(library.calls, refresh);

    // A logo outside the library, by a name that climbs out or a link, is not written.
    const std::vector<std::uint8_t> outside = logo::EncodeEpa1(logo::Picture(logo::kBlack)).bytes;
    WriteBytes(folder.File("out.epa"), outside);
    std::filesystem::create_symlink(folder.File("out.epa"), folder.File("logoepa/mine/link.epa"));
    for (const char* name : {"..\\..\\out.epa", "link.epa"}) {
        state.selectedLogoFile = name;
        ed->saveButton->click();
        const std::string after = ReadAll(folder.File("out.epa"));
        EXPECT_EQ(after, std::string(outside.begin(), outside.end())) << name;
    }
}

TEST_F(LibraryFixture, HandOverWithoutSelectionShowsNothing) {
    state.selectedLogoFile.clear();
    ed->zoomButton->click();
    ed->EditLibraryLogo(pictures::ToQImage(Stripes()));
    EXPECT_FALSE(ed->isVisible());
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_TRUE(ed->floodFillButton->Enabled());
    EXPECT_FALSE(ed->saveButton->Enabled());  // there is no picture to save
}

// Save and Save as are there whenever there is a picture, however it came.
TEST_F(LibraryFixture, SaveAndSaveAsAreEnabledWheneverThereIsAPicture) {
    EXPECT_FALSE(ed->saveAsButton->Enabled());
    EXPECT_FALSE(ed->saveButton->Enabled());
    // The main window's top "Editor" button, then a photo dropped on the editor.
    ed->ShowEditor();
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(qRgb(200, 120, 40));
    ASSERT_TRUE(photo.save(QString::fromStdString(folder.File("photo.png")), "PNG"));
    ASSERT_TRUE(Drop(ed, {folder.File("photo.png")}));
    EXPECT_TRUE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->saveButton->Enabled());

    state.selectedLogoFile = "a.epa";
    ed->EditLibraryLogo(pictures::ToQImage(Stripes()));
    ed->ShowEditor();
    EXPECT_TRUE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->saveButton->Enabled());
    ed->typeLabel->SetCaption("changed");
    drawing->closeButton->click();
    EXPECT_FALSE(drawing->isVisible());
    EXPECT_TRUE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->saveButton->Enabled());
    EXPECT_EQ(Caption(ed->typeLabel), Line(kLineType));
    ed->newButton->click();
    EXPECT_TRUE(ed->saveAsButton->Enabled());
    EXPECT_TRUE(ed->saveButton->Enabled());

    // Closing while zoomed, then New: the normal view at 154×130.
    ed->zoomButton->click();
    drawing->closeButton->click();
    ed->newButton->click();
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_EQ(drawing->size(), QSize(154, 130));
}

TEST_F(LibraryFixture, TitleButtonsAndTheTemplate) {
    std::vector<std::string> opened;
    desktop::SetOpenWithDesktopHandler([&](const std::string& what) {
        opened.push_back(what);
        return true;
    });
    ed->newInButton->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], desktop::MapPath(desktop::ProgramFolder() + "logoepa\\new.bmp"));

    ed->mainWindowButton->click();
    EXPECT_EQ(library.calls, std::vector<std::string>{"ShowMainWindow"});
    ed->roundButton->click();  // no effect

    ed->ShowEditor();
    ed->newButton->click();
    ed->typeLabel->SetCaption("changed");
    ed->closeButton->click();
    EXPECT_FALSE(ed->isVisible());
    EXPECT_FALSE(drawing->isVisible());
    EXPECT_EQ(Caption(ed->typeLabel), Line(kLineType));
    EXPECT_FALSE(app->Terminated());  // not the main window here: only hidden
}

TEST_F(EditorWindows, FileModeLoadsTheArgumentAndShowsTheDrawingWindow) {
    const std::string lay = folder.File("start.lay");
    WriteBytes(lay, logo::EncodeEpa2(Stripes()));
    state.arguments = {lay, "ignored"};
    ed->show();
    EXPECT_TRUE(ed->colorGrid->Flat());
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), Stripes());
    EXPECT_EQ(Caption(ed->typeLabel), "Type :EPA 2.0 (LAY)");
    EXPECT_EQ(Caption(ed->widthLabel), "Width : 136 pixels");
}

// Nothing loaded from the command line: the message says why, the picture is empty and the
// property texts are the table's own, all five.
TEST_F(EditorWindows, FileModeSaysWhyNothingWasLoaded) {
    std::vector<std::uint8_t> refused = logo::EncodeEpa1(Stripes()).bytes;
    refused[2 + 15 * 153 + 3] = 0x3E;  // the trailer
    WriteBytes(folder.File("refused.epa"), refused);
    WriteBytes(folder.File("junk.lay"), std::vector<std::uint8_t>(40, 7));
    std::filesystem::create_directory(folder.File("folder.epa"));
    const std::string fifo = folder.File("fifo.epa");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A file that cannot be opened: the message, the path and the reason after it.
    struct Case {
        std::string arg;
        std::string message;
        bool reason;
    };
    const Case cases[] = {
        {folder.File("missing.epa"), Message(logo::kMsgCannotOpen) + "\n\n" + folder.File("missing.epa") + ": ", true},
        {"-UNINSTALL", Message(logo::kMsgCannotOpen) + "\n\n-UNINSTALL: ", true},
        {folder.File("folder.epa"), Message(logo::kMsgCannotOpen) + "\n\n" + folder.File("folder.epa") + ": ", true},
        {fifo, Message(logo::kMsgCannotOpen) + "\n\n" + fifo + ": ", true},
        {folder.File("junk.lay"), Message(logo::kMsgPictureUnreadable), false},  // no picture any reader knows
        {folder.File("refused.epa"), Line(kLineEpa1Refused), false},
    };
    ASSERT_FALSE(Message(logo::kMsgCannotOpen).empty());
    for (const auto& c : cases) {
        ed->hide();
        drawing->hide();
        answers.Clear();
        ed->typeLabel->SetCaption("Type :EPA 2.0 (LAY)");  // as a file shown before left it
        state.arguments = {c.arg};
        ed->show();
        ASSERT_EQ(answers.Count(), 1) << c.arg;
        if (c.reason) {
            EXPECT_EQ(answers.Last().substr(0, c.message.size()), c.message) << c.arg;
            EXPECT_GT(answers.Last().size(), c.message.size()) << c.arg;
        } else {
            EXPECT_EQ(answers.Last(), c.message) << c.arg;
        }
        EXPECT_TRUE(drawing->isVisible()) << c.arg;
        EXPECT_TRUE(drawing->NormalPicture().isNull()) << c.arg;
        const std::vector<std::string> shown = {Caption(ed->typeLabel), Caption(ed->heightLabel),
                                                Caption(ed->widthLabel), Caption(ed->sizeLabel),
                                                Caption(ed->colorsLabel)};
        // Nothing changed: the texts stay as they were.
        EXPECT_EQ(shown, (std::vector<std::string>{"Type :EPA 2.0 (LAY)", Line(kLineHeight), Line(kLineWidth),
                                                   Line(kLineSize), Line(kLineColors)}))
            << c.arg;
    }
}

// A photo-like JPEG of 600×400: placed as 136×91 from row 17.
std::string PhotoJpeg(const std::string& path) {
    // Gradients in red and green with a fine pattern in blue give far more than 16 colours, so the
    // fit has to reduce both size and colours.
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) image.setPixel(x, y, qRgb(x * 255 / 600, y * 255 / 400, (x + y) % 256));
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 90));
    return path;
}

// Tests the rows from `from` up to but not including `to`, over the full width. An empty range
// counts as black.
bool BlackRows(const logo::Picture& p, int from, int to) {
    for (int y = from; y < to; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if (p.At(x, y) != logo::kBlack) return false;
    return true;
}

TEST_F(EditorWindows, FileModeOpensAnyPictureFittedForTheBiosFormat) {
    const std::string jpeg = PhotoJpeg(folder.File("photo.jpg"));
    for (const char* epaKind : {"1", "2", "nieznane"}) {
        ed->hide();
        drawing->SetNormalPicture(QImage());
        state.epaKind = epaKind;
        state.arguments = {jpeg};
        ed->show();
        const logo::Picture shown = pictures::FromQImage(drawing->NormalPicture());
        logo::CodeRaster codes;
        EXPECT_TRUE(logo::ToCodes(shown, codes)) << epaKind;
        EXPECT_EQ(logo::EncodeEpa1(shown).refusal == logo::Epa1Refusal::None, std::string(epaKind) == "1") << epaKind;
        EXPECT_TRUE(BlackRows(shown, 0, 17) && BlackRows(shown, 108, 126)) << epaKind;
        EXPECT_FALSE(BlackRows(shown, 17, 108)) << epaKind;
        EXPECT_EQ(Caption(ed->typeLabel), "Type : JPEG");
        EXPECT_EQ(Caption(ed->widthLabel), "Width : 600 pixels");
        // The colours the fitted picture holds, counted.
        std::set<logo::Rgb> used(shown.Pixels().begin(), shown.Pixels().end());
        EXPECT_EQ(Caption(ed->colorsLabel), "Number of Colors : " + std::to_string(used.size())) << epaKind;
    }
    // A logo-sized BMP in code colours opens as the logo reader places it: at the top left.
    WriteBytes(folder.File("pic.bmp"), MakeBmp(8, 8, 4, [](int, int) { return 3; }));
    ed->hide();
    state.arguments = {folder.File("pic.bmp")};
    ed->show();
    logo::Picture corner;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) corner.Set(x, y, pictures::RgbFromQRgb(IndexToColor(3)));
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), corner);
    EXPECT_EQ(answers.Count(), 0);

    // A damaged picture says so and leaves the document as it was.
    const std::string cut = folder.File("cut.jpg");
    const std::string bytes = ReadAll(jpeg);
    // Cut short, or cut with its end marker put back (only the reader's warning tells it).
    const std::string damaged = shell::SafetyText("eng", shell::kLinePictureDamaged);
    ASSERT_FALSE(damaged.empty());
    for (const std::string& tail : {std::string(), std::string("\xFF\xD9")}) {
        WriteBytes(cut, bytes.substr(0, bytes.size() / 2) + tail);
        answers.Clear();
        ed->hide();
        state.arguments = {cut};
        ed->show();
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{damaged}) << tail.size();
        EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), corner);
    }
}

TEST_F(EditorWindows, PicturesDroppedOnTheEditorOrTheDrawingWindowOpenThere) {
    state.epaKind = "1";
    const std::string jpeg = PhotoJpeg(folder.File("photo.jpg"));
    QImage flat(136, 126, QImage::Format_ARGB32);
    flat.fill(qRgba(255, 255, 0, 255));
    const std::string png = folder.File("yellow.png");
    ASSERT_TRUE(flat.save(QString::fromStdString(png), "PNG"));
    const std::string lay = folder.File("stripes.lay");
    WriteBytes(lay, logo::EncodeEpa2(Stripes()));

    ed->show();
    ASSERT_TRUE(Drop(ed, {png}));
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), logo::Picture(logo::MakeRgb(255, 255, 0)));
    EXPECT_TRUE(drawing->isVisible());
    ASSERT_TRUE(Drop(drawing, {jpeg, png}));  // the first file opens
    const logo::Picture shown = pictures::FromQImage(drawing->NormalPicture());
    EXPECT_EQ(logo::EncodeEpa1(shown).refusal, logo::Epa1Refusal::None);
    EXPECT_TRUE(BlackRows(shown, 0, 17));
    // An EPA file opens as the file mode opens it, whatever the BIOS's format.
    ASSERT_TRUE(Drop(ed, {lay}));
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), Stripes());
    EXPECT_EQ(Caption(ed->typeLabel), "Type :EPA 2.0 (LAY)");
    // What is no file is not taken.
    EXPECT_FALSE(Drop(ed, {folder.File("missing.png")}));
    EXPECT_EQ(answers.Count(), 0);
}

TEST_F(EditorWindows, SaveAsBmpOfMoreThanSixteenColoursSaysTheyWereReduced) {
    ed->newButton->click();
    QImage ramp(136, 126, QImage::Format_RGB32);
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 136; ++x) ramp.setPixel(x, y, qRgb(x, y, 100));
    drawing->SetNormalPicture(ramp);
    const std::string bmp = folder.File("ramp.bmp");
    SaveAs(ed->bmpFormatButton, bmp);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{Message(logo::kMsgColorsReduced)});
    EXPECT_EQ(pictures::OpenBmpLogo(bmp).status, pictures::BmpOpenStatus::Loaded);
}

TEST_F(EditorWindows, FileModeCloseEndsTheProgram) {
    app.reset();
    app = std::make_unique<look::Application>();
    ed = testsupport::MakeJoined<editor::EditorWindow>(*app, program);  // the main window in file mode
    drawing = testsupport::MakeJoined<editor::DrawingWindow>(*app, program);
    EXPECT_EQ(ed->Drawing(), drawing);
    ed->show();
    ed->closeButton->click();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(EditorWindows, ActivationAndMovesUndoAWaitCursor) {
    ed->show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 30), QPointF(ed->mapToGlobal(QPoint(5, 30))), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(ed, &move);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    look::Application::RestoreDefaultCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- pictures from anywhere, the BIOS's format, undo and redo, nothing lost, the cell rule ---

// A key as the user presses it in `window` (shortcuts included).
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, key, modifiers);
}

// Open takes any picture, as a drop does, fitted for the format the BIOS shows.
TEST_F(EditorWindows, OpenTakesAnyPictureFittedForTheBiosFormat) {
    const std::string jpeg = PhotoJpeg(folder.File("photo.jpg"));
    QImage big(500, 300, QImage::Format_ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x) big.setPixel(x, y, qRgba(x / 2, y, 255 - x / 2, 255));
    const std::string png = folder.File("big.png");
    ASSERT_TRUE(big.save(QString::fromStdString(png), "PNG"));
    for (const char* epaKind : {"1", "2"}) {
        for (const std::string& path : {jpeg, png}) {
            SCOPED_TRACE(std::string(epaKind) + " " + path);
            state.epaKind = epaKind;
            ed->newButton->click();
            Open(path);
            EXPECT_EQ(answers.Count(), 0);
            const logo::Picture shown = pictures::FromQImage(drawing->NormalPicture());
            logo::CodeRaster codes;
            EXPECT_TRUE(logo::ToCodes(shown, codes));
            EXPECT_EQ(logo::EncodeEpa1(shown).refusal == logo::Epa1Refusal::None, std::string(epaKind) == "1");
            EXPECT_EQ(Caption(ed->typeLabel), path == jpeg ? "Type : JPEG" : "Type : PNG");
            EXPECT_TRUE(ed->saveButton->Enabled());
        }
    }
}

// Save as proposes the format and the extension of this BIOS, in the library folder the main
// window shows; once the user picks a format or a name, those are kept.
TEST_F(EditorWindows, SaveAsProposesTheBiosFormatInTheShownLibraryFolder) {
    LibraryStub library;  // shows the folder "current"
    links.logoLibrary = &library;
    std::filesystem::create_directories(folder.File("logoepa/current"));
    for (const auto& [epaKind, name, filter] :
         {std::tuple{"1", "logo.epa", "*.epa|*.epa"}, std::tuple{"2", "logo.lay", "*.epa,*.lay|*.epa;*.lay"}}) {
        SCOPED_TRACE(epaKind);
        app.reset();
        links = {};
        links.logoLibrary = &library;
        state.epaKind = epaKind;
        Make();
        ed->newButton->click();
        EXPECT_EQ(ed->epa2FormatButton->Checked(), std::string(epaKind) == "2");  // shown before Save as
        AnswerDialogs(std::nullopt);
        ed->saveAsButton->click();
        EXPECT_EQ(dialogs.back().filter, filter);
        EXPECT_EQ(dialogs.back().fileName, folder.File("logoepa/current/") + name);
        EXPECT_EQ(ed->epa2FormatButton->Checked(), std::string(epaKind) == "2");
    }
    // No folder shown: the library itself.
    app.reset();
    links = {};
    Make();
    ed->newButton->click();
    AnswerDialogs(std::nullopt);
    ed->saveAsButton->click();
    EXPECT_EQ(dialogs.back().fileName, folder.File("logoepa/logo.lay"));
    links.logoLibrary = &library;
    // The user's format stays; the name chosen last comes back with its extension.
    ed->bmpFormatButton->click();
    AnswerDialogs(folder.File("mine.bmp"));
    ed->saveAsButton->click();
    EXPECT_EQ(dialogs.back().fileName, folder.File("logoepa/current/logo.bmp"));
    ed->saveAsButton->click();
    EXPECT_TRUE(ed->bmpFormatButton->Checked());
    EXPECT_EQ(dialogs.back().fileName, folder.File("mine.bmp"));
}

// Saved into a library folder, the logo is listed and selected there at once.
TEST_F(EditorWindows, SaveAsIntoTheLibraryShowsTheNewLogo) {
    LibraryStub library;
    links.logoLibrary = &library;
    std::filesystem::create_directories(folder.File("logoepa/mine"));
    state.epaKind = "2";
    ed->newButton->click();
    AnswerDialogs(folder.File("logoepa/mine/fresh.lay"));
    ed->saveAsButton->click();
    ASSERT_TRUE(std::filesystem::exists(folder.File("logoepa/mine/fresh.lay")));
    EXPECT_EQ(library.calls,
              (std::vector<std::string>{"CurrentFolder", "FillFolderList", "Select mine", "CurrentFolder",
                                        "FillLogoList current", "SelectLogo fresh.lay"}));
    // Elsewhere: the library is left alone.
    library.calls.clear();
    AnswerDialogs(folder.File("elsewhere.lay"));
    ed->saveAsButton->click();
    EXPECT_TRUE(std::filesystem::exists(folder.File("elsewhere.lay")));
    EXPECT_EQ(library.calls, std::vector<std::string>{});
}

// Draws a stroke in the zoomed view from `from` to `to` through `via`.
void Stroke(const std::function<void(QEvent::Type, QPoint)>& mouse, QPoint from, std::vector<QPoint> via, QPoint to) {
    mouse(QEvent::MouseButtonPress, from);
    for (QPoint p : via) mouse(QEvent::MouseMove, p);
    mouse(QEvent::MouseMove, to);
    mouse(QEvent::MouseButtonRelease, to);
}

// Every change is one step back and forward: a stroke, a fill, New, Open; by the buttons and
// by Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in either window.
TEST_F(EditorWindows, UndoAndRedoEveryChange) {
    const auto mouse = [this](QEvent::Type type, QPoint at) { Mouse(type, at); };
    EXPECT_FALSE(ed->undoButton->Enabled());
    ed->newButton->click();
    const QImage white = drawing->NormalPicture();
    ed->zoomButton->click();
    ed->pencilButton->click();
    Stroke(mouse, {3, 3}, {{30, 3}, {60, 3}}, {90, 3});
    const QImage stroked = drawing->NormalPicture();
    ASSERT_NE(stroked, white);
    ed->floodFillButton->click();
    ed->colorGrid->SetForegroundIndex(12);
    Click({200, 200});
    const QImage filled = drawing->NormalPicture();
    EXPECT_EQ(ed->History().UndoSteps(), 3);  // New, the stroke as one step, the fill

    ed->undoButton->click();
    EXPECT_EQ(drawing->NormalPicture(), stroked);
    EXPECT_EQ(pictures::FromQImage(editor::ZoomOutCopy(drawing->ZoomedPicture())), pictures::FromQImage(stroked));
    Press(drawing, Qt::Key_Z);
    EXPECT_EQ(drawing->NormalPicture(), white);
    EXPECT_TRUE(ed->redoButton->Enabled());
    Press(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(drawing->NormalPicture(), stroked);
    Press(drawing, Qt::Key_Y);
    EXPECT_EQ(drawing->NormalPicture(), filled);
    EXPECT_FALSE(ed->redoButton->Enabled());

    // New and Open are steps too; a change after an undo drops what could be redone.
    const std::string epa = folder.File("one.epa");
    WriteBytes(epa, logo::EncodeEpa1(Stripes()).bytes);
    choice = 1;  // the changes may go
    Open(epa);
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), Stripes());
    ed->undoButton->click();
    EXPECT_EQ(drawing->NormalPicture(), filled);
    ed->redoButton->click();
    EXPECT_EQ(pictures::FromQImage(drawing->NormalPicture()), Stripes());
    ed->undoButton->click();
    ed->zoomButton->click();
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(9);
    Click({0, 0});
    EXPECT_FALSE(ed->redoButton->Enabled());
}

// At least 100 steps are kept; the oldest go first.
TEST_F(EditorWindows, HundredStepsAreKept) {
    ed->newButton->click();
    ed->zoomButton->click();
    ed->pencilButton->click();
    std::vector<QImage> pictures;
    for (int i = 0; i < 110; ++i) {
        ed->colorGrid->SetForegroundIndex(i % 2 ? 0 : 9);
        Click({3 * (i % 136), 3 * (i / 136 + 5)});
        pictures.push_back(drawing->NormalPicture());
    }
    EXPECT_EQ(ed->History().UndoSteps(), editor::kPictureHistorySteps);
    int undone = 0;
    while (ed->undoButton->Enabled()) {
        ed->undoButton->click();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(drawing->NormalPicture(), pictures[9]);
}

// A changed picture is marked, and nothing replaces or closes it before "Save changes?" has
// been answered: Cancel keeps it, Discard lets it go, Save saves it first.
TEST_F(EditorWindows, SaveChangesIsAskedBeforeAChangeIsLost) {
    const std::string epa = folder.File("one.epa");
    WriteBytes(epa, logo::EncodeEpa1(Stripes()).bytes);
    const std::string png = folder.File("yellow.png");
    QImage yellow(136, 126, QImage::Format_RGB32);
    yellow.fill(qRgb(255, 255, 0));
    ASSERT_TRUE(yellow.save(QString::fromStdString(png), "PNG"));
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> done;  // the action went through
    };
    const Case cases[] = {
        {"New", [this] { ed->newButton->click(); },
         [this] { return drawing->NormalPicture().pixel(0, 0) == 0xFFFFFFFFu; }},
        {"Ctrl+N", [this] { Press(ed, Qt::Key_N); },
         [this] { return drawing->NormalPicture().pixel(0, 0) == 0xFFFFFFFFu; }},
        {"Open", [this] { ed->openButton->click(); },
         [this] { return pictures::FromQImage(drawing->NormalPicture()) == Stripes(); }},
        {"Ctrl+O", [this] { Press(drawing, Qt::Key_O); },
         [this] { return pictures::FromQImage(drawing->NormalPicture()) == Stripes(); }},
        {"drop", [&] { Drop(drawing, {png}); },
         [this] { return drawing->NormalPicture().pixel(0, 0) == qRgb(255, 255, 0); }},
        {"close", [this] { ed->closeButton->click(); }, [this] { return !ed->isVisible(); }},
    };
    for (const Case& c : cases) {
        for (int answer : {2, 1, 0}) {
            SCOPED_TRACE(std::string(c.name) + " answered " + std::to_string(answer));
            ed->show();
            choice = 1;
            ed->newButton->click();
            ed->zoomButton->click();
            ed->pencilButton->click();
            ed->colorGrid->SetForegroundIndex(9);
            Click({0, 0});  // logo pixel (0, 0) red
            EXPECT_TRUE(ed->Changed());
            EXPECT_TRUE(ed->changedLabel->isVisible());
            EXPECT_EQ(ed->Caption().toStdString(), std::string(editor::EditorWindow::kCaption) + " *");
            const QImage drawn = drawing->NormalPicture();
            questions.clear();
            dialogs.clear();
            choice = answer;
            const std::string saved = folder.File(std::string("saved") + std::to_string(answer) + ".bmp");
            ed->bmpFormatButton->click();
            // Save as (for Save) answers `saved`, Open the EPA file.
            look::SetDialogAnswerer([&](look::DialogKind kind, const std::string&, const std::string&) {
                dialogs.push_back({kind, "", ""});
                return kind == look::DialogKind::Save ? saved : epa;
            });
            c.act();
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions.front(), Editing(editor::kLineSaveChanges));
            EXPECT_EQ(questionButtons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
            EXPECT_EQ(c.done(), answer != 2);
            if (answer == 2) {
                EXPECT_EQ(drawing->NormalPicture(), drawn);
            }
            // Save: the picture of no file goes where Save as asks, before the action.
            EXPECT_EQ(std::filesystem::exists(saved), answer == 0);
            if (answer == 0) {
                EXPECT_EQ(pictures::OpenBmpLogo(saved).picture, pictures::FromQImage(drawn));
            }
        }
    }
    // Unchanged, nothing is asked; Save clears the mark.
    ed->show();
    ed->newButton->click();
    questions.clear();
    ed->newButton->click();
    EXPECT_TRUE(questions.empty());
    ed->zoomButton->click();
    ed->pencilButton->click();
    Click({0, 0});
    AnswerDialogs(folder.File("clean.lay"));
    ed->epa2FormatButton->click();
    Press(ed, Qt::Key_S);
    EXPECT_TRUE(std::filesystem::exists(folder.File("clean.lay")));
    EXPECT_FALSE(ed->Changed());
    EXPECT_FALSE(ed->changedLabel->isVisible());
    // The next Save writes the same file without asking where.
    Click({6, 0});
    dialogs.clear();
    Press(drawing, Qt::Key_S);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(ed->Changed());
    const std::string lay = ReadAll(folder.File("clean.lay"));
    EXPECT_EQ(
        pictures::ToQImage(*logo::DecodeEpa2(reinterpret_cast<const std::uint8_t*>(lay.data()), lay.size()).picture),
        drawing->NormalPicture());
}

// In file mode the editor is the main window: closing it with changes asks, and Cancel keeps
// the program running.
TEST_F(EditorWindows, FileModeCloseAsksFirst) {
    app.reset();
    app = std::make_unique<look::Application>();
    ed = testsupport::MakeJoined<editor::EditorWindow>(*app, program);
    drawing = testsupport::MakeJoined<editor::DrawingWindow>(*app, program);
    messageWindow = testsupport::MakeJoined<shell::MessageWindow>(*app, program);
    ed->show();
    ed->newButton->click();
    ed->zoomButton->click();
    ed->pencilButton->click();
    Click({0, 0});
    choice = 2;
    ed->closeButton->click();
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(ed->isVisible());
    ed->close();  // the window manager's close
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(questions.size(), 2u);
    choice = 1;
    ed->closeButton->click();
    EXPECT_TRUE(app->Terminated());
}

// EPA 1.0: every cell that breaks the rule is marked as soon as a change makes it so, the
// count is shown, and "Fit cells" mends them all at once, as one step.
TEST_F(EditorWindows, BrokenCellsAreMarkedLiveAndFitCellsMendsThem) {
    state.epaKind = "1";
    ed->newButton->click();
    EXPECT_TRUE(drawing->brokenCellsLabel->isVisible());
    EXPECT_EQ(drawing->brokenCellsLabel->Caption().toStdString(), Editing(editor::kLineNoBrokenCells));
    EXPECT_FALSE(drawing->fitCellsButton->Enabled());
    EXPECT_EQ(drawing->size(), QSize(154, 130 + editor::DrawingWindow::kCellStripHeight));
    ed->zoomButton->click();
    ed->pencilButton->click();
    // Black, then red, in cell (0, 0) on white; red in cell (3, 2) with a bright grey.
    ed->colorGrid->SetForegroundIndex(0);
    Click({0, 0});
    EXPECT_TRUE(ed->BrokenCells().empty());
    ed->colorGrid->SetForegroundIndex(9);
    Click({6, 6});
    EXPECT_EQ(ed->BrokenCells(), std::vector<int>{0});
    ed->colorGrid->SetForegroundIndex(7);  // grey: a bright colour beside white
    // Marked while the stroke is still drawn.
    Mouse(QEvent::MouseButtonPress, {3 * 24, 3 * 28});
    EXPECT_EQ(drawing->BrokenCellMarks(), (std::vector<int>{0, 2 * 17 + 3}));
    Mouse(QEvent::MouseButtonRelease, {3 * 24, 3 * 28});
    EXPECT_EQ(ed->BrokenCells(), (std::vector<int>{0, 2 * 17 + 3}));
    EXPECT_EQ(drawing->BrokenCellMarks(), ed->BrokenCells());
    EXPECT_EQ(drawing->brokenCellsLabel->Caption().toStdString(), Editing(editor::kLineBrokenCells) + "2");
    EXPECT_TRUE(drawing->fitCellsButton->Enabled());
    EXPECT_EQ(drawing->fitCellsButton->Caption().toStdString(), "Fit cells");
    const QImage broken = drawing->NormalPicture();

    drawing->fitCellsButton->click();
    EXPECT_TRUE(ed->BrokenCells().empty());
    EXPECT_TRUE(drawing->BrokenCellMarks().empty());
    const logo::Picture mended = pictures::FromQImage(drawing->NormalPicture());
    EXPECT_EQ(logo::EncodeEpa1(mended).refusal, logo::Epa1Refusal::None);
    // Only the marked cells changed.
    const logo::Picture before = pictures::FromQImage(broken);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const int cell = (y / 14) * 17 + x / 8;
            if (cell != 0 && cell != 2 * 17 + 3) {
                ASSERT_EQ(mended.At(x, y), before.At(x, y)) << x << "," << y;
            }
        }
    ed->undoButton->click();
    EXPECT_EQ(drawing->NormalPicture(), broken);
    EXPECT_EQ(ed->BrokenCells().size(), 2u);

    // For an EPA 2.0 BIOS the rule is not this picture's: nothing is marked, no strip.
    state.epaKind = "2";
    ed->newButton->click();
    choice = 1;
    ed->newButton->click();
    ed->zoomButton->click();
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(9);
    Click({6, 6});
    ed->colorGrid->SetForegroundIndex(0);
    Click({0, 0});
    EXPECT_TRUE(ed->BrokenCells().empty());
    EXPECT_FALSE(drawing->brokenCellsLabel->isVisible());
    EXPECT_EQ(drawing->size(), QSize(426, 382));
}

// However fast the pointer moves, a pencil stroke is one unbroken line, at every brush size.
TEST_F(EditorWindows, FastStrokesAreJoinedAtEveryBrushSize) {
    struct Case {
        look::FlatRadioButton* editor::EditorWindow::*button;
        int logoSide;  // the square's side in logo pixels
    };
    const Case cases[] = {{&editor::EditorWindow::brush1x1Button, 1},
                          {&editor::EditorWindow::brush2x2Button, 2},
                          {&editor::EditorWindow::brush3x3Button, 4},
                          {&editor::EditorWindow::brush4x4Button, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logoSide);
        choice = 1;
        ed->newButton->click();
        if (drawing->NormalView()) ed->zoomButton->click();
        ed->pencilButton->click();
        (ed->*c.button)->click();
        ed->colorGrid->SetForegroundIndex(0);
        // Two moves far apart, the second slanting down.
        Mouse(QEvent::MouseButtonPress, {3, 30});
        Mouse(QEvent::MouseMove, {300, 30});
        Mouse(QEvent::MouseMove, {390, 120});
        Mouse(QEvent::MouseButtonRelease, {390, 120});
        const QImage& n = drawing->NormalPicture();
        for (int x = 1; x <= 100; ++x) ASSERT_EQ(n.pixel(x, 10), 0xFF000000u) << x;
        for (int k = 0; k <= 30; ++k) ASSERT_EQ(n.pixel(100 + k, 10 + k), 0xFF000000u) << k;
        EXPECT_EQ(n.pixel(1, 10 + c.logoSide), 0xFFFFFFFFu);
        EXPECT_EQ(ed->History().UndoSteps() > 0, true);
    }
}

// The zoomed drawing window never lies under the editor: the editor moves aside, and back to
// its place when the drawing window is small again.
TEST_F(EditorWindows, TheEditorMovesAsideForTheZoomedDrawingWindow) {
    ed->show();
    ed->newButton->click();
    drawing->move(0, 0);
    EXPECT_EQ(ed->pos(), QPoint(408, 56));
    ed->zoomButton->click();
    EXPECT_FALSE(ed->geometry().intersects(drawing->geometry()));
    EXPECT_EQ(ed->y(), 56);
    ed->zoomButton->click();
    EXPECT_EQ(ed->pos(), QPoint(408, 56));
    // Where there is no room beside it, nothing is moved at random.
    EXPECT_EQ(editor::PlaceBeside(QRect(0, 0, 352, 262), QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)), std::nullopt);
    EXPECT_EQ(editor::PlaceBeside(QRect(408, 56, 352, 262), QRect(200, 100, 426, 420), QRect(0, 0, 1280, 1024)),
              QPoint(632, 56));
}

// The current tool is shown by its button, and every tool has a tooltip in every language.
TEST_F(EditorWindows, TheCurrentToolIsShownAndEveryToolHasATooltip) {
    const std::pair<look::FlatButton*, shell::DrawTool> tools[] = {{ed->pencilButton, shell::DrawTool::Pencil},
                                                                   {ed->cellFillButton, shell::DrawTool::CellFill},
                                                                   {ed->floodFillButton, shell::DrawTool::FloodFill},
                                                                   {ed->pickerButton, shell::DrawTool::Picker}};
    for (const auto& [chosen, tool] : tools) {
        chosen->click();
        EXPECT_EQ(drawing->Tool(), tool);
        for (const auto& [button, its] : tools)
            EXPECT_EQ(button->Colors().color == QColor(0, 0, 128), button == chosen)
                << static_cast<int>(tool) << " " << static_cast<int>(its);
    }
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        SCOPED_TRACE(lang);
        app.reset();
        links = {};
        state.langCode = lang;
        Make();
        std::set<std::string> tips;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ed->pencilButton, ed->pickerButton, ed->cellGridButton, ed->floodFillButton, ed->zoomButton,
                 ed->cellFillButton, ed->brush1x1Button, ed->colorGrid, ed->undoButton, ed->redoButton}) {
            EXPECT_FALSE(w->toolTip().isEmpty());
            tips.insert(w->toolTip().toStdString());
        }
        EXPECT_EQ(tips.size(), 10u);
    }
}

TEST_F(EditorWindows, EditingTablesHaveEveryLineInEveryLanguage) {
    for (const char* lang : {"eng", "pl", "rus", "bra"}) {
        const std::vector<std::string> lines =
            shell::ReadLanguageTable("editing.", lang, editor::kEditingTableLines, editor::kEditingTableBuffer);
        for (int n = 1; n <= editor::kLineFittedToEpa1; ++n)
            EXPECT_FALSE(lines[static_cast<std::size_t>(n - 1)].empty()) << lang << " line " << n;
        EXPECT_NE(lines[editor::kLineSaveRefused - 1].find("%1"), std::string::npos) << lang;
    }
}

// F1 opens the help page at the part of the window it is pressed in; + and - zoom.
TEST_F(EditorWindows, F1OpensTheHelpOfItsWindowAndPlusMinusZoom) {
    std::vector<std::string> opened;
    desktop::SetOpenWithDesktopHandler([&](const std::string& what) {
        opened.push_back(what);
        return true;
    });
    ed->newButton->click();
    Press(ed, Qt::Key_F1, Qt::NoModifier);
    Press(drawing, Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(opened.size(), 2u);
    const std::string page = QUrl::fromLocalFile(QString::fromStdString(desktop::ProgramFolder() + "indexeng.html"))
                                 .toString()
                                 .toStdString();
    EXPECT_EQ(opened[0], page + "#editor");
    EXPECT_EQ(opened[1], page + "#drawing");
    // The anchors are there, in both pages.
    for (const auto& [file, anchors] : {std::pair{"indexeng.html", std::vector<std::string>{"editor", "drawing"}},
                                        std::pair{"indexpl.html", std::vector<std::string>{"edytor", "rysunek"}}}) {
        const std::string html = ReadAll(std::string(QUINTREL_SOURCE_DIR) + "/dist/" + file);
        for (const std::string& anchor : anchors) EXPECT_NE(html.find("id=\"" + anchor + "\""), std::string::npos);
        EXPECT_NE(html.find("Ctrl+Z"), std::string::npos) << file;
    }

    Press(drawing, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_TRUE(drawing->Zoomed());
    Press(ed, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_TRUE(drawing->NormalView());
}

// Zoom steps 1x, 2x, 3x, 4x, 6x and 8x by + and -, and by the wheel with Ctrl, which keeps the
// logo point under the pointer where it is; the tools and the grid work at every step.
TEST_F(EditorWindows, ZoomStepsKeepThePointUnderThePointer) {
    ed->newButton->click();
    for (int zoom : {2, 3, 4, 6, 8, 8}) {
        Press(drawing, Qt::Key_Plus, Qt::NoModifier);
        EXPECT_EQ(drawing->Zoom(), zoom);
        EXPECT_EQ(drawing->size(), QSize(16 + 136 * zoom + 2, 2 + 126 * zoom + 2));
    }
    for (int zoom : {6, 4, 3, 2, 1, 1}) {
        Press(ed, Qt::Key_Minus, Qt::NoModifier);
        EXPECT_EQ(drawing->Zoom(), zoom);
    }
    EXPECT_TRUE(drawing->NormalView());
    EXPECT_EQ(drawing->size(), QSize(154, 130));

    // The wheel with Ctrl over logo pixel (40, 30) of the 1x view, up to 4x and back to 2x.
    drawing->move(300, 300);
    QPoint at(16 + 40, 2 + 30);
    const QPoint global = drawing->mapToGlobal(at);
    for (const auto& [delta, zoom] : {std::pair{120, 2}, std::pair{120, 3}, std::pair{120, 4}, std::pair{-120, 3}}) {
        const QPoint local = drawing->mapFromGlobal(global);
        QWheelEvent wheel(QPointF(local), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(drawing, &wheel);
        EXPECT_EQ(drawing->Zoom(), zoom);
        const QPoint logoPoint = (drawing->mapFromGlobal(global) - QPoint(16, 2)) / zoom;
        EXPECT_EQ(logoPoint, QPoint(40, 30)) << zoom;
    }
    // The window's top left (its close button) stays on the screen.
    drawing->move(0, 0);
    drawing->SetZoom(8, QPoint(16 + 3 * 100, 2 + 3 * 100));
    EXPECT_EQ(drawing->pos(), QPoint(0, 0));
    drawing->SetZoom(3, QPoint(16, 2));
    // Without Ctrl the wheel does not zoom.
    QWheelEvent plain(QPointF(at), QPointF(global), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(drawing, &plain);
    EXPECT_EQ(drawing->Zoom(), 3);

    // At 6x a press lands on the logo pixel under it; the grid follows the cells.
    drawing->SetZoom(6, QPoint(16, 2));
    ed->pencilButton->click();
    ed->colorGrid->SetForegroundIndex(0);
    Click({6 * 10 + 2, 6 * 20 + 5});
    EXPECT_EQ(drawing->NormalPicture().pixel(10, 20), 0xFF000000u);
    EXPECT_EQ(drawing->NormalPicture().pixel(11, 20), 0xFFFFFFFFu);
    ed->cellGridButton->click();
    const QImage shown = drawing->grab().toImage();
    EXPECT_EQ(shown.pixel(16 + 6 * 8, 2 + 5), editor::kTeal);
    EXPECT_EQ(shown.pixel(16 + 6 * 8 + 3, 2 + 5), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(16 + 6 * 10 + 3, 2 + 6 * 20 + 3), 0xFF000000u);
}

}  // namespace
