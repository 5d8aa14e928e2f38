#include "editor/editor_window.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include "editor/drawing_window.h"
#include "editor/tools.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/properties.h"
#include "platform/application.h"
#include "platform/bmp.h"
#include "platform/color_grid.h"
#include "platform/contained_path.h"
#include "platform/flat_controls.h"
#include "platform/glyphs.h"
#include "platform/image_box.h"
#include "platform/logo_loader.h"
#include "platform/paths.h"
#include "platform/picture_image.h"
#include "platform/process.h"
#include "shell/lang_table.h"
#include "shell/message_window.h"
#include "shell/program_state.h"

namespace editor {

namespace {

constexpr int kLineCount = 20;
constexpr int kLineBuffer = 60;

// Editor lines with their own meaning.
constexpr int kLineType = 7;
constexpr int kLineHeight = 8;
constexpr int kLineWidth = 9;
constexpr int kLineSize = 10;
constexpr int kLineColors = 11;
constexpr int kLineTooManyBits = 12;
constexpr int kLineTooLarge = 13;
constexpr int kLineUnknownKind = 15;

// Messages of the messages table (line n + 1) that only the editor shows.
constexpr int kMsgCannotOpen = 10;

platform::FlatButton* ToolButton(QWidget* parent, platform::Glyph glyph, int left, int top) {
    auto* button = new platform::FlatButton(parent, QString(), left, top, 25, 25);
    button->SetGlyph(platform::MakeGlyph(glyph, QSize(25, 25)));
    button->SetColorDown(QColor(0, 0, 128));
    return button;
}

platform::FlatButton* TitleButton(QWidget* parent, platform::Glyph glyph, int left) {
    auto* button = new platform::FlatButton(parent, QString(), left, 3, 20, 16);
    button->SetGlyph(platform::MakeGlyph(glyph, QSize(20, 16)));
    return button;
}

QString Num(long long n) { return QString::number(n); }

}  // namespace

Tkonwerter::Tkonwerter(shell::Program& program) : program_(program) {
    SetCaption(QString::fromUtf8(kCaption));
    SetPosition(408, 56);
    SetClientSize(352, 262);
    SetMoveMode(platform::MoveMode::HitTest);
    setMouseTracking(true);  // FormMouseMove sees moves without a button held

    // Document commands.
    FlatTabControl1 = new platform::FlatTabControl(this);
    platform::SetBounds(FlatTabControl1, 10, 21, 205, 98);
    FlatButton3 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Nowy"), 8, 7, 70, 18);
    FlatButton1 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Otwórz"), 8, 29, 70, 18);
    FlatButton8 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Zapisz"), 8, 50, 70, 18);
    FlatButton14 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Okno główne"), 8, 72, 70, 18);
    FlatButton2 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Zapisz jako..."), 101, 7, 70, 18);
    FlatButton15 = new platform::FlatButton(FlatTabControl1, QString::fromUtf8("Nowy w.."), 101, 72, 70, 18);
    BMPRadioButton = new platform::FlatRadioButton(FlatTabControl1, "BMP", 101, 25, 53, 17);
    EPARadioButton = new platform::FlatRadioButton(FlatTabControl1, "EPA 1.0", 101, 39, 68, 17);
    LAYRadioButton = new platform::FlatRadioButton(FlatTabControl1, "EPA 2.0 (LAY)", 101, 53, 92, 17);
    EPARadioButton->SetChecked(true);
    FlatButton8->SetEnabled(false);

    // Tools and file properties.
    FlatTabControl3 = new platform::FlatTabControl(this);
    platform::SetBounds(FlatTabControl3, 224, 21, 117, 233);
    FlatTabControl3->SetColor(QColor(0, 0, 0));
    CColorGrid1 = new platform::ColorGrid(FlatTabControl3);
    platform::SetBounds(CColorGrid1, 7, 7, 64, 64);
    FlatButton4 = ToolButton(FlatTabControl3, platform::Glyph::Pencil, 80, 7);
    FlatButton10 = ToolButton(FlatTabControl3, platform::Glyph::Pipette, 80, 40);
    FlatButton5 = ToolButton(FlatTabControl3, platform::Glyph::CellGrid, 48, 74);
    FlatButton9 = ToolButton(FlatTabControl3, platform::Glyph::PaintBucket, 80, 74);
    FlatButton6 = ToolButton(FlatTabControl3, platform::Glyph::Magnifier, 49, 107);
    FlatButton7 = ToolButton(FlatTabControl3, platform::Glyph::StrokeAndBlot, 80, 107);
    // The brush sizes are a group of their own: a panel without a frame holds them. It sits
    // 3 pixels above its designed place and the heading below it 9 pixels lower, so that
    // "4x4" and "File Properties" no longer lie over each other.
    auto* brushes = new QWidget(FlatTabControl3);
    platform::SetBounds(brushes, 5, 72, 40, 62);
    FlatRadioButton1 = new platform::FlatRadioButton(brushes, "1x1", 0, 0, 40, 14);
    FlatRadioButton2 = new platform::FlatRadioButton(brushes, "2x2", 0, 16, 40, 14);
    FlatRadioButton3 = new platform::FlatRadioButton(brushes, "3x3", 0, 32, 40, 14);
    FlatRadioButton4 = new platform::FlatRadioButton(brushes, "4x4", 0, 48, 40, 14);
    FlatRadioButton1->SetChecked(true);

    BMPProperties = new platform::Label(FlatTabControl3, "File Properties", 4, 134);
    BMPProperties->SetBold(true);
    BType = new platform::Label(FlatTabControl3, QString::fromUtf8("Typ : "), 7, 147);
    BHeight = new platform::Label(FlatTabControl3, QString::fromUtf8("Wysokość : "), 7, 164);
    BWidth = new platform::Label(FlatTabControl3, QString::fromUtf8("Szerokość :"), 7, 180);
    BSize = new platform::Label(FlatTabControl3, QString::fromUtf8("Rozmiar :"), 7, 197);
    BColors = new platform::Label(FlatTabControl3, QString::fromUtf8("Liczba kolorów :"), 7, 213);

    FlatButton11 = TitleButton(this, platform::Glyph::Round, 263);
    FlatButton12 = TitleButton(this, platform::Glyph::Bar, 284);
    FlatButton13 = TitleButton(this, platform::Glyph::Cross, 305);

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

    program_.links.editor = this;
    program_.links.formatSink = this;
}

Tkonwerter::~Tkonwerter() {
    if (program_.links.editor == this) program_.links.editor = nullptr;
    if (program_.links.formatSink == static_cast<logo::FormatSink*>(this)) program_.links.formatSink = nullptr;
}

void Tkonwerter::SetDrawingWindow(Trysunek* drawingWindow) {
    rysunek_ = drawingWindow;
    if (drawingWindow) drawingWindow->SetEditor(this);
}

QString Tkonwerter::Line(int n) const { return QString::fromStdString(lines_[static_cast<std::size_t>(n - 1)]); }

void Tkonwerter::FormCreate() {
    SetRegion({{0, 14}, {13, 14}, {26, 0}, {125, 0}, {138, 14}, {246, 14}, {261, 0}, {328, 0},
               {341, 14}, {352, 14}, {352, 262}, {213, 262}, {213, 130}, {0, 130}});
    lines_ = shell::ReadLanguageTable(program_.state, "editor.", kLineCount, kLineBuffer);
    lines_.resize(kLineCount);
    FlatButton3->SetCaption(Line(1));
    FlatButton1->SetCaption(Line(2));
    FlatButton8->SetCaption(Line(3));
    FlatButton14->SetCaption(Line(4));
    FlatButton2->SetCaption(Line(5));
    FlatButton15->SetCaption(Line(6));
    ResetProperties();
}

void Tkonwerter::FormShow() {
    CColorGrid1->SetFlat(true);
    const std::string arg = program_.state.FirstArg();
    if (arg.empty()) return;
    const logo::LogoFormat kind = logo::FileKind(arg);
    if (kind == logo::LogoFormat::Epa1 || kind == logo::LogoFormat::Epa2) {
        LoadEpa(kind, arg);
    } else if (kind == logo::LogoFormat::None) {
        // Nothing to load: say why rather than show an empty editor without a word.
        ResetProperties();
        const platform::LoadedLogo loaded = platform::LoadLogoFile(arg);
        if (loaded.error == platform::LogoLoadError::Unreadable)
            ShowMessageText(shell::MessageText(program_.state, kMsgCannotOpen) + "\n\n" + arg + ": " + loaded.text);
        else
            ShowMessageText(EditorLine(kLineUnknownKind));
    }
    ShowDrawingWindow();
}

void Tkonwerter::FormActivate() { platform::Application::RestoreDefaultCursor(); }

void Tkonwerter::mouseMoveEvent(QMouseEvent* event) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor && cursor->shape() != Qt::ArrowCursor) platform::Application::RestoreDefaultCursor();
    Form::mouseMoveEvent(event);
}

