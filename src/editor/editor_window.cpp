#include "editor/editor_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <algorithm>

#include "editor/tools.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/messages_table.h"
#include "logo/properties.h"
#include "look/application.h"
#include "pictures/bmp.h"
#include "look/color_grid.h"
#include "pictures/picture_file.h"
#include "look/flat_controls.h"
#include "look/glyphs.h"
#include "look/image_box.h"
#include "pictures/logo_loader.h"
#include "desktop/paths.h"
#include "pictures/picture_image.h"
#include "desktop/process.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"

namespace editor {

namespace {

// The editor table's lines.
using logo::kEditorTableBuffer;
using logo::kEditorTableLines;
using logo::kLineColors;
using logo::kLineHeight;
using logo::kLineMainWindow;
using logo::kLineNew;
using logo::kLineNewIn;
using logo::kLineOpen;
using logo::kLineSave;
using logo::kLineSaveAs;
using logo::kLineSize;
using logo::kLineType;
using logo::kLineUnknownKind;
using logo::kLineWidth;

look::FlatButton* ToolButton(QWidget* parent, look::Glyph glyph, int left, int top) {
    auto* button = new look::FlatButton(parent, QString(), left, top, 25, 25);
    button->SetGlyph(look::MakeGlyph(glyph, QSize(25, 25)));
    button->SetColorDown(QColor(0, 0, 128));
    return button;
}

look::FlatButton* TitleButton(QWidget* parent, look::Glyph glyph, int left) {
    auto* button = new look::FlatButton(parent, QString(), left, 3, 20, 16);
    button->SetGlyph(look::MakeGlyph(glyph, QSize(20, 16)));
    return button;
}

}  // namespace

EditorWindow::EditorWindow(shell::Program& program) : program_(program) {
    SetCaption(QString::fromUtf8(kCaption));
    SetPosition(408, 56);
    SetWindowSize(352, 262);
    SetMoveMode(look::MoveMode::HitTest);
    setMouseTracking(true);  // FormMouseMove sees moves without a button held
    setAcceptDrops(true);    // picture files from a file manager

    // Document commands.
    FlatTabControl1 = new look::FlatPanel(this);
    look::SetBounds(FlatTabControl1, 10, 21, 205, 98);
    FlatButton3 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Nowy"), 8, 7, 70, 18);
    FlatButton1 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Otwórz"), 8, 29, 70, 18);
    FlatButton8 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Zapisz"), 8, 50, 70, 18);
    FlatButton14 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Okno główne"), 8, 72, 70, 18);
    FlatButton2 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Zapisz jako..."), 101, 7, 70, 18);
    FlatButton15 = new look::FlatButton(FlatTabControl1, QString::fromUtf8("Nowy w.."), 101, 72, 70, 18);
    BMPRadioButton = new look::FlatRadioButton(FlatTabControl1, "BMP", 101, 25, 53, 17);
    EPARadioButton = new look::FlatRadioButton(FlatTabControl1, "EPA 1.0", 101, 39, 68, 17);
    LAYRadioButton = new look::FlatRadioButton(FlatTabControl1, "EPA 2.0 (LAY)", 101, 53, 92, 17);
    EPARadioButton->SetChecked(true);
    FlatButton8->SetEnabled(false);

    // Tools and file properties.
    FlatTabControl3 = new look::FlatPanel(this);
    look::SetBounds(FlatTabControl3, 224, 21, 117, 233);
    FlatTabControl3->SetColor(QColor(0, 0, 0));
    CColorGrid1 = new look::ColorGrid(FlatTabControl3);
    look::SetBounds(CColorGrid1, 7, 7, 64, 64);
    FlatButton4 = ToolButton(FlatTabControl3, look::Glyph::Pencil, 80, 7);
    FlatButton10 = ToolButton(FlatTabControl3, look::Glyph::Pipette, 80, 40);
    FlatButton5 = ToolButton(FlatTabControl3, look::Glyph::CellGrid, 48, 74);
    FlatButton9 = ToolButton(FlatTabControl3, look::Glyph::PaintBucket, 80, 74);
    FlatButton6 = ToolButton(FlatTabControl3, look::Glyph::Magnifier, 49, 107);
    FlatButton7 = ToolButton(FlatTabControl3, look::Glyph::StrokeAndBlot, 80, 107);
    // The brush sizes are a group of their own: a panel without a frame holds them. It sits
    // 3 pixels above its designed place and the heading below it 9 pixels lower, so that
    // "4x4" and "File Properties" no longer lie over each other.
    auto* brushes = new QWidget(FlatTabControl3);
    look::SetBounds(brushes, 5, 72, 40, 62);
    FlatRadioButton1 = new look::FlatRadioButton(brushes, "1x1", 0, 0, 40, 14);
    FlatRadioButton2 = new look::FlatRadioButton(brushes, "2x2", 0, 16, 40, 14);
    FlatRadioButton3 = new look::FlatRadioButton(brushes, "3x3", 0, 32, 40, 14);
    FlatRadioButton4 = new look::FlatRadioButton(brushes, "4x4", 0, 48, 40, 14);
    FlatRadioButton1->SetChecked(true);

    BMPProperties = new look::Label(FlatTabControl3, "File Properties", 4, 134);
    BMPProperties->SetBold(true);
    BType = new look::Label(FlatTabControl3, QString::fromUtf8("Typ : "), 7, 147);
    BHeight = new look::Label(FlatTabControl3, QString::fromUtf8("Wysokość : "), 7, 164);
    BWidth = new look::Label(FlatTabControl3, QString::fromUtf8("Szerokość :"), 7, 180);
    BSize = new look::Label(FlatTabControl3, QString::fromUtf8("Rozmiar :"), 7, 197);
    BColors = new look::Label(FlatTabControl3, QString::fromUtf8("Liczba kolorów :"), 7, 213);

    FlatButton11 = TitleButton(this, look::Glyph::Round, 263);
    FlatButton12 = TitleButton(this, look::Glyph::Bar, 284);
    FlatButton13 = TitleButton(this, look::Glyph::Cross, 305);

    FlatButton3->OnClick([this] { FlatButton3Click(); });
    FlatButton1->OnClick([this] { FlatButton1Click(); });
    FlatButton8->OnClick([this] { FlatButton8Click(); });
    FlatButton14->OnClick([this] { FlatButton14Click(); });
    FlatButton2->OnClick([this] { FlatButton2Click(); });
    FlatButton15->OnClick([this] { FlatButton15Click(); });
    FlatButton4->OnClick([this] { FlatButton4Click(); });
    FlatButton10->OnClick([this] { FlatButton10Click(); });
    FlatButton5->OnClick([this] { FlatButton5Click(); });
    FlatButton9->OnClick([this] { FlatButton9Click(); });
    FlatButton6->OnClick([this] { FlatButton6Click(); });
    FlatButton7->OnClick([this] { FlatButton7Click(); });
    FlatRadioButton1->OnClick([this] { FlatRadioButtonClick(3); });
    FlatRadioButton2->OnClick([this] { FlatRadioButtonClick(6); });
    FlatRadioButton3->OnClick([this] { FlatRadioButtonClick(12); });
    FlatRadioButton4->OnClick([this] { FlatRadioButtonClick(24); });
    FlatButton11->OnClick([this] { FlatButton11Click(); });
    FlatButton12->OnClick([this] { FlatButton12Click(); });
    FlatButton13->OnClick([this] { FlatButton13Click(); });
}

EditorWindow::~EditorWindow() = default;

shell::DrawingSurface* EditorWindow::Drawing() const { return program_.links.drawing; }

QString EditorWindow::Line(int n) const { return QString::fromStdString(lines_[static_cast<std::size_t>(n - 1)]); }

void EditorWindow::FormCreate() {
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {125, 0}, {138, 14}, {246, 14}, {261, 0}, {328, 0},
               {341, 14}, {352, 14}, {352, 262}, {213, 262}, {213, 130}, {0, 130}});
    lines_ = shell::ReadLanguageTable(program_.state, "editor.", kEditorTableLines, kEditorTableBuffer);
    lines_.resize(kEditorTableLines);
    FlatButton3->SetCaption(Line(kLineNew));
    FlatButton1->SetCaption(Line(kLineOpen));
    FlatButton8->SetCaption(Line(kLineSave));
    FlatButton14->SetCaption(Line(kLineMainWindow));
    FlatButton2->SetCaption(Line(kLineSaveAs));
    FlatButton15->SetCaption(Line(kLineNewIn));
    ResetProperties();
}