// --- entry points --------------------------------------------------------------------------

void Tkonwerter::ResetProperties() {
    BType->SetCaption(Line(kLineType));
    BHeight->SetCaption(Line(kLineHeight));
    BWidth->SetCaption(Line(kLineWidth));
    BSize->SetCaption(Line(kLineSize));
    BColors->SetCaption(Line(kLineColors));
}

void Tkonwerter::ShowEditor() {
    FlatButton2->SetEnabled(false);
    ResetProperties();
    show();
    raise();
    activateWindow();
}

void Tkonwerter::EditLibraryLogo(const QImage& picture) {
    FlatButton8->SetEnabled(true);
    FlatButton2->SetEnabled(true);
    ResetProperties();
    if (rysunek_) rysunek_->ZoomOut();
    program_.state.ZoomUntouched = true;
    ProcessMessages();
    if (!program_.state.SelectedLogoFile.empty()) {
        // Always a whole 136×126 picture, whatever the caller's image holds.
        if (rysunek_) rysunek_->SetNormalPicture(platform::ToQImage(platform::FromQImage(picture)));
        show();
        raise();
        ShowDrawingWindow();
    }
    FlatButton9->SetEnabled(true);
}

// --- format sink ---------------------------------------------------------------------------

void Tkonwerter::SetProperty(logo::Property which, const std::string& text) {
    const QString t = QString::fromStdString(text);
    switch (which) {
    case logo::Property::Height: BHeight->SetCaption(t); break;
    case logo::Property::Width: BWidth->SetCaption(t); break;
    case logo::Property::Size: BSize->SetCaption(t); break;
    case logo::Property::Colors: BColors->SetCaption(t); break;
    }
}

void Tkonwerter::ShowMessageNumber(int n) {
    if (program_.links.messages) program_.links.messages->ShowMessageNumber(n);
}

void Tkonwerter::ShowMessageText(const std::string& text) {
    if (program_.links.messages) program_.links.messages->ShowMessageText(text);
}

std::string Tkonwerter::EditorLine(int line) {
    if (line < 1 || line > kLineCount) return {};
    return lines_[static_cast<std::size_t>(line - 1)];
}

void Tkonwerter::ZoomIn() {
    if (rysunek_) rysunek_->ZoomIn();
}

void Tkonwerter::ShowDrawingWindow() {
    if (rysunek_) rysunek_->ShowWindow();
}

void Tkonwerter::ProcessMessages() { platform::Application::ProcessMessages(); }

void Tkonwerter::MarkCell(int column, int row) {
    if (rysunek_) rysunek_->MarkCell(column, row);
}

// --- document commands ---------------------------------------------------------------------

void Tkonwerter::FlatButton3Click() {
    FlatButton2->SetEnabled(true);
    ResetProperties();
    if (rysunek_) {
        rysunek_->ZoomOut();
        ShowDrawingWindow();
        rysunek_->SetNormalPicture(BlankPicture(0xFFFFFFFFu));
    }
    FlatButton4->SetEnabled(true);
}

void Tkonwerter::LoadEpa(logo::LogoFormat kind, const std::string& path) {
    const bool epa1 = kind == logo::LogoFormat::Epa1;
    BType->SetCaption(QString::fromUtf8(epa1 ? logo::kTypeEpa1Text : logo::kTypeEpa2Text));
    const platform::LoadedLogo loaded = platform::LoadLogoFile(path);
    const bool read = platform::ReportEpaRead(loaded, kind, *this);
    // A refused file leaves the drawing window with an empty picture, and the property texts
    // say nothing of a file that was not loaded.
    if (!read) ResetProperties();
    if (rysunek_) rysunek_->SetNormalPicture(read ? platform::ToQImage(*loaded.picture) : QImage());
}

void Tkonwerter::OpenBmp(const std::string& path) {
    const platform::LoadedLogo loaded = platform::LoadLogoFile(path);
    if (!loaded.picture || loaded.format != logo::LogoFormat::Bmp) {
        switch (loaded.error) {
        case platform::LogoLoadError::BmpTooLarge: ShowMessageText(EditorLine(kLineTooLarge)); break;
        case platform::LogoLoadError::BmpTooManyBits: ShowMessageText(EditorLine(kLineTooManyBits)); break;
        // Too short for its header fields or not readable as a bitmap: a file of no known kind.
        default: ShowMessageText(EditorLine(kLineUnknownKind)); break;
        }
        return;
    }
    const platform::BmpHeader& h = loaded.bmp;
    ResetProperties();
    BHeight->SetCaption(Line(kLineHeight) + Num(h.height) + " pixels");
    BWidth->SetCaption(Line(kLineWidth) + Num(h.width) + " pixels");
    if (rysunek_) rysunek_->SetNormalPicture(platform::ToQImage(*loaded.picture));
    BColors->SetCaption(Line(kLineColors) + Num(h.ColorCount()));
    BSize->SetCaption(Line(kLineSize) + Num(h.fileSize) + " bytes");
    BType->SetCaption(Line(kLineType) + " BMP");
}