void EditorWindow::FormShow() {
    CColorGrid1->SetFlat(true);
    const std::string arg = program_.state.FirstArg();
    if (arg.empty()) return;
    OpenPicture(arg);
    ShowDrawingWindow();
}

void EditorWindow::FormActivate() { look::Application::RestoreDefaultCursor(); }

void EditorWindow::mouseMoveEvent(QMouseEvent* event) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor && cursor->shape() != Qt::ArrowCursor) look::Application::RestoreDefaultCursor();
    Form::mouseMoveEvent(event);
}

// --- entry points --------------------------------------------------------------------------

void EditorWindow::ResetProperties() {
    BType->SetCaption(Line(kLineType));
    BHeight->SetCaption(Line(kLineHeight));
    BWidth->SetCaption(Line(kLineWidth));
    BSize->SetCaption(Line(kLineSize));
    BColors->SetCaption(Line(kLineColors));
}

void EditorWindow::ShowEditor() {
    FlatButton2->SetEnabled(false);
    ResetProperties();
    show();
    raise();
    activateWindow();
}

void EditorWindow::EditLibraryLogo(const QImage& picture) {
    FlatButton8->SetEnabled(true);
    FlatButton2->SetEnabled(true);
    ResetProperties();
    if (Drawing()) Drawing()->ZoomOut();
    zoomUntouched_ = true;
    ProcessPendingEvents();
    if (!program_.state.SelectedLogoFile.empty()) {
        // Always a whole 136×126 picture in the code colours, whatever the caller's image
        // holds (a library logo with its own palette is shown in it).
        const logo::Picture whole = pictures::FromQImage(picture);
        const auto& pixels = whole.Pixels();
        const bool larger = picture.width() > logo::kWidth || picture.height() > logo::kHeight;
        const bool changedToFit = larger || !std::all_of(pixels.begin(), pixels.end(), logo::HasCode);
        if (Drawing())
            Drawing()->SetNormalPicture(pictures::ToQImage(
                changedToFit ? pictures::FitImage(picture.convertToFormat(QImage::Format_ARGB32), {fit::Target::Epa2}).picture
                             : whole));
        show();
        raise();
        ShowDrawingWindow();
        if (changedToFit) ShowMessageText(EditorLine(logo::kLineChangedToFit));
    }
    FlatButton9->SetEnabled(true);
}