void Tkonwerter::FlatButton1Click() {
    FlatButton2->SetEnabled(true);
    OpenDialog1.SetFilter("*.epa,*.lay,*.bmp|*.epa;*.lay;*.bmp");
    if (OpenDialog1.Execute(this)) {
        if (rysunek_) rysunek_->ZoomOut();
        const std::string path = OpenDialog1.FileName();
        switch (const logo::LogoFormat kind = logo::FileKind(path)) {
        case logo::LogoFormat::Bmp: OpenBmp(path); break;
        case logo::LogoFormat::Epa1:
        case logo::LogoFormat::Epa2: LoadEpa(kind, path); break;
        default: ShowMessageText(EditorLine(kLineUnknownKind)); break;
        }
    }
    ShowDrawingWindow();
    FlatButton2->SetEnabled(true);
}

void Tkonwerter::FlatButton2Click() {
    if (rysunek_ && rysunek_->Zoomed()) {
        ProcessMessages();
        rysunek_->ZoomOut();
    }
    enum { Bmp, Epa1, Epa2 } format = Epa1;
    if (BMPRadioButton->Checked()) {
        format = Bmp;
        SaveDialog1.SetFilter("*.bmp|*.bmp");
        SaveDialog1.SetFileName("logo.bmp");
    } else if (LAYRadioButton->Checked()) {
        format = Epa2;
        SaveDialog1.SetFilter("*.epa,*.lay|*.epa;*.lay");
        SaveDialog1.SetFileName("logo.epa");
    } else {
        SaveDialog1.SetFilter("*.epa|*.epa");
        SaveDialog1.SetFileName("logo.epa");
    }
    if (!SaveDialog1.Execute(this)) return;
    const std::string path = SaveDialog1.FileName();
    const logo::Picture picture = platform::FromQImage(rysunek_ ? rysunek_->NormalPicture() : QImage());
    switch (format) {
    case Bmp:
        if (!platform::SaveBmpLogo(picture, path)) ShowMessageText(EditorLine(logo::kLineWriteFailed));
        break;
    case Epa1: logo::WriteEpa1(picture, path, *this); break;
    case Epa2: logo::WriteEpa2(picture, path, *this); break;
    }
}

void Tkonwerter::FlatButton8Click() {
    ProcessMessages();
    // Drawing in a zoomed view that the EPA 1.0 writer showed (a refused Save) is kept too,
    // instead of being dropped when the writer builds that view again.
    if (rysunek_ && (!program_.state.ZoomUntouched || rysunek_->ZoomedDrawnOn())) rysunek_->ZoomOut();
    const std::string folder = program_.state.SelectedLogoFolder;
    // Only a logo inside the library is written: a name or a link that leads out is not.
    const std::string target =
        platform::ResolveInside(platform::ProgramFolder() + "logoepa\\", {folder, program_.state.SelectedLogoFile})
            .value_or(std::string());
    const logo::Picture picture = platform::FromQImage(rysunek_ ? rysunek_->NormalPicture() : QImage());
    const logo::LogoFormat kind = target.empty() ? logo::LogoFormat::None : logo::FileKind(target);
    if (kind == logo::LogoFormat::Epa1) logo::WriteEpa1(picture, target, *this);
    else if (kind == logo::LogoFormat::Epa2) logo::WriteEpa2(picture, target, *this);
    if (shell::LibraryEntry* library = program_.links.logoLibrary) {
        library->FillFolderList();
        library->SelectFolderEntry(folder);
        library->FillLogoList(library->CurrentFolder());
    }
}

void Tkonwerter::FlatButton15Click() { platform::ShellOpen(platform::ProgramFolder() + "logoepa\\new.bmp"); }

void Tkonwerter::FlatButton14Click() {
    if (program_.links.logoLibrary) program_.links.logoLibrary->ShowMainWindow();
}

void Tkonwerter::FlatButton13Click() {
    ResetProperties();
    if (rysunek_) rysunek_->Close();
    Close();
}

void Tkonwerter::FlatButton12Click() { Minimise(); }

void Tkonwerter::FlatButton11Click() {}

// --- tools ---------------------------------------------------------------------------------

void Tkonwerter::FlatButton6Click() {
    program_.state.ZoomUntouched = false;
    if (!rysunek_) return;
    if (rysunek_->NormalView()) rysunek_->ZoomIn();
    else rysunek_->ZoomOut();
}

void Tkonwerter::FlatButton5Click() {
    if (!rysunek_ || !rysunek_->Zoomed()) return;
    rysunek_->DrawCellGrid();
    FlatButton9->SetEnabled(false);
}

void Tkonwerter::FlatButton4Click() { program_.state.DrawTool = shell::ToolPencil; }
void Tkonwerter::FlatButton7Click() { program_.state.DrawTool = shell::ToolCellFill; }
void Tkonwerter::FlatButton9Click() { program_.state.DrawTool = shell::ToolFloodFill; }
void Tkonwerter::FlatButton10Click() { program_.state.DrawTool = shell::ToolPicker; }
void Tkonwerter::FlatRadioButtonClick(int brushSize) { program_.state.BrushSize = brushSize; }

}  // namespace editor