// --- drawing host --------------------------------------------------------------------------

int EditorWindow::ForegroundIndex() const { return CColorGrid1->ForegroundIndex(); }

void EditorWindow::SetForegroundIndex(int index) { CColorGrid1->SetForegroundIndex(index); }

void EditorWindow::EnableFloodFill() { FlatButton9->SetEnabled(true); }

void EditorWindow::DrawingWindowClosed() {
    ResetProperties();
    FlatButton8->SetEnabled(false);
    FlatButton2->SetEnabled(false);
}

// --- format sink ---------------------------------------------------------------------------

void EditorWindow::SetProperty(logo::Property which, const std::string& text) {
    const QString t = QString::fromStdString(text);
    switch (which) {
    case logo::Property::Height: BHeight->SetCaption(t); break;
    case logo::Property::Width: BWidth->SetCaption(t); break;
    case logo::Property::Size: BSize->SetCaption(t); break;
    case logo::Property::Colors: BColors->SetCaption(t); break;
    }
}

void EditorWindow::ShowMessageNumber(int n) {
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(n);
}

void EditorWindow::ShowMessageText(const std::string& text) {
    if (program_.links.messages) program_.links.messages->ShowMessageText(text);
}

std::string EditorWindow::EditorLine(int line) {
    if (line < 1 || line > kEditorTableLines) return {};
    return lines_[static_cast<std::size_t>(line - 1)];
}

void EditorWindow::ZoomIn() {
    if (Drawing()) Drawing()->ZoomIn();
}

void EditorWindow::ShowDrawingWindow() {
    if (Drawing()) Drawing()->ShowWindow();
}

void EditorWindow::ProcessPendingEvents() { look::Application::ProcessPendingEvents(); }

void EditorWindow::MarkCell(int column, int row) {
    if (Drawing()) Drawing()->MarkCell(column, row);
}

// --- frame ---------------------------------------------------------------------------------

void EditorWindow::FlatButton14Click() {
    if (program_.links.logoLibrary) program_.links.logoLibrary->ShowMainWindow();
}

void EditorWindow::FlatButton13Click() {
    ResetProperties();
    if (Drawing()) Drawing()->CloseWindow();
    Close();
}

void EditorWindow::FlatButton12Click() { Minimise(); }

void EditorWindow::FlatButton11Click() {}

}  // namespace editor
